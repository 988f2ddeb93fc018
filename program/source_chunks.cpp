/*
 * Holds the pieces the pipeline stages share. Acquire/release operations on one atomic counter
 * make oneTBB's hand-offs visible to ThreadSanitizer. ChunkOutput is a growable malloc buffer.
 * ReadChunk copies lines from a LineReader into a SourceChunk and turns a memory failure into
 * failedLine. ProgressRelay runs the work on a worker thread while the calling thread waits on a
 * condition variable and hands each progress report to the caller's callback. The worker learns of
 * cancellation through cancelled_, which the reader callback returns negated.
 */
#include "program/source_chunks.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <thread>

namespace kinecalc {

namespace {

std::atomic<unsigned> pipelineSteps{0};

}  // namespace

PipelineStage::PipelineStage() { (void)pipelineSteps.load(std::memory_order_acquire); }
PipelineStage::~PipelineStage() { pipelineSteps.fetch_add(1, std::memory_order_release); }
void PipelineStage::Launch() { pipelineSteps.fetch_add(1, std::memory_order_release); }
void PipelineStage::Settle() { (void)pipelineSteps.load(std::memory_order_acquire); }

ChunkOutput::~ChunkOutput() { std::free(data_); }

char* ChunkOutput::Reserve(std::size_t size) {
    // The free room is computed as a subtraction, so the test cannot overflow the way size_ + size
    // could.
    if (capacity_ - size_ < size) {
        // Exactly what a first long line needs, else doubling: a chunk of one
        // long line holds it once more, not twice.
        const std::size_t capacity = capacity_ == 0 ? size : std::max(size_ + size, 2 * capacity_);
        char* data = static_cast<char*>(std::realloc(data_, capacity));
        // When realloc fails, the old block stays in data_, so the bytes written so far remain and
        // the destructor still frees them.
        if (data == nullptr) throw std::bad_alloc();
        data_ = data;
        capacity_ = capacity;
    }
    return data_ + size_;
}

void ChunkOutput::Clear(std::size_t keep) {
    size_ = 0;
    // A buffer above keep is freed entirely rather than shrunk, so one chunk's long line does not
    // keep a large buffer in the pool. A smaller buffer is reused as it is.
    if (capacity_ > keep) {
        std::free(data_);
        data_ = nullptr;
        capacity_ = 0;
    }
}

void ChunkOutput::Append(std::string_view bytes) {
    char* p = Reserve(bytes.size());
    // Reserve(0) on an empty buffer returns a null pointer, and memcpy must not get one, even for
    // zero bytes.
    if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
    size_ += bytes.size();
}

bool ReadChunk(LineReader& reader, std::size_t bytes, SourceChunk& chunk) {
    // Line n of the chunk, counted from 0, is line firstLine + n + 1 of the file.
    chunk.firstLine = reader.LinesRead();
    std::string_view line;
    bool lineEnd = false;
    try {
        // The text may pass `bytes` by at most one line of at most `bytes`, because any longer
        // line goes to longLine.
        while (chunk.text.size() < bytes && reader.Next(line, lineEnd)) {
            if (line.size() > bytes) {
                // A line longer than a whole chunk is moved out of the reader and ends the chunk,
                // even as its first line. LineText finds it by the kLongLine offset.
                chunk.longLine = reader.TakeLine(line);
                chunk.lines.push_back({SourceChunk::kLongLine, line.size(), lineEnd});
                break;
            }
            if (chunk.text.empty()) chunk.text.reserve(bytes + bytes / 4);
            // The record is pushed before the append. If the append throws, the record reaches
            // past text's end, which the catch detects.
            chunk.lines.push_back({chunk.text.size(), line.size(), lineEnd});
            chunk.text.append(line);
        }
    } catch (const std::bad_alloc&) {
        // The line in hand is the reader's last one.
        if (!chunk.lines.empty() && chunk.lines.back().offset != SourceChunk::kLongLine &&
            chunk.lines.back().offset + chunk.lines.back().length > chunk.text.size())
            chunk.lines.pop_back();
        chunk.failedLine = std::max<LineCount>(reader.LinesRead(), 1);
        // The chunk counts as read even with no lines, so the caller sees failedLine.
        return true;
    }
    return !chunk.lines.empty();
}

ProgressRelay::ProgressRelay(const RecodeProgress& progress) : progress_(progress) {
    if (!progress_) return;
    // The reader's callback only stores the latest values and wakes Run. Values replaced before
    // Run takes them are dropped. The callback returns the cancel flag as it stood then, so a
    // cancel shows at a later report.
    readerProgress_ = [this](std::uint64_t done, std::uint64_t total) {
        {
            const std::lock_guard lock(mutex_);
            done_ = done;
            total_ = total;
            pending_ = true;
        }
        changed_.notify_one();
        return !cancelled_.load();
    };
}

void ProgressRelay::Run(const std::function<void()>& work) {
    if (!progress_) {
        work();
        return;
    }
    // The worker captures failure and work by reference, so it must be joined before Run returns.
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();  // thrown again on the calling thread
        }
        {
            const std::lock_guard lock(mutex_);
            finished_ = true;
        }
        changed_.notify_one();
    });
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return pending_ || finished_; });
        // pending_ is checked before finished_, so a report posted just before the work ended
        // still reaches the caller.
        if (pending_) {
            const std::uint64_t done = done_, total = total_;
            pending_ = false;
            // The lock is released around the caller's callback so the reader can post without
            // waiting. Once cancelled, the callback is not called again.
            lock.unlock();
            if (!cancelled_.load() && !progress_(done, total)) cancelled_.store(true);
            lock.lock();
            continue;
        }
        break;  // finished, and the last progress told
    }
    lock.unlock();
    worker.join();
    // The join comes before the rethrow, so the worker never outlives the variables it captured.
    if (failure) std::rethrow_exception(failure);
}

}  // namespace kinecalc
