// A number the user typed, as a calculation takes it.
#pragma once

#include <string>
#include <string_view>

#include "calculator/report_sink.h"

namespace kinecalc {

// A typed number the calculation may use: an infinite value (a text beyond
// the double range, such as 1e400) is taken as 0, as an unreadable text is,
// and reported as out of range for the named field; any other value is kept.
double TakeInputNumber(double value, std::string_view fieldName, const LogMessageSink& log);

// The field text read by the field rule, then taken as above.
double ReadInputNumber(std::string_view text, std::string_view fieldName, const LogMessageSink& log);

}  // namespace kinecalc
