// The field number reader and the number scan of the one-line input: each
// reads what strtod reads from the same text (decimal forms only), bit for
// bit. The calculation takes a number beyond the double range as 0 and says
// so in two message lines, keeps every other number, and the field texts
// made from what it takes are plain fixed numbers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "messages/calculator_texts.h"
#include "calculator/input_number.h"
#include "calculator/number_text.h"
#include "fuzz/fuzz_check.h"

using namespace kinecalc;
using namespace kinecalc::fuzz;

namespace {

// Blanks, then the decimal number strtod reads there; 0 when there is none.
double ExpectedFieldNumber(const std::string& text, bool& outOfRange) {
    std::size_t at = 0;
    while (at < text.size() && IsCBlank(text[at])) ++at;
    double value = 0;
    outOfRange = false;
    if (ReferenceDecimal(text.c_str() + at, value, outOfRange) == nullptr) return 0.0;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    bool outOfRange = false;
    const double expected = ExpectedFieldNumber(text, outOfRange);
    const double value = ReadFieldNumber(text);
    Require(SameBits(value, expected), "ReadFieldNumber of " + Shown(text) + " is " + FormatFixed(value, 20) +
                                           ", strtod reads " + FormatFixed(expected, 20));

    // The one-line input scans up to three numbers, each after blanks, and
    // stops at the first text that is no number.
    double scanned[3] = {};
    const int count = ScanNumbers(text, scanned, 3);
    int expectedCount = 0;
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (expectedCount < 3) {
        while (p < end && IsCBlank(*p)) ++p;
        double number = 0;
        bool numberOutOfRange = false;
        const char* next = ReferenceDecimal(p, number, numberOutOfRange);
        if (next == nullptr) break;
        Require(expectedCount < count && SameBits(scanned[expectedCount], number),
                "ScanNumbers of " + Shown(text) + " differs from strtod at number " +
                    std::to_string(expectedCount + 1));
        p = next;
        ++expectedCount;
    }
    Require(count == expectedCount, "ScanNumbers of " + Shown(text) + " converted " + std::to_string(count) +
                                        " numbers, strtod " + std::to_string(expectedCount));

    std::vector<std::string> messages;
    const double taken =
        ReadInputNumber(text, "B", [&](const CalculatorLine& line) { messages.push_back(CalculatorText(Language::Russian, line)); });
    if (outOfRange) {
        Require(SameBits(taken, 0.0) && messages.size() == 2 && messages[0] == "Проверка ввода :" &&
                    messages[1] == "\t!! B: число вне диапазона - взят 0.",
                "a number beyond the double range, " + Shown(text) + ", is not taken as 0 with its message");
    } else {
        Require(SameBits(taken, value) && messages.empty(), "the number of " + Shown(text) + " is not taken as read");
    }

    // What a field shows of the number it took.
    for (const int decimals : {1, 3, 4, 5, 8, 10}) {
        const std::string shown = FormatFixed(taken, decimals);
        RequireFinite(shown, "field text of " + Shown(text));
        Require(IsFixedText(shown, decimals), "field text " + Shown(shown) + " is no fixed number");
    }
    return 0;
}
