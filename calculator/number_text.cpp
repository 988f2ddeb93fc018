#include "calculator/number_text.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace kinecalc {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal number that starts exactly at `begin`: optional sign, digits
// with at most one point (at least one digit), and an exponent only when a
// digit follows the e and its sign. Returns the end of the number, or begin
// when there is none. Hexadecimal, "inf" and "nan" forms are deliberately not
// numbers here: a typed 0x10 must never become sixteen.
std::size_t DecimalNumberEnd(std::string_view text, std::size_t begin) {
    std::size_t pos = begin;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    std::size_t digits = 0;
    while (pos < text.size() && IsDigit(text[pos])) ++pos, ++digits;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && IsDigit(text[pos])) ++pos, ++digits;
    }
    if (digits == 0) return begin;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t exponent = pos + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        if (exponent < text.size() && IsDigit(text[exponent])) {
            while (exponent < text.size() && IsDigit(text[exponent])) ++exponent;
            pos = exponent;
        }
    }
    return pos;
}

// from_chars leaves the value alone when it is out of range, where strtod
// gives +-HUGE_VAL on overflow and a signed zero on underflow. The number is
// out of range only far beyond 1e308 or below 1e-324, so the position of its
// first significant digit tells which of the two it is.
double OutOfRangeValue(std::string_view number, bool negative) {
    long long order = 0;  // decimal order of the first significant digit, roughly
    bool seenSignificant = false;
    bool afterPoint = false;
    std::size_t pos = 0;
    for (; pos < number.size(); ++pos) {
        const char c = number[pos];
        if (c == '.') {
            afterPoint = true;
        } else if (IsDigit(c)) {
            if (c != '0') seenSignificant = true;
            if (!afterPoint && seenSignificant) ++order;
            if (afterPoint && !seenSignificant) --order;
        } else {
            break;  // the exponent
        }
    }
    long long exponent = 0;
    if (pos < number.size()) {
        ++pos;
        bool exponentNegative = false;
        if (number[pos] == '+' || number[pos] == '-') exponentNegative = number[pos++] == '-';
        for (; pos < number.size(); ++pos) {
            if (exponent < 100000000000LL) exponent = exponent * 10 + (number[pos] - '0');
        }
        if (exponentNegative) exponent = -exponent;
    }
    const double magnitude = order + exponent > 0 ? HUGE_VAL : 0.0;
    return negative ? -magnitude : magnitude;
}

// Converts a text that DecimalNumberEnd accepted whole.
double ConvertDecimal(std::string_view number) {
    bool negative = false;
    if (number.front() == '+' || number.front() == '-') {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    double value = 0;
    const auto result =
        std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) return OutOfRangeValue(number, negative);
    return negative ? -value : value;
}

std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    return pos;
}

}  // namespace

double ReadFieldNumber(std::string_view text) {
    const std::size_t begin = SkipBlanks(text, 0);
    const std::size_t end = DecimalNumberEnd(text, begin);
    if (end == begin) return 0.0;
    return ConvertDecimal(text.substr(begin, end - begin));
}

std::string FormatFixed(double value, int decimals) {
    const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    if (length <= 0) return {};
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
    std::string text(buffer.data(), static_cast<std::size_t>(length));

    // The window toolkit may switch the process to the user's locale, whose
    // decimal separator can be a comma; field texts always carry a point.
    const std::lconv* conventions = std::localeconv();
    const std::string_view point =
        conventions && conventions->decimal_point ? conventions->decimal_point : ".";
    if (!point.empty() && point != ".") {
        const std::size_t at = text.find(point);
        if (at != std::string::npos) text = text.substr(0, at) + "." + text.substr(at + point.size());
    }
    return text;
}

int ScanNumbers(std::string_view text, double* values, int count) {
    std::size_t pos = 0;
    int converted = 0;
    while (converted < count) {
        pos = SkipBlanks(text, pos);
        const std::size_t end = DecimalNumberEnd(text, pos);
        if (end == pos) break;
        values[converted++] = ConvertDecimal(text.substr(pos, end - pos));
        pos = end;
    }
    return converted;
}

}  // namespace kinecalc
