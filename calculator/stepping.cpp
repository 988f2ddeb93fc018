#include "calculator/stepping.h"

#include <cmath>

#include "calculator/number_text.h"

namespace kinecalc {

std::string StepAngle(std::string_view fieldText, std::string_view incrementText, int sign) {
    // Texts beyond the double range count as 0, as in the calculation, and a
    // step beyond it leaves the angle where it was.
    double angle = ReadFieldNumber(fieldText);
    double increment = ReadFieldNumber(incrementText);
    if (!std::isfinite(angle)) angle = 0;
    if (!std::isfinite(increment)) increment = 0;
    double stepped = sign < 0 ? angle - increment : angle + increment;
    if (!std::isfinite(stepped)) stepped = angle;
    return FormatFixed(stepped, 6);  // "%f"
}

}  // namespace kinecalc
