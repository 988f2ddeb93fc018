// Reading and writing numbers in log lines without the C locale: the program
// may run under a locale whose decimal separator is a comma (the window
// toolkit switches to the user's locale), yet part programs always use the
// point. Both directions are exact and allocate nothing.
#pragma once

#include <cstddef>

namespace kinecalc {

// The blanks that "%lf" skips: the C locale's isspace set.
inline bool IsScanBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads one decimal number at the start of [p, end) as strtod reads it, without
// skipping blanks: optional sign, digits with at most one point (at least one
// digit), an exponent only when digits follow the e. "inf", "nan" and
// hexadecimal forms are not numbers. A value beyond the double range reads as
// +-HUGE_VAL, one below it as a signed zero, as strtod gives them. Returns the
// end of the number, or nullptr when there is none (value untouched).
const char* ParseDecimal(const char* p, const char* end, double& value);

// sscanf(text, "%lf %lf ...") with `count` conversions over [p, end): blanks
// are skipped before each number; when commaSlashBlank is set, ',' and '/'
// count as blanks too. Returns how many numbers were converted.
int ScanDecimals(const char* p, const char* end, double* values, int count, bool commaSlashBlank = false);

// Room for "%.8f" of any double, sign and terminating NUL included.
inline constexpr std::size_t FixedTextCapacity = 330;

// Writes printf("%.8f", value) at out (no NUL); returns the end. Byte for byte
// what the C library prints in the "C" locale, NaN and infinities included.
char* FormatFixed8(char* out, double value);

}  // namespace kinecalc
