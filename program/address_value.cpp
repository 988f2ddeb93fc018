/*
 * Finds the value characters of an address word: memchr locates the letter's first occurrence, and
 * the span then runs over digits, blanks, signs and points up to any other character or the end,
 * so "G01 X5" gives "01 " for G.
 */
#include "program/address_value.h"

#include <cstring>
#include <string>

#include "program/read_status.h"

namespace kinecalc {

namespace {

bool IsValueChar(char c) { return (c >= '0' && c <= '9') || c == ' ' || c == '+' || c == '-' || c == '.'; }

}  // namespace

std::string_view AddressValueSpan(std::string_view text, char letter) {
    if (text.empty()) return {};
    const void* found = std::memchr(text.data(), static_cast<unsigned char>(letter), text.size());
    if (found == nullptr) return {};
    return AddressValueSpanAt(static_cast<const char*>(found), text.data() + text.size());
}

// The span starts just past the letter, so a letter at end - 1 gives an empty view.
std::string_view AddressValueSpanAt(const char* letter, const char* end) {
    const char* start = letter + 1;
    const char* stop = start;
    while (stop < end && IsValueChar(*stop)) ++stop;
    return {start, static_cast<std::size_t>(stop - start)};
}

int ExtractAddressValue(std::string_view text, char letter, std::string& value) {
    const std::string_view span = AddressValueSpan(text, letter);
    if (span.empty()) return 0;
    value.assign(span);
    return static_cast<int>(span.size());
}

}  // namespace kinecalc
