// Reading decimal numbers from text with the C library's rules but without
// its locale: the program may run under a locale whose decimal separator is a
// comma (the window toolkit switches to the user's locale), yet fields and
// part programs always use the point. Exact, and allocates nothing.
//
// One grammar for every reader: optional sign, digits with at most one point
// (at least one digit), an exponent only when digits follow the e and its
// sign. "inf", "nan" and hexadecimal forms are not numbers: a typed 0x10 must
// never become sixteen. A value beyond the double range reads as +-HUGE_VAL,
// one below it as a signed zero, as strtod gives them.
#pragma once

#include <string_view>

namespace kinecalc {

// The blanks that strtod and "%lf" skip: the C locale's isspace set.
inline bool IsScanBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads one number at the start of [p, end) as strtod reads it, without
// skipping blanks. Returns the end of the number, or nullptr when there is
// none (value untouched).
const char* ParseDecimal(const char* p, const char* end, double& value);

// sscanf(text, "%lf %lf ...") with `count` conversions over [p, end): blanks
// are skipped before each number; when commaSlashBlank is set, ',' and '/'
// count as blanks too. Returns how many numbers were converted.
int ScanDecimals(const char* p, const char* end, double* values, int count, bool commaSlashBlank = false);

// A field's number: strtod of the text (leading blanks skipped, the longest
// number prefix taken); 0 when there is none.
double ReadFieldNumber(std::string_view text);

// ScanDecimals over a text, blanks only.
int ScanNumbers(std::string_view text, double* values, int count);

}  // namespace kinecalc
