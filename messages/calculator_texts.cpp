/*
 * Words the calculator's report lines. CalculatorText words the input-check lines itself and puts
 * the machine's name and ">" before every other line, leaving the words after it to
 * MachineLineText. MachineLineText reads the line's values array differently for each note. Angles
 * print with five decimals and vectors with eight, except where a note sets its own count.
 */
#include "messages/calculator_texts.h"

#include "number_text/fixed_format.h"

namespace kinecalc {

namespace {

constexpr int kAngleDecimals = 5;
constexpr int kVectorDecimals = 8;

// Russian shows the marker text unchanged; English shows "any".
std::string FreeAngle(Language language) { return Pick(language, kFreeAngleText, "any"); }

// "B=12.50000  C=any  within limits": the present axes, then the limit test.
std::string SolutionText(Language language, const CalculatorLine& line) {
    std::string text;
    // A slot whose axis name is empty is skipped, so a two-axis machine shows two entries, and the
    // free slot shows the free-angle word in place of a number. For example, axes B and C with B
    // at 12.5 and free slot 2 give "B=12.50000  C=any  within limits" in English.
    for (int slot = 0; slot < 3; ++slot) {
        if (line.axes[slot].empty()) continue;
        text += line.axes[slot] + "=" +
                (slot == line.freeSlot ? FreeAngle(language) : FormatFixed(line.values[slot], kAngleDecimals)) + "  ";
    }
    return text + (line.withinLimits ? Pick(language, "в пределах", "within limits")
                                     : Pick(language, "вне пределов", "outside limits"));
}

// The words after the machine's "name>", for the lines that have it.
std::string MachineLineText(Language language, const CalculatorLine& line) {
    const double* v = line.values;
    switch (line.note) {
    case CalculatorNote::ZeroK:
        return Pick(language, "Предупреждение! k=0 - ошибка! - исправляем....",
                    "Warning: k=0 is not valid for this machine, k=1 taken.");
    case CalculatorNote::NegativeK:
        return Pick(language, "Предупреждение! k<0 - ошибка! - исправляем....",
                    "Warning: k<0 is not valid for this machine, -k taken.");
    case CalculatorNote::MustBeJZero: return Pick(language, "! должно быть j=0 ", "! j must be 0");
    case CalculatorNote::MustBeIZero: return Pick(language, "! должно быть i=0 ", "! i must be 0");
    case CalculatorNote::OutsideTravel:
        // Here values[0] and values[1] hold the ends of the travel range, printed with one
        // decimal.
        return Pick(language, "! ", "! outside travel limits: ") + line.name + " " + FormatFixed(v[0], 1) + "°.." +
               FormatFixed(v[1], 1) + "°";
    case CalculatorNote::Unreachable:
        // Here values[0..2] hold the nearest reachable direction, printed with eight decimals, and
        // values[3] holds its angle to the given vector, printed with five.
        return Pick(language, "! вектор недостижим для станка; ближайшее достижимое направление {",
                    "! tool vector out of the machine's reach; nearest reachable direction {") +
               FormatFixed(v[0], kVectorDecimals) + ", " + FormatFixed(v[1], kVectorDecimals) + ", " +
               FormatFixed(v[2], kVectorDecimals) + Pick(language, "}, угол до него ", "}, ") +
               FormatFixed(v[3], kAngleDecimals) + Pick(language, "°", "° away");
    case CalculatorNote::Solution:
        return Pick(language, "Решение ", "Solution ") + std::to_string(line.number) + ": " +
               SolutionText(language, line);
    case CalculatorNote::Alternative: {
        // The engine's third and fourth solutions; in Russian the C of their
        // names is the Cyrillic Es, as the window has always shown it.
        const std::string n = std::to_string(line.number + 2);
        // The line number counts alternatives from 1, while the names count solutions. So
        // alternative 1 is named B3 and C3, with values[0] and values[1] printed at four decimals.
        return Pick(language, "Доп. решение ", "Alternative solution ") + std::to_string(line.number) + ": B" + n +
               "=" + FormatFixed(v[0], 4) + Pick(language, "  С", "  C") + n + "=" + FormatFixed(v[1], 4) + " ";
    }
    case CalculatorNote::Unique:
        return Pick(language, " Преобразование (i,j,k) <-> (A,B) является однозначным. ",
                    " Each tool vector (i,j,k) has one pair of angles (A,B).");
    case CalculatorNote::SphericalNotation:
        return Pick(language, "Внимание! В Unigraphics -не общепринятое- обозначение углов !",
                    "Note: Unigraphics names the angles the other way round!");
    case CalculatorNote::SphericalPhi:
        return Pick(language, "Внимание!      Угол Phi (UG) -> это угол Theta=0°..+180°",
                    "Note:      angle Phi (UG) -> is angle Theta=0°..+180°");
    case CalculatorNote::SphericalTheta:
        return Pick(language, "Внимание!      Угол Theta (UG) -> это угол Phi=0°..+360°",
                    "Note:      angle Theta (UG) -> is angle Phi=0°..+360°");
    case CalculatorNote::SphericalSingle: return Pick(language, "Единственное решение.....", "Single solution.");
    // Any other note gives no words, so the line is just "name>".
    default: return {};
    }
}

}  // namespace

std::string CalculatorText(Language language, const CalculatorLine& line) {
    switch (line.note) {
    case CalculatorNote::InputCheck: return Pick(language, "Проверка ввода :", "Input check:");
    case CalculatorNote::OutOfRange:
        // Input-check notes carry no machine prefix. An out-of-range number names its field
        // through line.name.
        return "\t!! " + line.name + Pick(language, ": число вне диапазона - взят 0.", ": number out of range, 0 taken.");
    case CalculatorNote::ZeroVector:
        return Pick(language, "\t!! вектор={i,j,k} - нулевой.", "\t!! tool vector {i,j,k} is zero: 0,0,1 taken.");
    case CalculatorNote::VectorScaled:
        // The standalone scaling note prints the factor with three decimals, the line form with
        // four; in Russian both end in a space.
        return Pick(language, "\t !! вектор={i,j,k} - не нормирован->нормируем... koef=",
                    "\t!! tool vector {i,j,k} is not a unit vector, normalised: factor=") +
               FormatFixed(line.values[0], 3) + Pick(language, " ", "");
    case CalculatorNote::LineZeroVector:
        return Pick(language, "Проверка ввода: !! вектор={i,j,k} - нулевой.",
                    "Input check: !! tool vector {i,j,k} is zero: 0,0,1 taken.");
    case CalculatorNote::LineVectorScaled:
        return Pick(language, "Проверка ввода: !! вектор={i,j,k} - не нормирован->нормируем... koef=",
                    "Input check: !! tool vector {i,j,k} is not a unit vector, normalised: factor=") +
               FormatFixed(line.values[0], 4) + Pick(language, " ", "");
    default: return line.machine + ">" + MachineLineText(language, line);
    }
}

// Only an exact match of the marker is translated; any other text comes back unchanged.
std::string FieldText(Language language, const std::string& text) {
    return text == kFreeAngleText ? FreeAngle(language) : text;
}

}  // namespace kinecalc
