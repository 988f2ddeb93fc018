/*
 * Runs the check's stages over a program on oneTBB threads. A serial reader cuts line-aligned
 * chunks, scan runs in parallel, decode runs in file order, solve runs in parallel, and take runs
 * in file order, with chunks recycled through a pool. RunRangesInOrder drives the same kind of
 * pipeline over index ranges of motions instead of text. A chunk whose copy ran out of memory is
 * marked with its line and passes through without work; from then on nothing more is read, and the
 * first such line in the file is returned. Without oneTBB only CheckThreads is compiled, and it
 * answers 1.
 */
#include "check/check_pipeline.h"

#include <algorithm>
#include <atomic>
#include <new>

#ifdef KINECALC_HAVE_TBB
#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/parallel_pipeline.h>
#include <oneapi/tbb/task_arena.h>

#include "program/source_chunks.h"
#endif

namespace kinecalc::check {

int CheckThreads(const CheckOptions& options) {
#ifdef KINECALC_HAVE_TBB
    // A jobs value of 0 or less falls back to the recoders' default job count.
    return options.jobs > 0 ? options.jobs : DefaultRecodeJobs();
#else
    (void)options;
    return 1;
#endif
}

#ifdef KINECALC_HAVE_TBB

namespace {

// Empty for the next chunk, the buffers kept; the chunk pool's Reset.
struct PooledCheckChunk : CheckChunk {
    void Reset(std::size_t) {
        firstLine = 0;
        text.clear();
        lineEnds.clear();
        blocks.clear();
        statements.clear();
        motions.clear();
        // failedLine must go back to 0, or a later chunk drawn from the pool would skip every
        // stage.
        failedLine = 0;
    }
};

struct PooledRange {
    std::uint64_t first = 0;
    std::uint64_t end = 0;
    std::vector<SolvedAhead> ahead;
    // Nothing to clear: the cut stage sets first and end, and ahead keeps its contents and buffers
    // for the range that takes this object next.
    void Reset(std::size_t) {}
};

// Lines from the reader until the chunk holds `bytes` of text (a longer
// line makes a chunk of its own); false when the reader had no line left.
bool ReadCheckChunk(LineReader& reader, std::size_t bytes, CheckChunk& chunk, std::vector<std::uint64_t>* offsets,
                    std::uint64_t step) {
    // firstLine is the reader's line count before this chunk, so the chunk's line n (from 0) is
    // file line firstLine + n + 1.
    chunk.firstLine = static_cast<std::uint64_t>(reader.LinesRead());
    std::string_view line;
    bool lineEnd = false;
    try {
        // The size is tested before each read, so a chunk can overrun bytes by at most one line,
        // and a single line longer than bytes still fills a chunk.
        while (chunk.text.size() < bytes && reader.Next(line, lineEnd)) {
            chunk.text.append(line);
            chunk.lineEnds.push_back(chunk.text.size());
            const std::uint64_t number = chunk.firstLine + chunk.lineEnds.size();
            if (offsets != nullptr && number % step == 0) offsets->push_back(reader.Consumed());
        }
    } catch (const std::bad_alloc&) {
        // The failing line is the one after those already appended. The chunk is still handed on,
        // so the failure reaches take in file order.
        chunk.failedLine = chunk.firstLine + chunk.lineEnds.size() + 1;
        return true;
    }
    // A chunk with no line means the reader is exhausted.
    return !chunk.lineEnds.empty();
}

// Runs the pipeline on `threads` threads, as the recoders do.
template <class Filters>
void RunPipeline(int threads, const Filters& filters) {
    // As many threads as asked, even beyond the cores, without oneTBB's
    // warning about its default limit; a small stack, as the recoders'.
    const oneapi::tbb::global_control parallelism(oneapi::tbb::global_control::max_allowed_parallelism,
                                                  static_cast<std::size_t>(threads));
    // Worker threads get a 1 MiB stack, and both limits hold only while these objects live, for
    // this one run.
    const oneapi::tbb::global_control stack(oneapi::tbb::global_control::thread_stack_size, std::size_t{1} << 20);
    oneapi::tbb::task_arena arena(threads);
    PipelineStage::Launch();
    // ChunksInFlight(threads) caps the live tokens, and so how many chunks the pool ever makes.
    arena.execute([&] { oneapi::tbb::parallel_pipeline(ChunksInFlight(threads), filters); });
    PipelineStage::Settle();
}

}  // namespace

std::uint64_t RunCheckPipeline(LineReader& reader, int threads, std::size_t chunkBytes,
                               std::vector<std::uint64_t>* indexOffsets, std::uint64_t indexStep,
                               const CheckStages& stages) {
    using Chunk = PooledCheckChunk*;
    ChunkPool<PooledCheckChunk> pool(0);
    std::uint64_t failedLine = 0;
    std::atomic<bool> stop{false};
    const auto readStage = [&](oneapi::tbb::flow_control& control) -> Chunk {
        const PipelineStage stage;
        Chunk chunk = pool.Take();
        // Once stop is set or the reader runs dry, the fresh chunk goes back to the pool and the
        // pipeline drains.
        if (stop.load() || !ReadCheckChunk(reader, chunkBytes, *chunk, indexOffsets, indexStep)) {
            pool.Give(chunk);
            control.stop();
            return nullptr;
        }
        // Nothing after a line that could not be copied is read.
        if (chunk->failedLine != 0) stop.store(true);
        return chunk;
    };
    const auto scanStage = [&](Chunk chunk) {
        const PipelineStage stage;
        // scan is optional. A bad_alloc in it marks the chunk's first line, and decode and solve
        // then pass the chunk by.
        if (chunk->failedLine == 0 && stages.scan) {
            try {
                stages.scan(*chunk);
            } catch (const std::bad_alloc&) {
                chunk->failedLine = chunk->firstLine + 1;
            }
        }
        return chunk;
    };
    const auto decodeStage = [&](Chunk chunk) {
        const PipelineStage stage;
        if (chunk->failedLine == 0) stages.decode(*chunk);
        return chunk;
    };
    const auto solveStage = [&](Chunk chunk) {
        const PipelineStage stage;
        if (chunk->failedLine == 0) stages.solve(*chunk);
        return chunk;
    };
    const auto takeStage = [&](Chunk chunk) {
        const PipelineStage stage;
        // take sees chunks in file order, so the first failed chunk in the file sets failedLine.
        // After it take runs for no further chunk, even for chunks read before stop was seen.
        if (failedLine == 0) {
            if (chunk->failedLine != 0) failedLine = chunk->failedLine;
            else stages.take(*chunk);
        }
        // Every chunk returns to the pool here, whether it was taken or skipped.
        pool.Give(chunk);
    };
    using oneapi::tbb::filter_mode;
    using oneapi::tbb::make_filter;
    RunPipeline(threads, make_filter<void, Chunk>(filter_mode::serial_in_order, readStage) &
                             make_filter<Chunk, Chunk>(filter_mode::parallel, scanStage) &
                             make_filter<Chunk, Chunk>(filter_mode::serial_in_order, decodeStage) &
                             make_filter<Chunk, Chunk>(filter_mode::parallel, solveStage) &
                             make_filter<Chunk, void>(filter_mode::serial_in_order, takeStage));
    // 0 when no chunk failed.
    return failedLine;
}

void RunRangesInOrder(std::uint64_t count, std::uint64_t range, int threads, const RangeStage& solve,
                      const RangeStage& take) {
    using Range = PooledRange*;
    ChunkPool<PooledRange> pool(0);
    std::uint64_t next = 0;
    const auto cutStage = [&](oneapi::tbb::flow_control& control) -> Range {
        const PipelineStage stage;
        // A count of 0 stops at once, calling neither solve nor take.
        if (next >= count) {
            control.stop();
            return nullptr;
        }
        Range r = pool.Take();
        r->first = next;
        // Ranges are cut serially as [next, min(count, next + range)): count 10 and range 4 give
        // [0,4), [4,8) and [8,10).
        r->end = next = std::min(count, next + range);
        return r;
    };
    const auto solveStage = [&](Range r) {
        const PipelineStage stage;
        solve(r->first, r->end, r->ahead);
        return r;
    };
    const auto takeStage = [&](Range r) {
        const PipelineStage stage;
        // take gets the ranges in index order, each with the ahead vector its own solve filled.
        take(r->first, r->end, r->ahead);
        pool.Give(r);
    };
    using oneapi::tbb::filter_mode;
    using oneapi::tbb::make_filter;
    RunPipeline(threads, make_filter<void, Range>(filter_mode::serial_in_order, cutStage) &
                             make_filter<Range, Range>(filter_mode::parallel, solveStage) &
                             make_filter<Range, void>(filter_mode::serial_in_order, takeStage));
}

#endif  // KINECALC_HAVE_TBB

}  // namespace kinecalc::check
