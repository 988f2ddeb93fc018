// The two recoders: a whole part-program file into an annotated log beside
// it. Both stream the source (any line length, CR LF read as one line end,
// bytes copied exactly) and write the log to a temporary file that is renamed
// over the log path only when complete, with CR LF line ends on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "engine/machine.h"
#include "program/read_status.h"
#include "program/source_chunks.h"

namespace kinecalc {

// How many threads recode, and how much of the source each piece of work
// holds. One job is the plain one-thread loop, the reference the parallel one
// must match byte for byte; a build without oneTBB always runs that loop.
struct RecodeJobs {
    int jobs = 1;
    // Source bytes per chunk; a line longer than this is a chunk of its own.
    // 64 KB keeps a chunk, its log and its records within a core's cache
    // from stage to stage, and the buffers the pool keeps few pages to fault
    // in (256 KB cost 10% more time on two cores). The tests make it tiny
    // to cut every kind of state between chunks.
    std::size_t chunkBytes = std::size_t{1} << 16;
};

// DefaultRecodeJobs: program/source_chunks.h.

// Vector to angles over a CLSF file with the machine's Inverse. Returns the
// line count, or one of the negative codes above.
LineCount ConvertClsfFile(const Machine& machine, const std::filesystem::path& sourcePath,
                          const std::filesystem::path& logPath, const RecodeProgress& progress = {},
                          RecodeDetails* details = nullptr, const RecodeJobs& jobs = {});

// Angles to vector over an NC program with the machine's Forward, following
// the modal A, B, C and the G90/G91 positioning mode.
LineCount ConvertNcFile(const Machine& machine, const std::filesystem::path& sourcePath,
                        const std::filesystem::path& logPath, const RecodeProgress& progress = {},
                        RecodeDetails* details = nullptr, const RecodeJobs& jobs = {});

// The same for a bare scheme code (SchemeCodeMachine: 0..8 a scheme type, a
// negative code the spherical scheme). The direction is the recoder's own
// (1 for CLSF, 0 for NC) whatever is passed.
LineCount ConvertClsfFile(int scheme, int direction, const std::filesystem::path& sourcePath,
                          const std::filesystem::path& logPath, const RecodeProgress& progress = {},
                          RecodeDetails* details = nullptr);
LineCount ConvertNcFile(int scheme, int direction, const std::filesystem::path& sourcePath,
                        const std::filesystem::path& logPath, const RecodeProgress& progress = {},
                        RecodeDetails* details = nullptr);

}  // namespace kinecalc
