// Vector to angles over a CLSF file: every line is copied, every motion
// statement with a tool vector gets the angles of the first two solutions,
// between a header and a MIN/MAX summary of those angles.
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include "batch/decimal_scan.h"
#include "batch/log_date.h"
#include "batch/log_text.h"
#include "batch/recode_run.h"
#include "batch/recoders.h"
#include "engine/transforms.h"

namespace kinecalc {

namespace {

constexpr std::string_view kSeparator = "$$ =====================================================================";
constexpr int kPrintedSlots = 6;

// The text after the first "GOTO/", else after the first "FROM/", else after
// the first "GOHOME/"; false for a line with none of them.
bool FindStatementArguments(std::string_view line, std::string_view& arguments) {
    for (const std::string_view word : {std::string_view("GOTO/"), std::string_view("FROM/"),
                                        std::string_view("GOHOME/")}) {
        const std::size_t at = line.find(word);
        if (at != std::string_view::npos) {
            arguments = line.substr(at + word.size());
            return true;
        }
    }
    return false;
}

void WriteLine(LogWriter& out, std::string_view text) {
    out.Append(text);
    out.AppendLineEnd();
}

void WriteHeader(LogWriter& out, int scheme, int direction) {
    std::string date = DateLineText(std::time(nullptr));
    date.pop_back();  // its line end goes to disk as CR LF
    WriteLine(out, "$$ Current date : " + date);
    WriteLine(out, "$$ Machine " + std::to_string(scheme) + " / Methods " + std::to_string(direction) + " ");
    WriteLine(out, kSeparator);
    WriteLine(out, "$$ FORMAT = $$       A1         B1         C1      |       A2         B2         C2 ");
    WriteLine(out, kSeparator);
}

void WriteSummaryLine(LogWriter& out, std::string_view head, const double* values) {
    char* p = out.Reserve(head.size() + kPrintedSlots * (FixedTextCapacity + 4) + kLogLineEnd.size());
    p = PutText(p, head);
    for (int n = 0; n < kPrintedSlots; ++n) {
        if (n > 0) p = PutText(p, n == 3 ? "  | " : " ");
        p = FormatFixed8(p, values[n]);
    }
    p = PutText(p, kLogLineEnd);
    out.Advance(p);
}

}  // namespace

int ConvertClsfFile(int scheme, int direction, const std::filesystem::path& sourcePath,
                    const std::filesystem::path& logPath, const RecodeProgress& progress,
                    RecodeDetails* details) {
    RecodeRun run(sourcePath, logPath, progress, details);
    if (run.OpenResult() != 0) return run.OpenResult();
    LogWriter& out = run.Writer();
    WriteHeader(out, scheme, direction);

    double angles[AngleSlotCount] = {};
    double solvedVector[3] = {};  // the vector of the last engine call
    bool haveSlots = false;
    double minimum[kPrintedSlots];
    double maximum[kPrintedSlots];
    for (int n = 0; n < kPrintedSlots; ++n) {
        minimum[n] = 999999.999;
        maximum[n] = -999999.999;
    }
    int lineCount = 0;
    std::string_view line;
    bool hasLineEnd = false;
    while (!out.Failed() && run.Reader().Next(line, hasLineEnd)) {
        std::string_view arguments;
        double numbers[6];
        if (FindStatementArguments(line, arguments) &&
            ScanDecimals(arguments.data(), arguments.data() + arguments.size(), numbers, 6, true) == 6) {
            // Vector to angles writes the slots from the vector alone, and tool
            // axes repeat from statement to statement: the slots still hold
            // the answer for the same vector.
            const bool sameVector = haveSlots && std::memcmp(&numbers[3], solvedVector, sizeof solvedVector) == 0;
            if (!sameVector || direction == 0) {
                std::memcpy(solvedVector, &numbers[3], sizeof solvedVector);
                double vector[3] = {numbers[3], numbers[4], numbers[5]};
                if (scheme < 0) {
                    TransformSpherical(direction, angles, vector);
                } else {
                    TransformScheme(scheme, direction, angles, vector);
                }
                haveSlots = true;
            }
            char* p = out.Reserve(line.size() + 8 + kPrintedSlots * (FixedTextCapacity + 5) + kLogLineEnd.size());
            if (p == nullptr) break;  // no memory for a line this long
            p = PutLineBlankingReturns(p, line);
            if (hasLineEnd) *p++ = ' ';  // the line end itself shows as a blank
            p = PutText(p, " $$  ");
            for (int n = 0; n < kPrintedSlots; ++n) {
                if (n > 0) p = PutText(p, n == 3 ? "  |  " : "  ");
                p = FormatFixed8(p, angles[n]);
            }
            p = PutText(p, kLogLineEnd);
            out.Advance(p);
            // Only a decoded statement takes part in the summary: the slots
            // hold no angle of this program before the first one.
            for (int n = 0; n < kPrintedSlots; ++n) {
                if (!(angles[n] > minimum[n])) minimum[n] = angles[n];
                if (!(angles[n] < maximum[n])) maximum[n] = angles[n];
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

}  // namespace kinecalc
