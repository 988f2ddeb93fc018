// What the parallel recoders and the parallel check pass between their stages: a line-aligned chunk
// of the source copied out of the reader, the log bytes formatted for it, and
// the progress of a run carried back to the thread that started it.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "program/line_reader.h"
#include "program/read_status.h"

namespace kinecalc {

// The machine's cores (at least 1) where the ordered pipeline is built (with
// oneTBB), else 1: the default of the recoders and the check.
inline int DefaultRecodeJobs() {
#ifdef KINECALC_HAVE_TBB
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
#else
    return 1;
#endif
}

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

    // Empties the buffer; keeps its memory up to `keep` bytes.
    void Clear(std::size_t keep);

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

    // Empty for the next chunk, the buffers kept (a long line's let go).
    void Reset(std::size_t keepOutput) {
        firstLine = 0;
        text.clear();
        std::string().swap(longLine);
        lines.clear();
        out.Clear(keepOutput);
        failedLine = 0;
    }

    std::string_view LineText(std::size_t n) const {
        if (lines[n].offset == kLongLine) return longLine;
        return {text.data() + lines[n].offset, lines[n].length};
    }

};

// Chunks in flight at once: enough to keep every thread busy beside the
// serial stages, and few enough that memory stays far below 64 MB whatever
// the number of cores (a recoder's chunk and its log take about 0.5 MB, a
// check's a little more).
inline std::size_t ChunksInFlight(int jobs) {
    return static_cast<std::size_t>(std::min(4 * jobs, 24));
}

// Declared first in every stage of a recoding pipeline: oneTBB passes work
// from thread to thread in order, but inside a library that ThreadSanitizer
// cannot see. Each stage starts with an acquiring read of one shared counter
// and ends with a releasing increment, which shows ThreadSanitizer the order
// oneTBB keeps; two atomic operations a chunk cost nothing measurable.
class PipelineStage {
public:
    PipelineStage();
    ~PipelineStage();

    // On the launching thread: before the pipeline, so that the stages see
    // what was set up, and after it, to see their work.
    static void Launch();
    static void Settle();

    PipelineStage(const PipelineStage&) = delete;
    PipelineStage& operator=(const PipelineStage&) = delete;
};

// Chunks that went through the pipeline, kept for the next ones: fresh
// buffers for every chunk would cost a page fault for each of their pages.
// No more are kept than were ever in flight at once.
template <class Chunk>
class ChunkPool {
public:
    explicit ChunkPool(std::size_t keepOutput) : keepOutput_(keepOutput) {}

    // The pool owns every chunk it hands out, to the end of the run: the
    // stages pass plain pointers, and a run that stops early leaks none.
    Chunk* Take() {
        const std::lock_guard lock(mutex_);
        if (spare_.empty()) {
            all_.push_back(std::make_unique<Chunk>());
            return all_.back().get();
        }
        Chunk* chunk = spare_.back();
        spare_.pop_back();
        return chunk;
    }

    void Give(Chunk* chunk) {
        chunk->Reset(keepOutput_);
        const std::lock_guard lock(mutex_);
        spare_.push_back(chunk);
    }

private:
    std::size_t keepOutput_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Chunk>> all_;
    std::vector<Chunk*> spare_;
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
