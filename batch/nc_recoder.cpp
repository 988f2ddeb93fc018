// Angles to vector over an NC program: the modal A, B, C and the G90/G91
// positioning mode are followed block by block, and every line is annotated
// with the tool vector of the current angles.
#include <cstring>
#include <string_view>

#include "batch/address_value.h"
#include "batch/decimal_scan.h"
#include "batch/log_text.h"
#include "batch/recode_run.h"
#include "batch/recoders.h"
#include "engine/transforms.h"

namespace kinecalc {

namespace {

constexpr int kAbsolute = 90;
constexpr int kIncremental = 91;

// The first number of an address value, as "%lf" reads it.
bool ScanValue(std::string_view value, double& number) {
    return !value.empty() && ScanDecimals(value.data(), value.data() + value.size(), &number, 1) == 1;
}

// The G words of the block, run only when the first G has a value: each G
// with a value of exactly 90 or 91 sets the mode, the last one winning.
void FollowPositioningMode(std::string_view line, int& mode) {
    if (AddressValueSpan(line, 'G').empty()) return;
    const char* end = line.data() + line.size();
    for (const char* p = line.data();
         (p = static_cast<const char*>(std::memchr(p, 'G', end - p))) != nullptr; ++p) {
        double number = 0;
        if (!ScanValue(AddressValueSpan({p, static_cast<std::size_t>(end - p)}, 'G'), number)) continue;
        if (number == 90.0) mode = kAbsolute;
        if (number == 91.0) mode = kIncremental;
    }
}

}  // namespace

int ConvertNcFile(int scheme, int direction, const std::filesystem::path& sourcePath,
                  const std::filesystem::path& logPath, const RecodeProgress& progress) {
    RecodeRun run(sourcePath, logPath, progress);
    if (run.OpenResult() != 0) return run.OpenResult();
    LogWriter& out = run.Writer();

    int mode = kAbsolute;
    double current[3] = {};
    double previous[3] = {};
    double angles[AngleSlotCount] = {};
    int lineCount = 0;
    std::string_view line;
    bool hasLineEnd = false;
    while (!out.Failed() && run.Reader().Next(line, hasLineEnd)) {
        FollowPositioningMode(line, mode);
        if (mode == kIncremental) current[0] = current[1] = current[2] = 0;
        const char letters[3] = {'A', 'B', 'C'};
        for (int axis = 0; axis < 3; ++axis) {
            double number = 0;
            if (ScanValue(AddressValueSpan(line, letters[axis]), number)) current[axis] = number;
        }
        if (mode == kIncremental) {
            for (int axis = 0; axis < 3; ++axis) current[axis] += previous[axis];
        }
        for (int axis = 0; axis < 3; ++axis) {
            previous[axis] = current[axis];
            angles[axis] = current[axis];
        }
        double vector[3] = {0, 0, 0};
        if (scheme < 0) {
            TransformSpherical(direction, angles, vector);
        } else {
            TransformScheme(scheme, direction, angles, vector);
        }

        char* p = out.Reserve(line.size() + 32 + 3 * (FixedTextCapacity + 2) + kLogLineEnd.size());
        p = PutLineBlankingReturns(p, line);
        if (hasLineEnd) *p++ = ' ';  // the line end itself shows as a blank
        p = PutText(p, "                  $$  ");
        for (int n = 0; n < 3; ++n) {
            if (n > 0) p = PutText(p, "  ");
            p = FormatFixed8(p, vector[n]);
        }
        p = PutText(p, " ");
        p = PutText(p, kLogLineEnd);
        out.Advance(p);
        ++lineCount;
    }
    return run.Finish(lineCount);
}

}  // namespace kinecalc
