#include "batch/decimal_scan.h"

#include <charconv>
#include <cmath>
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

}  // namespace

const char* ParseDecimal(const char* p, const char* end, double& value) {
    const char* q = p;
    bool negative = false;
    if (q < end && (*q == '+' || *q == '-')) negative = *q++ == '-';
    const char* digits = q;
    bool anyDigit = false;
    while (q < end && IsDigit(*q)) {
        ++q;
        anyDigit = true;
    }
    if (q < end && *q == '.') {
        ++q;
        while (q < end && IsDigit(*q)) {
            ++q;
            anyDigit = true;
        }
    }
    if (!anyDigit) return nullptr;
    if (q < end && (*q == 'e' || *q == 'E')) {
        const char* r = q + 1;
        if (r < end && (*r == '+' || *r == '-')) ++r;
        if (r < end && IsDigit(*r)) {
            while (r < end && IsDigit(*r)) ++r;
            q = r;
        }
    }
    double magnitude = 0;
    const auto [stop, error] = std::from_chars(digits, q, magnitude, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        magnitude = SignificantExponent(digits, q) >= 0 ? HUGE_VAL : 0.0;
    } else if (error != std::errc() || stop != q) {
        return nullptr;  // cannot happen for the text checked above
    }
    value = negative ? -magnitude : magnitude;
    return q;
}

int ScanDecimals(const char* p, const char* end, double* values, int count, bool commaSlashBlank) {
    int converted = 0;
    while (converted < count) {
        while (p < end && (IsScanBlank(*p) || (commaSlashBlank && (*p == ',' || *p == '/')))) ++p;
        const char* next = ParseDecimal(p, end, values[converted]);
        if (next == nullptr) break;
        p = next;
        ++converted;
    }
    return converted;
}

char* FormatFixed8(char* out, double value) {
    if (std::isnan(value)) {
        // glibc prints the sign of a NaN; to_chars does the same, but spell it out.
        if (std::signbit(value)) *out++ = '-';
        std::memcpy(out, "nan", 3);
        return out + 3;
    }
    return std::to_chars(out, out + FixedTextCapacity, value, std::chars_format::fixed, 8).ptr;
}

}  // namespace kinecalc
