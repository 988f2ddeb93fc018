/*
 * Hands out a file's lines from one fixed-size read buffer. NextLine searches the buffered bytes
 * for '\n'. When a line lies wholly inside the buffer, it returns a view straight into the buffer;
 * otherwise it gathers the pieces in carry_ across Refill calls. Refill asks the progress callback
 * before every read, so a cancel takes effect between buffer loads. Next turns an allocation
 * failure into an out-of-memory stop that lasts for every later call.
 */
#include "program/line_reader.h"

#include <cstring>
#include <new>

#include "program/buffer_sizes.h"

namespace kinecalc {

namespace {

std::string_view WithoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace

LineReader::LineReader(std::FILE* file, std::uint64_t total, const RecodeProgress& progress)
    : file_(file), total_(total), progress_(progress), buffer_(kReadBufferSize) {}

bool LineReader::Refill() {
    if (atEnd_) return false;
    // done_ counts only the bytes read so far when progress_ sees it; a false answer stops the
    // reader for good, with cancelled_ set.
    if (progress_ && !progress_(done_, total_)) {
        cancelled_ = true;
        return false;
    }
    const std::size_t count = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    begin_ = 0;
    end_ = count;
    done_ += count;
    if (count == 0) {
        atEnd_ = true;
        // A zero count ends the file: atEnd_ keeps later calls from reading again, and ferror
        // separates a failed read from a normal end.
        readFailed_ = std::ferror(file_) != 0;
        return false;
    }
    return true;
}

bool LineReader::Next(std::string_view& line, bool& hasLineEnd) {
    if (outOfMemory_) return false;
    try {
        if (!NextLine(line, hasLineEnd)) return false;
    } catch (const std::bad_alloc&) {
        // A line longer than the memory left: give back what it took, so the
        // run can still report it.
        std::string().swap(carry_);
        outOfMemory_ = true;
        return false;
    }
    ++linesRead_;
    return true;
}

std::string LineReader::TakeLine(std::string_view line) {
    // A line viewed inside the buffer is copied; only a line built in carry_ can be moved out.
    if (carry_.empty() || line.data() != carry_.data()) return std::string(line);
    std::string taken;
    taken.swap(carry_);
    taken.resize(line.size());  // without a carriage return of the line end
    return taken;
}

bool LineReader::NextLine(std::string_view& line, bool& hasLineEnd) {
    carry_.clear();  // keeps its capacity: long lines cost one allocation, not one per line
    for (;;) {
        if (begin_ < end_) {
            const char* start = buffer_.data() + begin_;
            const std::size_t available = end_ - begin_;
            const void* found = std::memchr(start, '\n', available);
            if (found != nullptr) {
                const std::size_t length = static_cast<const char*>(found) - start;
                begin_ += length + 1;
                hasLineEnd = true;
                if (carry_.empty()) {
                    line = WithoutCarriageReturn({start, length});
                } else {
                    carry_.append(start, length);
                    line = WithoutCarriageReturn(carry_);
                }
                return true;
            }
            carry_.append(start, available);
            begin_ = end_;
        }
        if (!Refill()) {
            // At the end of the file, carried bytes become a final line without a line end. A read
            // error or a cancel discards them.
            if (readFailed_ || cancelled_ || carry_.empty()) return false;
            line = carry_;  // the last line, without a line end
            hasLineEnd = false;
            return true;
        }
    }
}

}  // namespace kinecalc
