// The two recoders: a whole part-program file into an annotated log beside
// it. Both stream the source (any line length, CR LF read as one line end,
// bytes copied exactly) and write the log to a temporary file that is renamed
// over the log path only when complete, with CR LF line ends on disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace kinecalc {

inline constexpr int RecodeReadError = -1;   // source cannot be opened or read
inline constexpr int RecodeWriteError = -2;  // log cannot be created or written
inline constexpr int RecodeCancelled = -3;   // the progress callback asked to stop
inline constexpr int RecodeOutOfMemory = -4; // a line is longer than the memory left can hold

// What a run tells beyond its result code.
struct RecodeDetails {
    // With RecodeOutOfMemory: the line in hand when the memory ran out,
    // counted from 1 (1 when it ran out before the first line).
    std::int64_t failedLine = 1;
};

// Called before each megabyte of the source is read (first with 0, last with
// the source size) with the bytes read so far and the source size; return
// false to cancel the run.
using RecodeProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

// Vector to angles over a CLSF file. A negative scheme selects the spherical
// transform. Returns the line count, or one of the negative codes above.
int ConvertClsfFile(int scheme, int direction, const std::filesystem::path& sourcePath,
                    const std::filesystem::path& logPath, const RecodeProgress& progress = {},
                    RecodeDetails* details = nullptr);

// Angles to vector over an NC program, following the modal A, B, C and the
// G90/G91 positioning mode.
int ConvertNcFile(int scheme, int direction, const std::filesystem::path& sourcePath,
                  const std::filesystem::path& logPath, const RecodeProgress& progress = {},
                  RecodeDetails* details = nullptr);

// Count of the characters (digits, blanks, + - .) directly after the first
// occurrence of letter in text, copied into value; 0 when there are none
// (value untouched).
int ExtractAddressValue(std::string_view text, char letter, std::string& value);

}  // namespace kinecalc
