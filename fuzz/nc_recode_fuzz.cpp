// The NC recoder on a whole file (the fuzz input), for the scheme the input's
// size picks: the log holds every source line byte for byte (a carriage
// return inside a line shows as a blank), each followed by the annotation of
// a finite unit vector, and the count of lines read is the source's.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "batch/recoders.h"
#include "fuzz/recode_check.h"

using namespace kinecalc;
using namespace kinecalc::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const WorkFolder folder;
    const auto sourcePath = folder.Path() / "part.up";
    const auto logPath = folder.Path() / "part.up.log";
    WriteFile(sourcePath, data, size);
    const int scheme = static_cast<int>(size % 10) - 1;  // the spherical transform and the nine schemes

    const int count = ConvertNcFile(scheme, 0, sourcePath, logPath);
    const std::string source(reinterpret_cast<const char*>(data), size);
    const auto lines = SplitLines(source);
    Require(count == static_cast<int>(lines.size()),
            "line count " + std::to_string(count) + ", the source has " + std::to_string(lines.size()));

    const std::string log = ReadFile(logPath);
    LogCursor cursor(log);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string where = "line " + std::to_string(n + 1);
        cursor.Expect(BlankReturns(lines[n].text), where);
        if (lines[n].hasLineEnd) cursor.Expect(" ", "the blank of the line end of " + where);
        cursor.Expect("                  $$  ", "the annotation of " + where);
        double sum = 0;
        for (int axis = 0; axis < 3; ++axis) {
            if (axis > 0) cursor.Expect("  ", "the gap in the annotation of " + where);
            const double component = cursor.ExpectNumber("a vector component of " + where);
            sum += component * component;
        }
        Require(std::fabs(std::sqrt(sum) - 1) <= 1e-7, "the vector of " + where + " is not of unit length");
        cursor.Expect(" \r\n", "the end of " + where);
    }
    Require(cursor.AtEnd(), "the log goes on after the last line");
    return 0;
}
