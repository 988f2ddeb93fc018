// Angles to vector over an NC program: the modal state follows the blocks,
// and every line is annotated with the tool vector of the current angles.
#include <cstring>
#include <string_view>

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

}  // namespace

LineCount ConvertNcFile(const Machine& machine, const std::filesystem::path& sourcePath,
                        const std::filesystem::path& logPath, const RecodeProgress& progress,
                        RecodeDetails* details) {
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
