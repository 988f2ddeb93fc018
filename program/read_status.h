// What reading a program file reports besides its lines: how far it has
// come (for a progress bar and a cancel button) and how it ended.
#pragma once

#include <cstdint>
#include <functional>

namespace kinecalc {

// Lines of a source file, or one of the negative codes below: 64 bits, as a
// file may hold more than 2^31 lines.
using LineCount = std::int64_t;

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

}  // namespace kinecalc
