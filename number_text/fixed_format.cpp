#include "number_text/fixed_format.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace kinecalc {

namespace {

#ifdef __SIZEOF_INT128__
__extension__ typedef unsigned __int128 UInt128;  // a compiler extension, hence the marker

// Two decimal digits at once, for the eight decimals of every number.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// "%.8f" of a finite value below 9e10 in magnitude, exactly as printf rounds
// it: the value is m * 2^-s with integers m and s, so value * 10^8 is the
// exact fraction m * 10^8 / 2^s in 128-bit integers, rounded half to even.
bool TryShortFixed8(double value, char*& out) {
    if (!(std::fabs(value) < 9e10)) return false;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int biasedExponent = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    if (biasedExponent != 0) mantissa |= std::uint64_t{1} << 52;
    const int shift = 1075 - (biasedExponent != 0 ? biasedExponent : 1);  // at least 16 below 9e10
    std::uint64_t scaled = 0;                                              // round(|value| * 10^8)
    if (mantissa != 0 && shift < 64) {
        // Every value from 2^-11 up (a log's angles, vectors and points): the
        // same fraction in 64-bit halves, as the product's high half is below
        // 2^16 and the shift at least 16.
        const UInt128 product = static_cast<UInt128>(mantissa) * 100000000u;
        const auto low = static_cast<std::uint64_t>(product);
        const auto high = static_cast<std::uint64_t>(product >> 64);
        std::uint64_t quotient = (high << (64 - shift)) | (low >> shift);
        const std::uint64_t remainder = low & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        if (remainder > half || (remainder == half && (quotient & 1) != 0)) ++quotient;
        scaled = quotient;
    } else if (mantissa != 0 && shift <= 120) {
        const UInt128 product = static_cast<UInt128>(mantissa) * 100000000u;
        UInt128 quotient = product >> shift;
        const UInt128 remainder = product - (quotient << shift);
        const UInt128 half = static_cast<UInt128>(1) << (shift - 1);
        if (remainder > half || (remainder == half && (quotient & 1) != 0)) ++quotient;
        scaled = static_cast<std::uint64_t>(quotient);
    }
    if ((bits >> 63) != 0) *out++ = '-';
    // The whole part, then the point and the eight decimals as four digit
    // pairs of a 32-bit number: a fixed count, without a loop to mispredict.
    const std::uint64_t whole = scaled / 100000000u;
    const auto decimals = static_cast<std::uint32_t>(scaled - whole * 100000000u);
    if (whole < 10) {
        *out++ = static_cast<char>('0' + whole);
    } else if (whole < 100) {
        std::memcpy(out, kDigitPairs + 2 * whole, 2);
        out += 2;
    } else if (whole < 1000) {  // most angles
        *out = static_cast<char>('0' + whole / 100);
        std::memcpy(out + 1, kDigitPairs + 2 * (whole % 100), 2);
        out += 3;
    } else {
        char digits[24];
        char* first = digits + sizeof digits;
        std::uint64_t rest = whole;
        while (rest >= 100) {
            first -= 2;
            std::memcpy(first, kDigitPairs + 2 * (rest % 100), 2);
            rest /= 100;
        }
        if (rest >= 10) {
            first -= 2;
            std::memcpy(first, kDigitPairs + 2 * rest, 2);
        } else {
            *--first = static_cast<char>('0' + rest);
        }
        const std::size_t count = static_cast<std::size_t>(digits + sizeof digits - first);
        std::memcpy(out, first, count);
        out += count;
    }
    *out++ = '.';
    const std::uint32_t high = decimals / 10000u, low = decimals % 10000u;
    std::memcpy(out, kDigitPairs + 2 * (high / 100u), 2);
    std::memcpy(out + 2, kDigitPairs + 2 * (high % 100u), 2);
    std::memcpy(out + 4, kDigitPairs + 2 * (low / 100u), 2);
    std::memcpy(out + 6, kDigitPairs + 2 * (low % 100u), 2);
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

}  // namespace kinecalc
