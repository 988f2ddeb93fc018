// Small writers into a reserved stretch of the log buffer.
#pragma once

#include <cstring>
#include <string_view>

namespace kinecalc {

inline char* PutText(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// The line with every carriage return (a lone CR that is not part of a line
// end) turned into a blank, as annotated lines show it.
inline char* PutLineBlankingReturns(char* out, std::string_view line) {
    std::memcpy(out, line.data(), line.size());
    for (char* p = out; (p = static_cast<char*>(std::memchr(p, '\r', out + line.size() - p))) != nullptr;) {
        *p++ = ' ';
    }
    return out + line.size();
}

inline constexpr std::string_view kLogLineEnd = "\r\n";

}  // namespace kinecalc
