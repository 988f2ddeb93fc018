// Numbers in and out of field texts, with the C rules the program has always
// used, on texts of any length.
#pragma once

#include <string>
#include <string_view>

namespace kinecalc {

// Leading blanks, optional sign, digits with at most one point, optional
// exponent (only when digits follow the e); 0 when there is no such prefix.
// "inf", "nan" and hexadecimal texts read as 0.
double ReadFieldNumber(std::string_view text);

// printf("%.*f") of the value, sized to its content.
std::string FormatFixed(double value, int decimals);

// Scans up to `count` numbers as sscanf("%lf %lf ...") does (decimal forms
// only); returns how many were converted. An e without exponent digits is
// left unread, so it stops the scan as any other letter does.
int ScanNumbers(std::string_view text, double* values, int count);

}  // namespace kinecalc
