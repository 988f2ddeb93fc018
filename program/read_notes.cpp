#include "program/read_notes.h"

#include <algorithm>

namespace kinecalc {

void ReadNotes::Add(ReadNoteKind kind, std::uint64_t line, std::string_view sample) {
    ReadNote& note = notes_[static_cast<int>(kind)];
    if (note.count++ == 0) {
        note.kind = kind;
        note.firstLine = line;
        note.sample = ShortLiteral(sample);
    }
}

std::vector<ReadNote> ReadNotes::InLineOrder() const {
    std::vector<ReadNote> came;
    for (const ReadNote& note : notes_)
        if (note.count != 0) came.push_back(note);
    std::stable_sort(came.begin(), came.end(),
                     [](const ReadNote& a, const ReadNote& b) { return a.firstLine < b.firstLine; });
    return came;
}

std::string ShortLiteral(std::string_view text) {
    constexpr std::size_t kShown = 20;
    std::string shown;
    for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
        const char c = text[i];
        // Findings go into JSON and a window: a stray byte of another
        // encoding must not make the whole report invalid UTF-8.
        shown.push_back(c >= 0x20 && c < 0x7f ? c : '?');
    }
    if (text.size() > kShown) shown += "\xE2\x80\xA6";  // …
    return shown;
}

}  // namespace kinecalc
