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

}  // namespace

LineCount ConvertClsfFile(const Machine& machine, const std::filesystem::path& sourcePath,
                          const std::filesystem::path& logPath, const RecodeProgress& progress,
                          RecodeDetails* details) {
    RecodeRun run(sourcePath, logPath, progress, details);
    if (run.OpenResult() != 0) return run.OpenResult();
    LogWriter& out = run.Writer();
    WriteHeader(out, machine);
    const bool engineSlots = machine.Steps().engineSlots;

    double slots[kPrintedSlots] = {};
    ToolVector solvedVector = {};  // the vector of the last machine call
    bool haveSlots = false;
    PrintedAnswer printed;
    double minimum[kPrintedSlots];
    double maximum[kPrintedSlots];
    for (int n = 0; n < kPrintedSlots; ++n) {
        minimum[n] = 999999.999;
        maximum[n] = -999999.999;
    }
    LineCount lineCount = 0;
    std::string_view line;
    bool hasLineEnd = false;
    while (!out.Failed() && run.Reader().Next(line, hasLineEnd)) {
        const std::optional<ClsfMotion> motion = DecodeClsfMotion(line);
        if (motion) {
            // The answer depends on the vector alone, and tool axes repeat
            // from statement to statement: the slots still hold the answer
            // for the same vector.
            if (!haveSlots || std::memcmp(motion->vector.data(), solvedVector.data(), sizeof solvedVector) != 0) {
                solvedVector = motion->vector;
                if (engineSlots)
                    PrintedSlots(machine.Inverse(motion->vector), slots);
                else
                    printed = PrintedSolutions(machine, motion->vector, slots);
                haveSlots = true;
            }
            char* p;
            if (line.size() <= kLogPieceSize) {
                p = out.Reserve(line.size() + kMotionCapacity);
                if (p == nullptr) break;  // no memory for a line this long
                p = PutLineBlankingReturns(p, line);
            } else {
                AppendLongLineBlankingReturns(out, line);
                p = out.Reserve(kMotionCapacity);
                if (p == nullptr) break;
            }
            if (hasLineEnd) *p++ = ' ';  // the line end itself shows as a blank
            p = PutText(p, kMotionHead);
            const int printedSlots = 3 * printed.solutions;
            for (int n = 0; n < kPrintedSlots; ++n) {
                if (n > 0) p = PutText(p, n == 3 ? kMotionBar : kMotionGap);
                p = n < printedSlots ? FormatFixed8(p, slots[n]) : PutText(p, kNoSolution);
            }
            if (!printed.reachable) {
                p = PutText(p, kUnreachableHead);
                p = FormatFixed8(p, printed.deviation);
                p = PutText(p, kDegreeSign);
            }
            p = PutText(p, kLogLineEnd);
            out.Advance(p);
            // Only a decoded statement's solutions take part in the summary:
            // the slots hold no angle of this program before the first one.
            for (int n = 0; n < printedSlots; ++n) {
                if (!(slots[n] > minimum[n])) minimum[n] = slots[n];
                if (!(slots[n] < maximum[n])) maximum[n] = slots[n];
            }
        } else {
            out.Append(line);
            if (hasLineEnd) out.AppendLineEnd();
        }
        ++lineCount;
    }

    WriteLine(out, kSeparator);
    WriteSummaryLine(out, "$$ MIN = ", minimum);
    WriteSummaryLine(out, "$$ MAX = ", maximum);
    WriteLine(out, kSeparator);
    return run.Finish(lineCount);
}

LineCount ConvertClsfFile(int scheme, int /*direction*/, const std::filesystem::path& sourcePath,
                          const std::filesystem::path& logPath, const RecodeProgress& progress,
                          RecodeDetails* details) {
    return ConvertClsfFile(SchemeCodeMachine(scheme), sourcePath, logPath, progress, details);
}

}  // namespace kinecalc
