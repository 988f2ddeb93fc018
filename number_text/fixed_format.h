// Writing numbers with printf's fixed formats, always with the point.
#pragma once

#include <cstddef>
#include <string>

namespace kinecalc {

// Room for "%.8f" of any double, sign and terminating NUL included.
inline constexpr std::size_t FixedTextCapacity = 330;

// Writes printf("%.8f", value) at out (no NUL); returns the end. Byte for byte
// what the C library prints in the "C" locale, NaN and infinities included.
// Allocates nothing: the recoders call it for every number of a log.
char* FormatFixed8(char* out, double value);

// printf("%.*f") of the value, sized to its content, with a point whatever
// the process locale says.
std::string FormatFixed(double value, int decimals);

}  // namespace kinecalc
