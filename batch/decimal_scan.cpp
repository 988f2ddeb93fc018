#include "batch/decimal_scan.h"

#include <charconv>
#include <cmath>
#include <cstdint>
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


// Exact powers of ten: every one up to 1e22 is a double without rounding.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The common short number without a long computation: when the digits form an
// integer w of at most 2^53 and the decimal exponent e lies within +-22, both
// w and 10^|e| are exact doubles, and one IEEE multiplication or division
// rounds w * 10^e correctly, which is what strtod returns. False when the text
// is outside that case.
bool TryShortDecimal(const char* digits, const char* end, double& magnitude) {
    std::uint64_t whole = 0;
    int significant = 0;
    int exponent = 0;
    bool afterPoint = false;
    const char* p = digits;
    for (; p < end; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        if (!IsDigit(*p)) break;
        if (whole != 0 || *p != '0') ++significant;
        if (significant > 15) return false;
        whole = whole * 10 + static_cast<unsigned>(*p - '0');
        if (afterPoint) --exponent;
    }
    if (p < end) {  // an exponent: the caller has checked its digits
        ++p;
        bool negative = false;
        if (*p == '+' || *p == '-') negative = *p++ == '-';
        int written = 0;
        for (; p < end; ++p) {
            written = written * 10 + (*p - '0');
            if (written > 400) return false;
        }
        exponent += negative ? -written : written;
    }
    if (exponent < -22 || exponent > 22) return false;
    const double w = static_cast<double>(whole);
    magnitude = exponent < 0 ? w / kExactPowersOfTen[-exponent] : w * kExactPowersOfTen[exponent];
    return true;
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
    if (TryShortDecimal(digits, q, magnitude)) {
        value = negative ? -magnitude : magnitude;
        return q;
    }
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

namespace {

#ifdef __SIZEOF_INT128__
__extension__ typedef unsigned __int128 UInt128;  // a compiler extension, hence the marker

// "%.8f" of a finite value below 9e10 in magnitude, exactly as printf rounds
// it: the value is m * 2^e with an integer m, so value * 10^8 = m * 10^8 / 2^-e
// is an exact fraction in 128-bit integers, rounded half to even.
bool TryShortFixed8(double value, char*& out) {
    const double magnitude = std::fabs(value);
    if (!(magnitude < 9e10)) return false;
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);  // magnitude = fraction * 2^exponent
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = 53 - exponent;  // magnitude = mantissa / 2^shift, at least 16 here
    std::uint64_t scaled = 0;         // round(magnitude * 10^8)
    if (mantissa != 0 && shift <= 120) {
        const UInt128 product = static_cast<UInt128>(mantissa) * 100000000u;
        UInt128 quotient = product >> shift;
        const UInt128 remainder = product - (quotient << shift);
        const UInt128 half = static_cast<UInt128>(1) << (shift - 1);
        if (remainder > half || (remainder == half && (quotient & 1) != 0)) ++quotient;
        scaled = static_cast<std::uint64_t>(quotient);
    }
    if (std::signbit(value)) *out++ = '-';
    std::uint64_t whole = scaled / 100000000u;
    std::uint32_t decimals = static_cast<std::uint32_t>(scaled % 100000000u);
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    while (count > 0) *out++ = digits[--count];
    *out++ = '.';
    for (int n = 7; n >= 0; --n) {
        out[n] = static_cast<char>('0' + decimals % 10);
        decimals /= 10;
    }
    out += 8;
    return true;
}
#else
bool TryShortFixed8(double, char*&) { return false; }
#endif

}  // namespace

char* FormatFixed8(char* out, double value) {
    if (TryShortFixed8(value, out)) return out;
    if (std::isnan(value)) {
        // glibc prints the sign of a NaN; to_chars does the same, but spell it out.
        if (std::signbit(value)) *out++ = '-';
        std::memcpy(out, "nan", 3);
        return out + 3;
    }
    return std::to_chars(out, out + FixedTextCapacity, value, std::chars_format::fixed, 8).ptr;
}

}  // namespace kinecalc
