#include "calculator/line_input.h"

#include <cmath>

#include "calculator/input_number.h"
#include "calculator/number_text.h"
#include "calculator/solve.h"
#include "calculator/solve.h"
#include "engine/catalogue.h"
#include "engine/machine.h"
#include "engine/tolerance.h"
#include "engine/unit_vector.h"

namespace kinecalc {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLatinLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The parse treats '=' as a separator; the vector length does not, so that
// its own " = length" stays apart from the numbers it was computed from.
constexpr std::string_view kParseSeparators = "=;,()|";
constexpr std::string_view kLengthSeparators = ";,()|";

void BlankSeparators(std::string& line, std::string_view separators) {
    for (char& c : line)
        if (separators.find(c) != std::string_view::npos) c = ' ';
}

// Letters only: bytes of Cyrillic letters are neither letters nor digits and
// stay, so they stop the reading of numbers.
void BlankLetters(std::string& line) {
    for (char& c : line)
        if (IsLatinLetter(c)) c = ' ';
}

constexpr Field kAngleFields[3] = {Field::E1, Field::E2, Field::E3};
constexpr Field kVectorFields[3] = {Field::E4, Field::E5, Field::E6};
constexpr std::string_view kVectorNames[3] = {"i", "j", "k"};

}  // namespace

int ExtractKeyValue(std::string_view line, std::string_view key, std::string& out) {
    const std::size_t keyAt = line.find(key);
    if (keyAt == std::string_view::npos) return 0;
    const std::size_t begin = keyAt + key.size();
    std::size_t end = begin;
    bool digitTaken = false;
    for (; end < line.size(); ++end) {
        const char c = line[end];
        if (IsDigit(c)) {
            digitTaken = true;
        } else if (c == ' ') {
            if (digitTaken) break;  // a blank after the digits ends the value
        } else if (c != '+' && c != '-' && c != '.') {
            break;
        }
    }
    out.assign(line.substr(begin, end - begin));
    return static_cast<int>(out.size());
}

int TakeKeyValue(std::string& line, std::string_view key) {
    std::string value;
    const int length = ExtractKeyValue(line, key, value);
    if (length == 0) return 0;
    const std::size_t keyAt = line.find(key);
    line.replace(keyAt, key.size() + static_cast<std::size_t>(length), key.size() + length, ' ');
    return length;
}

namespace {

// The parse of the line into the fields. False when nothing was parsed and
// nothing is to be calculated.
bool ParseLine(const Machine& machine, int methodIndex, const std::string& line, Fields& fields,
               const LogMessageSink& log) {
    double numbers[3] = {0, 0, 0};
    double keyed[3] = {0, 0, 0};
    bool found[3] = {false, false, false};
    std::string work = line;
    const bool anglesMethod = methodIndex == 0;

    if (anglesMethod) {
        BlankSeparators(work, kParseSeparators);
        for (int slot = 0; slot < 3; ++slot) {
            if (!machine.AxisPresent(slot)) continue;
            const std::string_view key = machine.AxisName(slot);
            std::string value;
            double number = 0;
            if (ExtractKeyValue(work, key, value) != 0 && ScanNumbers(value, &number, 1) == 1) {
                keyed[slot] = number;
                TakeKeyValue(work, key);
                found[slot] = true;
            }
        }
    }

    BlankSeparators(work, kParseSeparators);
    BlankLetters(work);
    ScanNumbers(work, numbers, 3);

    if (anglesMethod) {
        for (int slot = 0; slot < 3; ++slot) {
            if (found[slot]) numbers[slot] = keyed[slot];
            numbers[slot] = TakeInputNumber(numbers[slot], machine.AxisName(slot), log);
            fields.SetText(kAngleFields[slot], FormatFixed(numbers[slot], 5));
        }
    } else {
        for (int axis = 0; axis < 3; ++axis) numbers[axis] = TakeInputNumber(numbers[axis], kVectorNames[axis], log);
        const NormalisedVector unit = NormaliseVector(numbers[0], numbers[1], numbers[2]);
        if (unit.change == VectorChange::Zeroed) log({CalculatorNote::LineZeroVector});
        if (unit.change == VectorChange::Scaled) log({CalculatorNote::LineVectorScaled, {}, {}, 0, {1 / unit.length}});
        for (int axis = 0; axis < 3; ++axis)
            fields.SetText(kVectorFields[axis], FormatFixed(unit.vector[axis], 8));
    }
    return true;
}

}  // namespace

void EstrChange(const Machine& machine, int methodIndex, bool lineEnabled, const std::string& line, Fields& fields,
                const LogMessageSink& log) {
    if (!lineEnabled) return;
    if (ParseLine(machine, methodIndex, line, fields, log)) Solve(machine, methodIndex, fields, log);
}

std::string AutoFillLine(int methodIndex, const Fields& fields) {
    const Field* source = methodIndex == 0 ? kAngleFields : kVectorFields;
    return fields.Text(source[0]) + " " + fields.Text(source[1]) + " " + fields.Text(source[2]);
}

std::string AppendVectorLength(const std::string& line) {
    std::string work = line;
    BlankSeparators(work, kLengthSeparators);
    double numbers[3] = {0, 0, 0};
    ScanNumbers(work, numbers, 3);
    // A number beyond the double range counts as 0, as in the calculation;
    // a length beyond it cannot be shown, and the line stays as it was.
    for (double& number : numbers)
        if (!std::isfinite(number)) number = 0;
    const double length = VectorLength(numbers[0], numbers[1], numbers[2]);
    if (!std::isfinite(length)) return line;
    return line + " = " + FormatFixed(length, 10);
}

}  // namespace kinecalc
