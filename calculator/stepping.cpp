#include "calculator/stepping.h"

#include "calculator/number_text.h"

namespace kinecalc {

std::string StepAngle(std::string_view fieldText, std::string_view incrementText, int sign) {
    const double angle = ReadFieldNumber(fieldText);
    const double increment = ReadFieldNumber(incrementText);
    const double stepped = sign < 0 ? angle - increment : angle + increment;
    return FormatFixed(stepped, 6);  // "%f"
}

}  // namespace kinecalc
