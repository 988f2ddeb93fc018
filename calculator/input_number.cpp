#include "calculator/input_number.h"

#include <cmath>

#include "calculator/number_text.h"

namespace kinecalc {

std::string OutOfRangeLine(std::string_view fieldName) {
    return "\t!! " + std::string(fieldName) + ": число вне диапазона - взят 0.";
}

double TakeInputNumber(double value, std::string_view fieldName, const LogMessageSink& log) {
    if (std::isfinite(value)) return value;
    log(std::string(InputCheckLine));
    log(OutOfRangeLine(fieldName));
    return 0.0;
}

double ReadInputNumber(std::string_view text, std::string_view fieldName, const LogMessageSink& log) {
    return TakeInputNumber(ReadFieldNumber(text), fieldName, log);
}

}  // namespace kinecalc
