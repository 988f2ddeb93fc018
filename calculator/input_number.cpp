/*
 * Turns a parsed field number into one a calculation can use. A non-finite value is logged as an
 * input check plus out of range for the named field, and replaced by 0.
 */
#include "calculator/input_number.h"

#include <cmath>

#include "calculator/number_text.h"

namespace kinecalc {

double TakeInputNumber(double value, std::string_view fieldName, const LogMessageSink& log) {
    // isfinite is false for NaN as well as infinity, so both are logged and replaced by 0.
    if (std::isfinite(value)) return value;
    log({CalculatorNote::InputCheck});
    CalculatorLine line{CalculatorNote::OutOfRange};
    line.name = fieldName;
    log(line);
    return 0.0;
}

double ReadInputNumber(std::string_view text, std::string_view fieldName, const LogMessageSink& log) {
    return TakeInputNumber(ReadFieldNumber(text), fieldName, log);
}

}  // namespace kinecalc
