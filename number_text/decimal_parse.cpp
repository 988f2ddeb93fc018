#include "number_text/decimal_parse.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <bit>
#include <cstring>
#include <limits>

namespace kinecalc {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal exponent of the first significant digit of a number text that
// from_chars found out of range: at 0 or above the value overflowed, below it
// underflowed.
long SignificantExponent(const char* digits, const char* end) {
    long position = 0;      // digits before the point, after leading zeros
    long leadingZeros = 0;  // zeros after the point before the first significant digit
    bool seenPoint = false;
    bool seenSignificant = false;
    const char* p = digits;
    for (; p < end && (IsDigit(*p) || *p == '.'); ++p) {
        if (*p == '.') {
            seenPoint = true;
        } else if (!seenSignificant && *p == '0') {
            if (seenPoint) ++leadingZeros;
        } else {
            seenSignificant = true;
            if (!seenPoint) ++position;
        }
    }
    long exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negative = false;
        if (*p == '+' || *p == '-') negative = *p++ == '-';
        for (; p < end && IsDigit(*p); ++p) {
            if (exponent < 100000000) exponent = exponent * 10 + (*p - '0');
        }
        if (negative) exponent = -exponent;
    }
    return position > 0 ? exponent + position - 1 : exponent - leadingZeros - 1;
}

// The decimals of a number, four at a time while four digits follow: a
// CL point's or tool vector's 4 to 7 decimals otherwise cost a compare and
// a branch each. `whole` wraps as the digit-by-digit sum does.
const char* AddFourDigitRuns(const char* p, const char* end, std::uint64_t& whole) {
    if constexpr (std::endian::native == std::endian::little) {
        while (end - p >= 4) {
            std::uint32_t word;
            std::memcpy(&word, p, sizeof word);
            // A digit's byte becomes 0..9 and leaves the high nibbles clear;
            // any other byte sets one (a carry only spills past such a byte).
            const std::uint32_t values = word ^ 0x30303030u;
            if (((values | (values + 0x06060606u)) & 0xF0F0F0F0u) != 0) break;
            const std::uint32_t pairs = (values * 10 + (values >> 8)) & 0x00FF00FFu;  // the first char is the low byte
            whole = whole * 10000 + ((pairs & 0xFFu) * 100 + (pairs >> 16));
            p += 4;
        }
    }
    while (p < end && IsDigit(*p)) whole = whole * 10 + static_cast<unsigned>(*p++ - '0');
    return p;
}

// Exact powers of ten: every one up to 1e22 is a double without rounding.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The exponent's digits after an e or E at q, added to exponent; q moves past
// them. Out of line: a CAM system's numbers seldom carry one.
[[gnu::noinline]] const char* AddWrittenExponent(const char* q, const char* end, long& exponent) {
    const char* r = q + 1;
    bool negativeExponent = false;
    if (r < end && (*r == '+' || *r == '-')) negativeExponent = *r++ == '-';
    if (!(r < end && IsDigit(*r))) return q;
    long written = 0;
    for (; r < end && IsDigit(*r); ++r) {
        if (written < 100000) written = written * 10 + (*r - '0');
    }
    exponent += negativeExponent ? -written : written;
    return r;
}

// A number beyond the short path, by from_chars; false where it reads no
// number (which the text checked before rules out).
[[gnu::noinline]] bool ReadLongDecimal(const char* digits, const char* q, double& magnitude) {
    const auto [stop, error] = std::from_chars(digits, q, magnitude, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        magnitude = SignificantExponent(digits, q) >= 0 ? HUGE_VAL : 0.0;
        return true;
    }
    return error == std::errc() && stop == q;
}

// One pass over the text finds its extent and, for the common short number,
// its value: when the digits form an integer w of at most 2^53 and the
// decimal exponent e lies within +-22, both w and 10^|e| are exact doubles,
// and one IEEE multiplication or division rounds w * 10^e correctly, which is
// what strtod returns. Other numbers go to from_chars, which is exact as well.
// Inline where a log's lines are scanned: the call costs a tenth of a number.
[[gnu::always_inline]] inline const char* ParseDecimalHere(const char* p, const char* end, double& value) {
    const char* q = p;
    bool negative = false;
    if (q < end && (*q == '+' || *q == '-')) negative = *q++ == '-';
    const char* digits = q;
    std::uint64_t whole = 0;  // wraps for more than 19 digits, which then take the long path
    while (q < end && IsDigit(*q)) whole = whole * 10 + static_cast<unsigned>(*q++ - '0');
    long digitCount = q - digits;
    long fractionDigits = 0;
    if (q < end && *q == '.') {
        const char* fraction = ++q;
        q = AddFourDigitRuns(q, end, whole);
        fractionDigits = q - fraction;
        digitCount += fractionDigits;
    }
    if (digitCount == 0) return nullptr;
    long exponent = -fractionDigits;
    if (q < end && (*q == 'e' || *q == 'E')) q = AddWrittenExponent(q, end, exponent);
    double magnitude = 0;
    if (digitCount <= 19 && whole <= (std::uint64_t{1} << 53) && exponent >= -22 && exponent <= 22) {
        const double w = static_cast<double>(whole);
        magnitude = exponent < 0 ? w / kExactPowersOfTen[-exponent] : w * kExactPowersOfTen[exponent];
    } else if (!ReadLongDecimal(digits, q, magnitude)) {
        return nullptr;
    }
    value = negative ? -magnitude : magnitude;
    return q;
}

}  // namespace

const char* ParseDecimal(const char* p, const char* end, double& value) { return ParseDecimalHere(p, end, value); }

int ScanDecimals(const char* p, const char* end, double* values, int count, bool commaSlashBlank) {
    int converted = 0;
    while (converted < count) {
        while (p < end && (IsScanBlank(*p) || (commaSlashBlank && (*p == ',' || *p == '/')))) ++p;
        const char* next = ParseDecimalHere(p, end, values[converted]);
        if (next == nullptr) break;
        p = next;
        ++converted;
    }
    return converted;
}

double ReadFieldNumber(std::string_view text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && IsScanBlank(*p)) ++p;
    double value = 0.0;
    ParseDecimal(p, end, value);
    return value;
}

int ScanNumbers(std::string_view text, double* values, int count) {
    return ScanDecimals(text.data(), text.data() + text.size(), values, count);
}

}  // namespace kinecalc
