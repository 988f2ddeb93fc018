/*
 * Runs the program check over one file. The file's content picks the NC path, where a block reader
 * turns lines into poses for PoseCheck, or the CLSF path, where a statement reader turns lines
 * into tool vectors for VectorCheck. Either path walks the lines once: through ForEachLine, or,
 * when built with TBB and CheckThreads gives more than one, through the scan, decode, solve and
 * take stages of ForEachChunk. Only take feeds the check. After the walk, the reader's notes are
 * merged into the check's findings by line. The same walk records where every SourceIndexStep-th
 * line begins, so ReadSourceLines can later seek near a line.
 */
#include "check/program_files.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>
#include <system_error>

#include "check/check_pipeline.h"
#include "program/clsf_reader.h"
#include "program/line_reader.h"
#include "program/nc_block_reader.h"
#include "program/path_text.h"
#include "program/program_kind.h"

#ifdef KINECALC_HAVE_TBB
#include "program/source_chunks.h"
#endif

namespace kinecalc::check {

namespace {

// The size handed to the LineReader; a size the filesystem cannot tell becomes 0 instead of
// stopping the check.
std::uint64_t SizeOf(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<std::uint64_t>(size);
}

// The source file open for the reader; closed when the check ends.
class SourceFile {
public:
    explicit SourceFile(const std::filesystem::path& path) : file_(OpenFile(path, "rb")) {
        if (file_ != nullptr) std::setvbuf(file_, nullptr, _IONBF, 0);  // the reader buffers
    }
    ~SourceFile() {
        if (file_ != nullptr) std::fclose(file_);
    }
    // Copies are deleted so that one owner, and so one destructor, closes the handle.
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;
    std::FILE* Get() const { return file_; }

private:
    std::FILE* file_;
};

// Every move type but Rapid counts as a feed motion.
MotionType TypeOf(MoveType type) { return type == MoveType::Rapid ? MotionType::Rapid : MotionType::Feed; }

// Feed per revolution needs the spindle speed, which the check does not follow.
FeedKind FeedKindOf(FeedMode mode) {
    // Only per-minute and inverse-time carry over; every other mode becomes Unknown.
    switch (mode) {
    case FeedMode::PerMinute: return FeedKind::PerMinute;
    case FeedMode::InverseTime: return FeedKind::InverseTime;
    default: return FeedKind::Unknown;
    }
}

// The finding's line and lastLine are both the note's first line, and its value is the note's
// count. Its motion is left for the caller to place. A Number note is an error. A Frame note's
// detail tells whether options.frame Absolute converted the frame or left it as written. Any other
// kind is an unsupported note.
Finding ReaderFinding(const ReadNote& note, const CheckOptions& options) {
    Finding finding;
    finding.line = finding.lastLine = note.firstLine;
    finding.value = static_cast<double>(note.count);
    finding.facts.count = note.count;
    finding.facts.sample = note.sample;
    finding.facts.noteKind = note.kind;
    if (note.kind == ReadNoteKind::Number) {
        finding.kind = FindingKind::Number;
        finding.severity = Severity::Error;
        finding.facts.code = DetailCode::Number;
    } else if (note.kind == ReadNoteKind::Frame) {
        finding.kind = FindingKind::Frame;
        finding.severity = Severity::Note;
        finding.facts.code =
            options.frame == ClsfFrame::Absolute ? DetailCode::FrameConverted : DetailCode::FrameAsWritten;
    } else {
        finding.kind = FindingKind::Unsupported;
        finding.severity = Severity::Note;
        finding.facts.code = DetailCode::Unsupported;
    }
    return finding;
}

// What the reader could not take, and a file that decoded no motion, join
// the motions' findings in line order.
void AddReadingFindings(const ReadNotes& notes, const CheckOptions& options, CheckResult& result) {
    // Collected apart from result.findings so they can be placed on the plot first and then merged
    // in one pass.
    std::vector<Finding> reading;
    // A walk that decoded no motion adds one Empty error ahead of the notes.
    if (result.summary.motions == 0) {
        Finding empty;
        empty.kind = FindingKind::Empty;
        empty.severity = Severity::Error;
        empty.facts.code = DetailCode::Empty;
        reading.push_back(empty);
    }
    for (const ReadNote& note : notes.InLineOrder()) reading.push_back(ReaderFinding(note, options));
    if (reading.empty()) return;
    for (Finding& finding : reading) {
        // The plot places a finding at the first motion at or after its line.
        std::uint64_t low = 0, high = result.plot.Size();
        while (low < high) {
            const std::uint64_t middle = low + (high - low) / 2;
            if (result.plot[middle].line < finding.line) low = middle + 1;
            else high = middle;
        }
        // With an empty plot both motion indices become 0.
        const std::uint64_t last = result.plot.Empty() ? 0 : result.plot.Size() - 1;
        finding.motion = finding.lastMotion = std::min(low, last);
        // Counted by kind so that the summary's totals include the reading findings.
        ++result.summary.counts[static_cast<int>(finding.kind)];
    }
    // std::merge keeps line order only if result.findings is already in line order. On equal lines
    // it puts the reading findings, the first range, ahead of the check's own.
    std::vector<Finding> merged;
    merged.reserve(result.findings.size() + reading.size());
    std::merge(reading.begin(), reading.end(), result.findings.begin(), result.findings.end(),
               std::back_inserter(merged), [](const Finding& a, const Finding& b) { return a.line < b.line; });
    result.findings = std::move(merged);
}

// Streams the file's lines to perLine(lineNumber, text); 0 or a negative code.
template <typename PerLine>
int ForEachLine(const std::filesystem::path& path, const RecodeProgress& progress, SourceIndex* index,
                RecodeDetails* details, PerLine perLine) {
    // The handle closes on every return below.
    SourceFile source(path);
    if (source.Get() == nullptr) return RecodeReadError;
    LineReader reader(source.Get(), SizeOf(path), progress);
    if (index != nullptr) index->offsets.assign(1, 0);
    std::string_view line;
    bool hasLineEnd = false;
    std::uint64_t number = 0;
    while (reader.Next(line, hasLineEnd)) {
        perLine(++number, line);
        if (index != nullptr && number % SourceIndexStep == 0) index->offsets.push_back(reader.Consumed());
    }
    // Running out of memory is tested before cancel and read failure, so it wins when several
    // hold. The failed line is the one after the last line read whole.
    if (reader.OutOfMemory()) {
        if (details != nullptr) details->failedLine = reader.LinesRead() + 1;
        return RecodeOutOfMemory;
    }
    if (reader.Cancelled()) return RecodeCancelled;
    if (reader.ReadFailed()) return RecodeReadError;
    return 0;
}

#ifdef KINECALC_HAVE_TBB
// ForEachLine on several threads: the file's chunks through the stages.
// The progress reaches the caller's callback on the caller's thread.
int ForEachChunk(const std::filesystem::path& path, const RecodeProgress& progress, SourceIndex* index,
                 RecodeDetails* details, const CheckOptions& options, const CheckStages& stages) {
    ProgressRelay relay(progress);
    SourceFile source(path);
    if (source.Get() == nullptr) return RecodeReadError;
    LineReader reader(source.Get(), SizeOf(path), relay.ReaderProgress());
    if (index != nullptr) index->offsets.assign(1, 0);
    std::uint64_t failedLine = 0;
    // The pipeline returns the line where it ran out of memory, or 0. Out of memory from either
    // the reader or the pipeline returns RecodeOutOfMemory, naming the pipeline's line when it has
    // one.
    relay.Run([&] {
        failedLine = RunCheckPipeline(reader, CheckThreads(options), options.chunkBytes,
                                      index != nullptr ? &index->offsets : nullptr, SourceIndexStep, stages);
    });
    if (reader.OutOfMemory() || failedLine != 0) {
        if (details != nullptr)
            details->failedLine = failedLine != 0 ? static_cast<std::int64_t>(failedLine) : reader.LinesRead() + 1;
        return RecodeOutOfMemory;
    }
    // Cancelled from either the reader or the relay.
    if (reader.Cancelled() || relay.Cancelled()) return RecodeCancelled;
    if (reader.ReadFailed()) return RecodeReadError;
    return 0;
}
#endif

}  // namespace

int CheckNcFile(const Machine& machine, const std::filesystem::path& path, const CheckOptions& options,
                CheckResult& result, const RecodeProgress& progress, const MotionSink& sink, SourceIndex* index,
                RecodeDetails* details) {
    // The result is assigned only on status 0; on any failing status it is left as it was.
    const CheckModel model(machine);
    PoseCheck check(model, options, sink);
    NcBlockReader reader(options.tcpStart);
#ifdef KINECALC_HAVE_TBB
    if (CheckThreads(options) > 1) {
        // Applies one pre-scanned block to the reader's modal state; blocks that move no axis give
        // false. axes[0..2] become the programmed point, and axes[3..5] the pose.
        const auto decode = [&](std::uint64_t number, const NcBlockScan& scan, ChunkMotion& motion) {
            const NcBlock& block = reader.Apply(number, scan);
            if (!block.motion) return false;
            const NcState& state = reader.State();
            const double* axes = state.axes;
            motion.line = number;
            motion.type = TypeOf(block.type);
            motion.pose = Pose{axes[3], axes[4], axes[5]};
            motion.move = {{axes[0], axes[1], axes[2]}, state.tcp, FeedKindOf(state.feedMode), state.feed};
            return true;
        };
        CheckStages stages;
        // Scan is static and needs none of the reader's state. Decode then applies the scans to
        // the one modal reader. A chunk's firstLine counts the lines before it, so with firstLine
        // 4096 its first line is number 4097.
        stages.scan = [](CheckChunk& chunk) {
            chunk.blocks.resize(chunk.Lines());
            for (std::size_t n = 0; n < chunk.Lines(); ++n) NcBlockReader::Scan(chunk.Line(n), chunk.blocks[n]);
        };
        stages.decode = [&](CheckChunk& chunk) {
            ChunkMotion motion;
            for (std::size_t n = 0; n < chunk.Lines(); ++n)
                if (decode(chunk.firstLine + n + 1, chunk.blocks[n], motion)) chunk.motions.push_back(motion);
        };
        // The tool vector is found here, so take uses the Add overload that accepts it ready-made.
        stages.solve = [&](CheckChunk& chunk) {
            for (ChunkMotion& motion : chunk.motions) motion.vector = model.Forward(motion.pose);
        };
        // Motions enter the check only here, chunk by chunk.
        stages.take = [&](CheckChunk& chunk) {
            for (const ChunkMotion& motion : chunk.motions)
                check.Add(motion.line, motion.pose, motion.vector, motion.type, motion.move);
        };
        const int status = ForEachChunk(path, progress, index, details, options, stages);
        if (status != 0) return status;
        // Finish comes first: the reading findings are placed on the finished plot.
        result = check.Finish();
        AddReadingFindings(reader.Notes(), options, result);
        return 0;
    }
#endif
    const int status = ForEachLine(path, progress, index, details, [&](std::uint64_t number, std::string_view line) {
        // Read both scans and applies the line, as scan and decode do apart in the staged path.
        const NcBlock& block = reader.Read(number, line);
        if (!block.motion) return;
        const NcState& state = reader.State();
        const double* axes = state.axes;
        const ProgrammedMove move = {{axes[0], axes[1], axes[2]}, state.tcp, FeedKindOf(state.feedMode), state.feed};
        check.Add(number, Pose{axes[3], axes[4], axes[5]}, TypeOf(block.type), move);
    });
    if (status != 0) return status;
    result = check.Finish();
    AddReadingFindings(reader.Notes(), options, result);
    return 0;
}

int CheckClsfFile(const Machine& machine, const std::filesystem::path& path, const CheckOptions& options,
                  CheckResult& result, const RecodeProgress& progress, const MotionSink& sink, SourceIndex* index,
                RecodeDetails* details) {
    const CheckModel model(machine);
    VectorCheck check(model, options, sink);
    ClsfReader reader(options.frame);
    // Feeds the check the reader's current motion with the reader's current feed.
    auto add = [&] {
        const ClsfMove& motion = reader.Motion();
        check.Add(motion.line, motion.vector, TypeOf(motion.type), {motion.point[0], motion.point[1], motion.point[2]},
                  reader.Feed());
    };
#ifdef KINECALC_HAVE_TBB
    if (CheckThreads(options) > 1) {
        CheckStages stages;
        stages.scan = [](CheckChunk& chunk) {
            chunk.statements.resize(chunk.Lines());
            for (std::size_t n = 0; n < chunk.Lines(); ++n) ClsfReader::Scan(chunk.Line(n), chunk.statements[n]);
        };
        stages.decode = [&](CheckChunk& chunk) {
            for (std::size_t n = 0; n < chunk.Lines(); ++n) {
                // Read gives true only when the statement completes a motion.
                if (!reader.Read(chunk.firstLine + n + 1, chunk.statements[n])) continue;
                const ClsfMove& motion = reader.Motion();
                ChunkMotion& kept = chunk.motions.emplace_back();
                kept.line = motion.line;
                kept.type = TypeOf(motion.type);
                kept.vector = motion.vector;
                kept.move.point = {motion.point[0], motion.point[1], motion.point[2]};
                kept.move.feed = reader.Feed();
            }
        };
        // The kept angles matter only at a pole, where the check solves
        // again with the motion before's (CandidateGenerator::Next); the
        // candidates are made here wherever they need nothing of it.
        const CandidateMaker maker(model);
        const AngleLimit& reached = ReachedLimit();
        stages.solve = [&](CheckChunk& chunk) {
            // The ahead list only grows. Entries of degenerate vectors are skipped and keep
            // whatever they held, and take passes nullptr for them instead.
            if (chunk.ahead.size() < chunk.motions.size()) chunk.ahead.resize(chunk.motions.size());
            for (std::size_t m = 0; m < chunk.motions.size(); ++m) {
                const Vector& vector = chunk.motions[m].vector;
                if (IsDegenerate(vector)) continue;
                SolvedAhead& ahead = chunk.ahead[m];
                // Solved from a zero pose, since the motion before is not known in this stage.
                CopySolved(machine.InverseWithin(vector, {0, 0, 0}, reached), ahead.inverse);
                maker.MakeAhead(vector, ahead.inverse, ahead.inverse.reachable, ahead.made);
            }
        };
        stages.take = [&](CheckChunk& chunk) {
            for (std::size_t m = 0; m < chunk.motions.size(); ++m) {
                const ChunkMotion& motion = chunk.motions[m];
                check.Add(motion.line, motion.vector, motion.type, motion.move.point, motion.move.feed,
                          IsDegenerate(motion.vector) ? nullptr : &chunk.ahead[m]);
            }
        };
        const int status = ForEachChunk(path, progress, index, details, options, stages);
        if (status != 0) return status;
        // reader.Finish can complete one last motion after the final line. It must reach the check
        // before check.Finish.
        if (reader.Finish()) add();
        result = check.Finish();
        AddReadingFindings(reader.Notes(), options, result);
        return 0;
    }
#endif
    const int status = ForEachLine(path, progress, index, details, [&](std::uint64_t number, std::string_view line) {
        if (reader.Read(number, line)) add();
    });
    if (status != 0) return status;
    if (reader.Finish()) add();
    result = check.Finish();
    AddReadingFindings(reader.Notes(), options, result);
    return 0;
}

int CheckProgramFile(const Machine& machine, const std::filesystem::path& path, const CheckOptions& options,
                     CheckResult& result, ProgramKind fallback, const RecodeProgress& progress,
                     const MotionSink& sink, SourceIndex* index, RecodeDetails* details) {
    const ProgramContent content = DetectProgramFileContent(path);
    // Detected content wins; fallback decides only Unknown content. Unknown with fallback Nc reads
    // the file as NC.
    const bool clsf = content == ProgramContent::Clsf || (content == ProgramContent::Unknown && fallback == ProgramKind::Clsf);
    return clsf ? CheckClsfFile(machine, path, options, result, progress, sink, index, details)
                : CheckNcFile(machine, path, options, result, progress, sink, index, details);
}

Finding ReadingFinding(const ReadNote& note, const CheckOptions& options) { return ReaderFinding(note, options); }

std::vector<std::string> ReadSourceLines(const std::filesystem::path& path, const SourceIndex& index,
                                         std::uint64_t first, std::uint64_t count) {
    std::vector<std::string> lines;
    // Lines are numbered from 1, so first 0 or count 0 gives no lines.
    if (first == 0 || count == 0) return lines;
    SourceFile source(path);
    if (source.Get() == nullptr) return lines;
    std::uint64_t block = (first - 1) / SourceIndexStep;
    if (block >= index.offsets.size()) block = index.offsets.empty() ? 0 : index.offsets.size() - 1;
    const std::uint64_t start = index.offsets.empty() ? 0 : index.offsets[block];
#ifdef _WIN32
    if (_fseeki64(source.Get(), static_cast<long long>(start), SEEK_SET) != 0) return lines;
#else
    if (fseeko(source.Get(), static_cast<off_t>(start), SEEK_SET) != 0) return lines;
#endif
    const RecodeProgress none;
    // Size 0 and an empty progress: this read reports nothing.
    LineReader reader(source.Get(), 0, none);
    std::string_view line;
    bool hasLineEnd = false;
    // Numbering resumes at the first line of the block sought.
    for (std::uint64_t number = 1 + (index.offsets.empty() ? 0 : block * SourceIndexStep);
         lines.size() < count && reader.Next(line, hasLineEnd); ++number) {
        if (number >= first) lines.emplace_back(line);
    }
    return lines;
}

}  // namespace kinecalc::check
