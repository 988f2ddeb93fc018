// Streams a source file line by line through one large buffer. A line may be
// of any length; CR LF is one line end, a lone CR is an ordinary character,
// and every other byte (NUL included) is kept.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "program/read_status.h"

namespace kinecalc {

class LineReader {
public:
    // file must be open for binary reading; total is its size, for progress.
    LineReader(std::FILE* file, std::uint64_t total, const RecodeProgress& progress);

    // The next line without its line end, valid until the next call; false at
    // the end of the file, on a read error, when the progress asked to stop or
    // when a line is longer than the memory left can hold.
    bool Next(std::string_view& line, bool& hasLineEnd);

    // Bytes of the file before the next line: where the line after the one
    // returned last begins.
    std::uint64_t Consumed() const { return done_ - (end_ - begin_); }

    // The line returned last as a string of its own: moved out of the reader
    // when it ran over the end of the buffer (a long line is then held once,
    // not twice), else copied.
    std::string TakeLine(std::string_view line);

    bool ReadFailed() const { return readFailed_; }
    bool Cancelled() const { return cancelled_; }
    bool OutOfMemory() const { return outOfMemory_; }
    // The lines handed out so far; the last one is the line in hand.
    std::int64_t LinesRead() const { return linesRead_; }

private:
    bool NextLine(std::string_view& line, bool& hasLineEnd);
    bool Refill();

    std::FILE* file_;
    std::uint64_t total_;
    std::uint64_t done_ = 0;
    const RecodeProgress& progress_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::string carry_;  // a line that runs over the end of the buffer
    std::int64_t linesRead_ = 0;
    bool atEnd_ = false;
    bool readFailed_ = false;
    bool cancelled_ = false;
    bool outOfMemory_ = false;
};

}  // namespace kinecalc
