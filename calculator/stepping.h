#pragma once

#include <string>
#include <string_view>

namespace kinecalc {

// The new text of an angle field after a "+" (sign +1) or "-" (sign -1)
// click: field value plus or minus the increment, formatted with "%f".
std::string StepAngle(std::string_view fieldText, std::string_view incrementText, int sign);

}  // namespace kinecalc
