// Small writers into a reserved stretch of the log buffer.
#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>

#include "batch/log_writer.h"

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

// Lines up to this length are written in one reservation; longer ones in
// pieces of it, so the writer's buffer never grows to hold a line and a long
// line is held once in memory (by the reader), not twice.
inline constexpr std::size_t kLogPieceSize = std::size_t{1} << 16;

// A long line through the writer, piece by piece, its lone carriage returns
// blanked.
inline void AppendLongLineBlankingReturns(LogWriter& out, std::string_view line) {
    while (!line.empty()) {
        const std::size_t piece = std::min(line.size(), kLogPieceSize);
        out.Advance(PutLineBlankingReturns(out.Reserve(piece), line.substr(0, piece)));
        line.remove_prefix(piece);
    }
}

}  // namespace kinecalc
