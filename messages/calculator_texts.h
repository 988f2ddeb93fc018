// The calculator's report lines in words: the message window's lines and what
// `solve` and `line` print.
#pragma once

#include <string>

#include "calculator/report_sink.h"
#include "messages/language.h"

namespace kinecalc {

std::string CalculatorText(Language language, const CalculatorLine& line);

// A field's text as shown: the free-angle marker in the language, any other
// text as it is.
std::string FieldText(Language language, const std::string& text);

}  // namespace kinecalc
