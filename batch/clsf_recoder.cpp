// Vector to angles over a CLSF file: every line is copied, every motion
// statement with a tool vector gets the angles of the first two solutions,
// between a header and a MIN/MAX summary of those angles.
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include "program/clsf_statement.h"
#include "program/decimal_scan.h"
#include "batch/log_date.h"
#include "batch/log_text.h"
#include "batch/recode_run.h"
#include "batch/recoders.h"
#include "engine/machine.h"

#ifdef KINECALC_HAVE_TBB
#include <atomic>
#include <memory>
#include <new>
#include <vector>

#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/parallel_pipeline.h>
#include <oneapi/tbb/task_arena.h>

#include "program/source_chunks.h"
#endif

namespace kinecalc {

namespace {

constexpr std::string_view kSeparator = "$$ =====================================================================";
// Two solutions of three angles: the engine's slots 0 to 5.
constexpr int kPrintedSolutions = 2;
constexpr int kPrintedSlots = 3 * kPrintedSolutions;

// A motion line: the line, a blank for its line end, then
// " $$  a  b  c  |  a  b  c" and the line end.
constexpr std::string_view kMotionHead = " $$  ";
constexpr std::string_view kMotionGap = "  ";
constexpr std::string_view kMotionBar = "  |  ";
// A described machine marks what is not a solution and a vector out of reach.
constexpr std::string_view kNoSolution = "-";
constexpr std::string_view kUnreachableHead = "  ! недостижим, до ближайшего направления ";
constexpr std::string_view kDegreeSign = "°";
constexpr std::size_t kMotionCapacity = 1 + kMotionHead.size() + kPrintedSlots * FixedTextCapacity +
                                        (kPrintedSlots - 2) * kMotionGap.size() + kMotionBar.size() +
                                        kUnreachableHead.size() + FixedTextCapacity + kDegreeSign.size() +
                                        kLogLineEnd.size();

// A summary line: its head, then "a b c  | a b c" and the line end.
constexpr std::string_view kSummaryGap = " ";
constexpr std::string_view kSummaryBar = "  | ";
constexpr std::size_t kSummaryCapacity = kPrintedSlots * FixedTextCapacity +
                                         (kPrintedSlots - 2) * kSummaryGap.size() + kSummaryBar.size() +
                                         kLogLineEnd.size();

// The code the header names: the recoders have always shown the spherical
// scheme as -1.
int HeaderSchemeCode(const Machine& machine) {
    return machine.Scheme() == SchemeSpherical ? -1 : machine.Scheme();
}

void WriteLine(LogWriter& out, std::string_view text) {
    out.Append(text);
    out.AppendLineEnd();
}

void WriteHeader(LogWriter& out, const Machine& machine) {
    std::string date = DateLineText(std::time(nullptr));
    date.pop_back();  // its line end goes to disk as CR LF
    WriteLine(out, "$$ Current date : " + date);
    WriteLine(out, "$$ Machine " + std::to_string(HeaderSchemeCode(machine)) + " / Methods 1 ");
    WriteLine(out, kSeparator);
    WriteLine(out, "$$ FORMAT = $$       A1         B1         C1      |       A2         B2         C2 ");
    WriteLine(out, kSeparator);
}

// The printed slots of an answer: solutions 0 and 1, real or not, as the
// engine left them.
void PrintedSlots(const InverseResult& answer, double* slots) {
    for (int n = 0; n < kPrintedSlots; ++n) slots[n] = answer.solutions[n / 3].angles[n % 3];
}

// What a described machine's motion line shows besides the angles.
struct PrintedAnswer {
    int solutions = kPrintedSolutions;  // solutions printed; the rest are marked
    bool reachable = true;
    double deviation = 0;               // degrees to the direction solved instead
};

// Any other machine shows its first two solutions, and marks the second as
// none where there is one; at a pole the free angle keeps the value of the
// statement before, which the slots still hold.
PrintedAnswer PrintedSolutions(const Machine& machine, const ToolVector& vector, double* slots) {
    const InverseResult answer = machine.InverseKeeping(vector, {slots[0], slots[1], slots[2]});
    for (int n = 0; n < kPrintedSlots; ++n)
        slots[n] = n / 3 < answer.count ? answer.solutions[n / 3].angles[n % 3] : 0.0;
    return {answer.count < kPrintedSolutions ? answer.count : kPrintedSolutions, answer.reachable, answer.deviation};
}

void WriteSummaryLine(LogWriter& out, std::string_view head, const double* values) {
    char* p = out.Reserve(head.size() + kSummaryCapacity);
    p = PutText(p, head);
    for (int n = 0; n < kPrintedSlots; ++n) {
        if (n > 0) p = PutText(p, n == 3 ? kSummaryBar : kSummaryGap);
        p = FormatFixed8(p, values[n]);
    }
    p = PutText(p, kLogLineEnd);
    out.Advance(p);
}

// What the recoder carries from one motion statement to the next: the
// printed slots (whose first three a pole keeps), the vector they answer and
// what a described machine prints besides.
struct MotionMemo {
    double slots[kPrintedSlots] = {};
    ToolVector solvedVector = {};  // the vector of the last machine call
    bool haveSlots = false;
    PrintedAnswer printed;

    // The answer depends on the vector alone, and tool axes repeat from
    // statement to statement: the slots still hold the answer for the same
    // vector.
    void Solve(const Machine& machine, bool engineSlots, const ToolVector& vector) {
        if (haveSlots && std::memcmp(vector.data(), solvedVector.data(), sizeof solvedVector) == 0) return;
        solvedVector = vector;
        if (engineSlots)
            PrintedSlots(machine.Inverse(vector), slots);
        else
            printed = PrintedSolutions(machine, vector, slots);
        haveSlots = true;
    }

    // Same to the bit: the parallel recoder's test that a guessed memo has
    // met the one the file gives.
    bool operator==(const MotionMemo& other) const {
        return std::memcmp(slots, other.slots, sizeof slots) == 0 &&
               std::memcmp(solvedVector.data(), other.solvedVector.data(), sizeof solvedVector) == 0 &&
               haveSlots == other.haveSlots && printed.solutions == other.printed.solutions &&
               printed.reachable == other.printed.reachable &&
               std::memcmp(&printed.deviation, &other.printed.deviation, sizeof(double)) == 0;
    }
};

// A motion line after the line itself: a blank for its line end, the angles
// and the line end.
char* PutMotionTail(char* p, bool hasLineEnd, const MotionMemo& memo) {
    if (hasLineEnd) *p++ = ' ';  // the line end itself shows as a blank
    p = PutText(p, kMotionHead);
    const int printedSlots = 3 * memo.printed.solutions;
    for (int n = 0; n < kPrintedSlots; ++n) {
        if (n > 0) p = PutText(p, n == 3 ? kMotionBar : kMotionGap);
        p = n < printedSlots ? FormatFixed8(p, memo.slots[n]) : PutText(p, kNoSolution);
    }
    if (!memo.printed.reachable) {
        p = PutText(p, kUnreachableHead);
        p = FormatFixed8(p, memo.printed.deviation);
        p = PutText(p, kDegreeSign);
    }
    return PutText(p, kLogLineEnd);
}

// False when there is no memory for a line this long.
bool WriteMotionLine(LogWriter& out, std::string_view line, bool hasLineEnd, const MotionMemo& memo) {
    char* p;
    if (line.size() <= kLogPieceSize) {
        p = out.Reserve(line.size() + kMotionCapacity);
        if (p == nullptr) return false;
        p = PutLineBlankingReturns(p, line);
    } else {
        AppendLongLineBlankingReturns(out, line);
        p = out.Reserve(kMotionCapacity);
        if (p == nullptr) return false;
    }
    out.Advance(PutMotionTail(p, hasLineEnd, memo));
    return true;
}

// MIN and MAX of the printed slots, in file order: a NaN or a -0 takes the
// place as the comparisons leave it.
struct SlotSummary {
    double minimum[kPrintedSlots];
    double maximum[kPrintedSlots];

    SlotSummary() {
        for (int n = 0; n < kPrintedSlots; ++n) {
            minimum[n] = 999999.999;
            maximum[n] = -999999.999;
        }
    }

    // Only a decoded statement's solutions take part in the summary: the
    // slots hold no angle of this program before the first one.
    void Add(const MotionMemo& memo) {
        const int printedSlots = 3 * memo.printed.solutions;
        for (int n = 0; n < printedSlots; ++n) {
            if (!(memo.slots[n] > minimum[n])) minimum[n] = memo.slots[n];
            if (!(memo.slots[n] < maximum[n])) maximum[n] = memo.slots[n];
        }
    }
};

void WriteFooter(LogWriter& out, const SlotSummary& summary) {
    WriteLine(out, kSeparator);
    WriteSummaryLine(out, "$$ MIN = ", summary.minimum);
    WriteSummaryLine(out, "$$ MAX = ", summary.maximum);
    WriteLine(out, kSeparator);
}

#ifdef KINECALC_HAVE_TBB

// A chunk solved on a worker from a guessed memo (the one a file starts
// with): the memo of the file differs at the chunk's first motion, and at a
// pole the kept angle carries it on. Each motion keeps its vector and the
// memo after it, so that the writer, in file order, can solve again from the
// true memo until the two meet; from there on the guess was right.
struct ClsfChunk : SourceChunk {
    struct Motion {
        std::size_t line;
        ToolVector vector;
        MotionMemo after;
    };
    std::vector<std::size_t> lineEnds;  // end of each line's log bytes in out
    std::vector<Motion> motions;

    void Reset(std::size_t keepOutput) {
        SourceChunk::Reset(keepOutput);
        lineEnds.clear();
        motions.clear();
    }
};
using ClsfChunkPointer = ClsfChunk*;

void SolveChunk(const Machine& machine, bool engineSlots, ClsfChunk& chunk) {
    MotionMemo memo;
    std::size_t n = 0;
    try {
        chunk.lineEnds.reserve(chunk.lines.size());
        for (; n < chunk.lines.size(); ++n) {
            const std::string_view line = chunk.LineText(n);
            const bool hasLineEnd = chunk.lines[n].lineEnd;
            const std::optional<ClsfMotion> motion = DecodeClsfMotion(line);
            if (motion) {
                memo.Solve(machine, engineSlots, motion->vector);
                char* p = chunk.out.Reserve(line.size() + kMotionCapacity);
                p = PutLineBlankingReturns(p, line);
                chunk.out.Advance(PutMotionTail(p, hasLineEnd, memo));
                chunk.motions.push_back({n, motion->vector, memo});
            } else {
                // One reservation for the line and its end: a long line's
                // end alone would double the buffer.
                char* p = PutText(chunk.out.Reserve(line.size() + kLogLineEnd.size()), line);
                chunk.out.Advance(hasLineEnd ? PutText(p, kLogLineEnd) : p);
            }
            chunk.lineEnds.push_back(chunk.out.Size());
        }
    } catch (const std::bad_alloc&) {
        if (chunk.failedLine == 0) chunk.failedLine = chunk.firstLine + static_cast<LineCount>(n) + 1;
    }
}

// Writes a solved chunk with the memo of the file: the motions whose guessed
// memo before them was not the true one are solved and written again, the
// rest of the chunk goes out as the worker wrote it. Returns 0, or the line
// (counted from 1) for which there was no memory.
LineCount WriteChunk(const Machine& machine, bool engineSlots, ClsfChunk& chunk, MotionMemo& memo,
                SlotSummary& summary, LogWriter& out) {
    std::size_t written = 0;  // bytes of chunk.out already in the log
    MotionMemo guessed;  // the worker's memo before motion k
    std::size_t k = 0;
    for (; k < chunk.motions.size(); ++k) {
        if (memo == guessed) break;
        ClsfChunk::Motion& motion = chunk.motions[k];
        guessed = motion.after;
        const std::size_t lineStart = motion.line == 0 ? 0 : chunk.lineEnds[motion.line - 1];
        out.Append(chunk.out.Bytes(written, lineStart));
        memo.Solve(machine, engineSlots, motion.vector);
        if (!WriteMotionLine(out, chunk.LineText(motion.line), chunk.lines[motion.line].lineEnd, memo))
            return chunk.firstLine + static_cast<LineCount>(motion.line) + 1;
        motion.after = memo;
        written = chunk.lineEnds[motion.line];
    }
    if (k < chunk.motions.size()) memo = chunk.motions.back().after;
    out.Append(chunk.out.Bytes(written, chunk.out.Size()));
    for (const ClsfChunk::Motion& motion : chunk.motions) summary.Add(motion.after);
    return 0;
}

LineCount ConvertClsfFileParallel(const Machine& machine, const std::filesystem::path& sourcePath,
                                  const std::filesystem::path& logPath, const RecodeProgress& progress,
                                  RecodeDetails* details, const RecodeJobs& jobs) {
    ProgressRelay relay(progress);
    RecodeRun run(sourcePath, logPath, relay.ReaderProgress(), details);
    if (run.OpenResult() != 0) return run.OpenResult();
    LogWriter& out = run.Writer();
    WriteHeader(out, machine);
    const bool engineSlots = machine.Steps().engineSlots;

    MotionMemo memo;
    SlotSummary summary;
    LineCount lineCount = 0;
    std::atomic<bool> stop{false};
    ChunkPool<ClsfChunk> pool(8 * jobs.chunkBytes);
    const auto readStage = [&](oneapi::tbb::flow_control& control) -> ClsfChunkPointer {
        const PipelineStage stage;
        ClsfChunkPointer chunk = pool.Take();
        if (stop.load() || !ReadChunk(run.Reader(), jobs.chunkBytes, *chunk)) {
            pool.Give(chunk);
            control.stop();
            return nullptr;
        }
        return chunk;
    };
    const auto solveStage = [&](ClsfChunkPointer chunk) {
        const PipelineStage stage;
        if (chunk->failedLine == 0) SolveChunk(machine, engineSlots, *chunk);
        return chunk;
    };
    const auto writeStage = [&](ClsfChunkPointer chunk) {
        const PipelineStage stage;
        if (stop.load()) return;  // nothing after a failure reaches the log
        if (chunk->failedLine != 0) {
            run.FailOutOfMemory(chunk->failedLine);
            stop.store(true);
            return;
        }
        if (const LineCount failed = WriteChunk(machine, engineSlots, *chunk, memo, summary, out); failed != 0) {
            run.FailOutOfMemory(failed);
            stop.store(true);
            return;
        }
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
                make_filter<void, ClsfChunkPointer>(filter_mode::serial_in_order, readStage) &
                    make_filter<ClsfChunkPointer, ClsfChunkPointer>(filter_mode::parallel, solveStage) &
                    make_filter<ClsfChunkPointer, void>(filter_mode::serial_in_order, writeStage));
        });
        PipelineStage::Settle();
    });
    if (relay.Cancelled()) run.Cancel();
    WriteFooter(out, summary);
    return run.Finish(lineCount);
}

#endif  // KINECALC_HAVE_TBB

}  // namespace

LineCount ConvertClsfFile(const Machine& machine, const std::filesystem::path& sourcePath,
                          const std::filesystem::path& logPath, const RecodeProgress& progress,
                          RecodeDetails* details, const RecodeJobs& jobs) {
#ifdef KINECALC_HAVE_TBB
    if (jobs.jobs > 1) return ConvertClsfFileParallel(machine, sourcePath, logPath, progress, details, jobs);
#endif
    RecodeRun run(sourcePath, logPath, progress, details);
    if (run.OpenResult() != 0) return run.OpenResult();
    LogWriter& out = run.Writer();
    WriteHeader(out, machine);
    const bool engineSlots = machine.Steps().engineSlots;

    MotionMemo memo;
    SlotSummary summary;
    LineCount lineCount = 0;
    std::string_view line;
    bool hasLineEnd = false;
    while (!out.Failed() && run.Reader().Next(line, hasLineEnd)) {
        const std::optional<ClsfMotion> motion = DecodeClsfMotion(line);
        if (motion) {
            memo.Solve(machine, engineSlots, motion->vector);
            if (!WriteMotionLine(out, line, hasLineEnd, memo)) break;
            summary.Add(memo);
        } else {
            out.Append(line);
            if (hasLineEnd) out.AppendLineEnd();
        }
        ++lineCount;
    }
    WriteFooter(out, summary);
    return run.Finish(lineCount);
}

LineCount ConvertClsfFile(int scheme, int /*direction*/, const std::filesystem::path& sourcePath,
                          const std::filesystem::path& logPath, const RecodeProgress& progress,
                          RecodeDetails* details) {
    return ConvertClsfFile(SchemeCodeMachine(scheme), sourcePath, logPath, progress, details);
}

}  // namespace kinecalc
