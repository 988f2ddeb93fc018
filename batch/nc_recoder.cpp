// Angles to vector over an NC program: the modal state follows the blocks,
// and every line is annotated with the tool vector of the current angles.
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#ifdef KINECALC_HAVE_TBB
#include <atomic>
#include <new>

#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/parallel_pipeline.h>
#include <oneapi/tbb/task_arena.h>

#include "program/source_chunks.h"
#endif

#include "program/decimal_scan.h"
#include "batch/log_text.h"
#include "program/nc_modal_state.h"
#include "batch/recode_run.h"
#include "batch/recoders.h"

namespace kinecalc {

namespace {

// The annotation after every line: "                  $$  i  j  k " and the
// line end.
constexpr std::string_view kAnnotationHead = "                  $$  ";
constexpr std::string_view kComponentGap = "  ";
constexpr std::string_view kAnnotationTail = " ";
constexpr std::size_t kAnnotationCapacity = kAnnotationHead.size() + 3 * FixedTextCapacity +
                                            2 * kComponentGap.size() + kAnnotationTail.size() +
                                            kLogLineEnd.size();

char* PutAnnotation(char* out, const ToolVector& vector) {
    out = PutText(out, kAnnotationHead);
    for (int n = 0; n < 3; ++n) {
        if (n > 0) out = PutText(out, kComponentGap);
        out = FormatFixed8(out, vector[n]);
    }
    out = PutText(out, kAnnotationTail);
    return PutText(out, kLogLineEnd);
}

#ifdef KINECALC_HAVE_TBB

// A chunk on its way through the pipeline: its blocks read on any thread,
// their poses found in file order (the G90/G91 mode and the G91 sums depend
// on every block before), then vectors and log bytes on any thread again.
struct NcChunk : SourceChunk {
    std::vector<NcBlockWords> words;
    std::vector<AxisAngles> poses;
    std::vector<bool> carriageReturns;

    void Reset(std::size_t keepOutput) {
        SourceChunk::Reset(keepOutput);
        words.clear();
        poses.clear();
        carriageReturns.clear();
    }
};
using NcChunkPointer = NcChunk*;

void ReadBlocks(NcChunk& chunk) {
    chunk.words.resize(chunk.lines.size());
    for (std::size_t n = 0; n < chunk.lines.size(); ++n) chunk.words[n] = NcModalState::Read(chunk.LineText(n));
}

void FollowState(NcModalState& state, NcChunk& chunk) {
    chunk.poses.resize(chunk.lines.size());
    chunk.carriageReturns.resize(chunk.lines.size());
    for (std::size_t n = 0; n < chunk.lines.size(); ++n) {
        chunk.poses[n] = state.Apply(chunk.words[n]);
        chunk.carriageReturns[n] = state.BlockHadCarriageReturn();
    }
}

// The log bytes of a chunk, line by line as the one-thread loop writes them;
// the vector is a pure function of the angles, so a memo that starts afresh
// in every chunk changes no byte.
void FormatChunk(const Machine& machine, NcChunk& chunk) {
    AxisAngles solvedAngles = {};
    bool haveVector = false;
    char annotation[kAnnotationCapacity];
    std::size_t annotationSize = 0;
    std::size_t n = 0;
    try {
        for (; n < chunk.lines.size(); ++n) {
            const AxisAngles& angles = chunk.poses[n];
            if (!haveVector || std::memcmp(angles.data(), solvedAngles.data(), sizeof solvedAngles) != 0) {
                solvedAngles = angles;
                const ToolVector vector = machine.Forward(angles).vector;
                annotationSize = static_cast<std::size_t>(PutAnnotation(annotation, vector) - annotation);
                haveVector = true;
            }
            const std::string_view line = chunk.LineText(n);
            char* p = chunk.out.Reserve(line.size() + 1 + annotationSize);
            p = chunk.carriageReturns[n] ? PutLineBlankingReturns(p, line) : PutText(p, line);
            if (chunk.lines[n].lineEnd) *p++ = ' ';
            p = PutText(p, {annotation, annotationSize});
            chunk.out.Advance(p);
        }
    } catch (const std::bad_alloc&) {
        if (chunk.failedLine == 0) chunk.failedLine = chunk.firstLine + static_cast<LineCount>(n) + 1;
    }
}

LineCount ConvertNcFileParallel(const Machine& machine, const std::filesystem::path& sourcePath,
                                const std::filesystem::path& logPath, const RecodeProgress& progress,
                                RecodeDetails* details, const RecodeJobs& jobs) {
    ProgressRelay relay(progress);
    RecodeRun run(sourcePath, logPath, relay.ReaderProgress(), details);
    if (run.OpenResult() != 0) return run.OpenResult();
    LogWriter& out = run.Writer();

    NcModalState state;
    LineCount lineCount = 0;
    std::atomic<bool> stop{false};
    ChunkPool<NcChunk> pool(8 * jobs.chunkBytes);
    const auto readStage = [&](oneapi::tbb::flow_control& control) -> NcChunkPointer {
        const PipelineStage stage;
        NcChunkPointer chunk = pool.Take();
        if (stop.load() || !ReadChunk(run.Reader(), jobs.chunkBytes, *chunk)) {
            pool.Give(chunk);
            control.stop();
            return nullptr;
        }
        return chunk;
    };
    const auto readBlocksStage = [](NcChunkPointer chunk) {
        const PipelineStage stage;
        try {
            ReadBlocks(*chunk);
        } catch (const std::bad_alloc&) {
            if (chunk->failedLine == 0) chunk->failedLine = chunk->firstLine + 1;
        }
        return chunk;
    };
    const auto stateStage = [&](NcChunkPointer chunk) {
        const PipelineStage stage;
        if (chunk->failedLine == 0) {
            try {
                FollowState(state, *chunk);
            } catch (const std::bad_alloc&) {
                chunk->failedLine = chunk->firstLine + 1;
            }
        }
        return chunk;
    };
    const auto formatStage = [&](NcChunkPointer chunk) {
        const PipelineStage stage;
        if (chunk->failedLine == 0) FormatChunk(machine, *chunk);
        return chunk;
    };
    const auto writeStage = [&](NcChunkPointer chunk) {
        const PipelineStage stage;
        if (stop.load()) return;  // nothing after a failure reaches the log
        if (chunk->failedLine != 0) {
            run.FailOutOfMemory(chunk->failedLine);
            stop.store(true);
            return;
        }
        out.Append(chunk->out.Bytes());
        lineCount += static_cast<LineCount>(chunk->lines.size());
        if (out.Failed()) stop.store(true);
        pool.Give(chunk);
    };
    using oneapi::tbb::filter_mode;
    using oneapi::tbb::make_filter;
    relay.Run([&] {
        // As many threads as asked, even beyond the cores, without oneTBB's
        // warning about its default limit.
        const oneapi::tbb::global_control threads(oneapi::tbb::global_control::max_allowed_parallelism,
                                                  static_cast<std::size_t>(jobs.jobs));
        // The stages need little stack: a smaller one than oneTBB's 4 MB
        // leaves room for a long line when the address space is tight.
        const oneapi::tbb::global_control stack(oneapi::tbb::global_control::thread_stack_size,
                                                std::size_t{1} << 20);
        oneapi::tbb::task_arena arena(jobs.jobs);
        PipelineStage::Launch();
        arena.execute([&] {
            oneapi::tbb::parallel_pipeline(
                ChunksInFlight(jobs.jobs),
                make_filter<void, NcChunkPointer>(filter_mode::serial_in_order, readStage) &
                    make_filter<NcChunkPointer, NcChunkPointer>(filter_mode::parallel, readBlocksStage) &
                    make_filter<NcChunkPointer, NcChunkPointer>(filter_mode::serial_in_order, stateStage) &
                    make_filter<NcChunkPointer, NcChunkPointer>(filter_mode::parallel, formatStage) &
                    make_filter<NcChunkPointer, void>(filter_mode::serial_in_order, writeStage));
        });
        PipelineStage::Settle();
    });
    if (relay.Cancelled()) run.Cancel();
    return run.Finish(lineCount);
}

#endif  // KINECALC_HAVE_TBB

}  // namespace

LineCount ConvertNcFile(const Machine& machine, const std::filesystem::path& sourcePath,
                        const std::filesystem::path& logPath, const RecodeProgress& progress,
                        RecodeDetails* details, const RecodeJobs& jobs) {
#ifdef KINECALC_HAVE_TBB
    if (jobs.jobs > 1) return ConvertNcFileParallel(machine, sourcePath, logPath, progress, details, jobs);
#endif
    RecodeRun run(sourcePath, logPath, progress, details);
    if (run.OpenResult() != 0) return run.OpenResult();
    LogWriter& out = run.Writer();

    NcModalState state;
    AxisAngles solvedAngles = {};  // the angles of the last machine call
    bool haveVector = false;
    char annotation[kAnnotationCapacity];
    std::size_t annotationSize = 0;
    LineCount lineCount = 0;
    std::string_view line;
    bool hasLineEnd = false;
    while (!out.Failed() && run.Reader().Next(line, hasLineEnd)) {
        const AxisAngles& angles = state.Apply(line);
        // The vector is a pure function of the angles, and blocks without
        // rotary words repeat them: the last answer serves again.
        if (!haveVector || std::memcmp(angles.data(), solvedAngles.data(), sizeof solvedAngles) != 0) {
            solvedAngles = angles;
            const ToolVector vector = machine.Forward(angles).vector;
            annotationSize = static_cast<std::size_t>(PutAnnotation(annotation, vector) - annotation);
            haveVector = true;
        }

        char* p;
        if (line.size() <= kLogPieceSize) {
            p = out.Reserve(line.size() + 1 + annotationSize);
            if (p == nullptr) break;  // no memory for a line this long
            p = state.BlockHadCarriageReturn() ? PutLineBlankingReturns(p, line) : PutText(p, line);
        } else {
            AppendLongLineBlankingReturns(out, line);
            p = out.Reserve(1 + annotationSize);
            if (p == nullptr) break;
        }
        if (hasLineEnd) *p++ = ' ';  // the line end itself shows as a blank
        p = PutText(p, {annotation, annotationSize});
        out.Advance(p);
        ++lineCount;
    }
    return run.Finish(lineCount);
}

LineCount ConvertNcFile(int scheme, int /*direction*/, const std::filesystem::path& sourcePath,
                        const std::filesystem::path& logPath, const RecodeProgress& progress,
                        RecodeDetails* details) {
    return ConvertNcFile(SchemeCodeMachine(scheme), sourcePath, logPath, progress, details);
}

}  // namespace kinecalc
