// The CLSF recoder on a whole file (the fuzz input), for the scheme the
// input's size picks: after the header, every source line is in the log byte
// for byte, either as it was or (a carriage return inside shown as a blank)
// with six finite angles; the MIN/MAX summary is the smallest and largest of
// exactly those angles; the count of lines read is the source's.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "batch/recoders.h"
#include "fuzz/recode_check.h"

using namespace kinecalc;
using namespace kinecalc::fuzz;

namespace {

constexpr std::string_view kSeparator = "$$ =====================================================================";

void ExpectSummary(LogCursor& cursor, std::string_view head, const double* expected) {
    cursor.Expect(head, "the summary");
    for (int n = 0; n < 6; ++n) {
        if (n > 0) cursor.Expect(n == 3 ? "  | " : " ", "the gap in the summary");
        const double value = cursor.ExpectNumber("a summary angle");
        Require(value == expected[n], std::string(head) + "column " + std::to_string(n + 1) + " is " +
                                          std::to_string(value) + ", the annotations give " +
                                          std::to_string(expected[n]));
    }
    cursor.Expect("\r\n", "the end of the summary line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const WorkFolder folder;
    const auto sourcePath = folder.Path() / "part.cls";
    const auto logPath = folder.Path() / "part.cls.log";
    WriteFile(sourcePath, data, size);
    const int scheme = static_cast<int>(size % 10) - 1;  // the spherical transform and the nine schemes

    const int count = ConvertClsfFile(scheme, 1, sourcePath, logPath);
    const std::string source(reinterpret_cast<const char*>(data), size);
    const auto lines = SplitLines(source);
    Require(count == static_cast<int>(lines.size()),
            "line count " + std::to_string(count) + ", the source has " + std::to_string(lines.size()));

    const std::string log = ReadFile(logPath);
    LogCursor cursor(log);
    cursor.Expect("$$ Current date : ", "the date line");
    RequireFinite(cursor.TakeLine("the date line"), "the date line");
    cursor.Expect("$$ Machine " + std::to_string(scheme) + " / Methods 1 \r\n", "the machine line");
    cursor.Expect(std::string(kSeparator) + "\r\n", "the separator");
    cursor.Expect("$$ FORMAT = $$       A1         B1         C1      |       A2         B2         C2 \r\n",
                  "the format line");
    cursor.Expect(std::string(kSeparator) + "\r\n", "the separator");

    double minimum[6] = {999999.999, 999999.999, 999999.999, 999999.999, 999999.999, 999999.999};
    double maximum[6] = {-999999.999, -999999.999, -999999.999, -999999.999, -999999.999, -999999.999};
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string where = "line " + std::to_string(n + 1);
        const std::string_view text = lines[n].text;
        // Both forms are as long as the line; the byte after it tells which:
        // an annotation starts with a blank, a copied line with its line end
        // (or, the last line without one, the separator).
        const std::string blanked = BlankReturns(text);
        if (!cursor.LookingAt(blanked + " ")) {
            cursor.Expect(text, where);
            if (lines[n].hasLineEnd) cursor.Expect("\r\n", "the line end of " + where);
            continue;
        }
        cursor.Expect(blanked, where);
        if (lines[n].hasLineEnd) cursor.Expect(" ", "the blank of the line end of " + where);
        cursor.Expect(" $$  ", "the annotation of " + where);
        for (int slot = 0; slot < 6; ++slot) {
            if (slot > 0) cursor.Expect(slot == 3 ? "  |  " : "  ", "the gap in the annotation of " + where);
            const double angle = cursor.ExpectNumber("an angle of " + where);
            minimum[slot] = std::min(minimum[slot], angle);
            maximum[slot] = std::max(maximum[slot], angle);
        }
        cursor.Expect("\r\n", "the end of " + where);
    }
    cursor.Expect(std::string(kSeparator) + "\r\n", "the separator");
    // Printed with eight decimals, the extremes of the printed angles are the
    // printed extremes: rounding keeps the order.
    ExpectSummary(cursor, "$$ MIN = ", minimum);
    ExpectSummary(cursor, "$$ MAX = ", maximum);
    cursor.Expect(std::string(kSeparator) + "\r\n", "the separator");
    Require(cursor.AtEnd(), "the log goes on after the summary");
    return 0;
}
