// The value characters of an address word (G, A, B, C) of an NC block.
#pragma once

#include <string>
#include <string_view>

namespace kinecalc {

// The digits, blanks, '+', '-' and '.' directly after the first occurrence of
// letter in text (exact case); empty when that occurrence has none.
std::string_view AddressValueSpan(std::string_view text, char letter);

// The same for a letter already found at `letter` (a position before end).
std::string_view AddressValueSpanAt(const char* letter, const char* end);

// Count of the characters (digits, blanks, + - .) directly after the first
// occurrence of letter in text, copied into value; 0 when there are none
// (value untouched).
int ExtractAddressValue(std::string_view text, char letter, std::string& value);

}  // namespace kinecalc
