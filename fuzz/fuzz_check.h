// What every fuzz target checks besides "no crash": a broken property ends
// the run with a message, so libFuzzer keeps the input that broke it.
#pragma once

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace kinecalc::fuzz {

[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "\nproperty broken: %s\n", what.c_str());
    std::abort();
}

inline void Require(bool holds, const std::string& what) {
    if (!holds) Fail(what);
}

// Shows a text with its control bytes escaped, for the failure message.
inline std::string Shown(std::string_view text) {
    std::string shown = "\"";
    for (const char c : text.substr(0, 400)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '"' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    if (text.size() > 400) shown += "...";
    return shown + "\"";
}

// "nan" or "inf" in any case: what a non-finite double prints as. Only for
// texts the program made itself; a source line may hold these letters.
inline bool HoldsNonFinite(std::string_view text) {
    for (std::size_t at = 0; at + 3 <= text.size(); ++at) {
        const auto lower = [&](std::size_t n) { return static_cast<char>(text[at + n] | 0x20); };
        if ((lower(0) == 'n' && lower(1) == 'a' && lower(2) == 'n') ||
            (lower(0) == 'i' && lower(1) == 'n' && lower(2) == 'f'))
            return true;
    }
    return false;
}

inline void RequireFinite(std::string_view text, std::string_view where) {
    Require(!HoldsNonFinite(text), std::string(where) + " holds a non-finite number: " + Shown(text));
}

// A "%.Nf" text: optional minus, digits, a point and exactly `decimals` digits.
inline bool IsFixedText(std::string_view text, int decimals) {
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') ++at;
    const std::size_t whole = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    if (at == whole || at >= text.size() || text[at] != '.') return false;
    ++at;
    const std::size_t fraction = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    return at == text.size() && at - fraction == static_cast<std::size_t>(decimals);
}

inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline bool IsCBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// strtod's reading of the number that starts exactly at text (no blanks
// skipped), kept to the decimal forms this program reads: hexadecimal
// numbers, "inf" and "nan" are not numbers, so of "0x1p3" only the "0" is.
// Returns the end of the number, or nullptr when there is none. text must be
// NUL-terminated, as strtod needs.
inline const char* ReferenceDecimal(const char* text, double& value, bool& outOfRange) {
    const char* body = text;
    if (*body == '+' || *body == '-') ++body;
    if (!(IsDigit(body[0]) || (body[0] == '.' && IsDigit(body[1])))) return nullptr;
    if (body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        value = *text == '-' ? -0.0 : 0.0;
        outOfRange = false;
        return body + 1;
    }
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text, &end);
    outOfRange = errno == ERANGE && std::isinf(value);
    return end;
}

}  // namespace kinecalc::fuzz
