// What the parallel recoders pass between their stages: a line-aligned chunk
// of the source copied out of the reader, the log bytes formatted for it, and
// the progress of a run carried back to the thread that started it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "program/line_reader.h"
#include "program/read_status.h"

namespace kinecalc {

// Log bytes of one chunk, in a buffer that grows as a line needs: the same
// Reserve and Advance as the log writer, without a file.
class ChunkOutput {
public:
    ChunkOutput() = default;
    ~ChunkOutput();
    ChunkOutput(const ChunkOutput&) = delete;
    ChunkOutput& operator=(const ChunkOutput&) = delete;

    // Room for at least `size` more bytes; throws std::bad_alloc.
    char* Reserve(std::size_t size);
    void Advance(char* newEnd) { size_ = static_cast<std::size_t>(newEnd - data_); }
    void Append(std::string_view bytes);

    std::size_t Size() const { return size_; }
    std::string_view Bytes() const { return {data_, size_}; }
    std::string_view Bytes(std::size_t from, std::size_t to) const { return {data_ + from, to - from}; }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

struct SourceChunk {
    struct Line {
        std::size_t offset;
        std::size_t length;
        bool lineEnd;
    };

    static constexpr std::size_t kLongLine = static_cast<std::size_t>(-1);  // the offset of longLine

    LineCount firstLine = 0;  // lines of the file before this chunk
    std::string text;         // the lines one after another, without line ends
    std::string longLine;     // a line longer than a chunk, the chunk's last
    std::vector<Line> lines;
    ChunkOutput out;
    // Set where memory ran out: the line in hand, counted from 1.
    LineCount failedLine = 0;

    std::string_view LineText(std::size_t n) const {
        if (lines[n].offset == kLongLine) return longLine;
        return {text.data() + lines[n].offset, lines[n].length};
    }

    // Held by each stage while it works on the chunk, and a serial stage
    // holds its own as well. oneTBB hands a chunk from stage to stage in
    // order already, but inside a library that ThreadSanitizer cannot see;
    // an uncontended lock a chunk costs nothing measurable and shows it the
    // order.
    std::mutex stage;
};

// Takes lines from the reader until the chunk holds `bytes` of text or a line
// longer than that, moved out of the reader; false when the reader had no
// line left.
// Memory that runs out in the copy sets failedLine and ends the chunk there.
bool ReadChunk(LineReader& reader, std::size_t bytes, SourceChunk& chunk);

// Runs a parallel recoding and feeds the run's progress to the caller's
// callback on the thread that called Run, never on a worker: a window's
// dialog may only be touched from its own thread. Without a callback the
// work runs on the calling thread.
class ProgressRelay {
public:
    explicit ProgressRelay(const RecodeProgress& progress);

    // The callback for the reader, called on whichever thread reads.
    const RecodeProgress& ReaderProgress() const { return readerProgress_; }

    // Runs work and relays the progress until it ends; what work throws is
    // thrown again here.
    void Run(const std::function<void()>& work);

    // True once the caller's callback asked to stop, even after the reader
    // had read its last byte.
    bool Cancelled() const { return cancelled_.load(); }

private:
    const RecodeProgress& progress_;
    RecodeProgress readerProgress_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool pending_ = false;
    bool finished_ = false;
    std::uint64_t done_ = 0;
    std::uint64_t total_ = 0;
    std::atomic<bool> cancelled_{false};
};

}  // namespace kinecalc
