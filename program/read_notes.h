// What a reader could not take from a file as it is written, kept once per
// kind with how often it came and where it came first: the check turns each
// kind into one finding instead of one per line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kinecalc {

// The motion a program asks for: at rapid (G0, RAPID) or positioning, or
// cutting at feed.
enum class MoveType : std::uint8_t { Feed, Rapid };

enum class ReadNoteKind : std::uint8_t {
    Number,       // a number beyond the range of a double; the previous value stays
    Frame,        // a CLSF MSYS that turns the file's frame
    Expression,   // [1+2], X=..., IX+5
    Variable,     // #1, _X_HOME, R1=5
    Definition,   // DEF REAL ...
    TiltedPlane,  // G68, G68.2, G53.1, CYCLE800, PLANE, AROT, TRANS, ...
    Subprogram,   // M98, CALL, o-word loops and jumps
};
inline constexpr int ReadNoteKindCount = 7;

// Not understood: the kinds the reader cannot follow, as opposed to a
// number it could not take or a frame it reports.
inline bool IsUnsupported(ReadNoteKind kind) { return kind >= ReadNoteKind::Expression; }

struct ReadNote {
    ReadNoteKind kind = ReadNoteKind::Number;
    std::uint64_t firstLine = 0;
    std::uint64_t count = 0;  // lines (statements) where it came
    std::string sample;       // what stood at the first line, shortened
};

class ReadNotes {
public:
    // One more line holding this kind; the sample is kept from the first.
    void Add(ReadNoteKind kind, std::uint64_t line, std::string_view sample);
    std::uint64_t Count(ReadNoteKind kind) const { return notes_[static_cast<int>(kind)].count; }
    const ReadNote& Get(ReadNoteKind kind) const { return notes_[static_cast<int>(kind)]; }
    // The kinds that came, ordered by their first line.
    std::vector<ReadNote> InLineOrder() const;

private:
    std::array<ReadNote, ReadNoteKindCount> notes_;
};

// A piece of a file as a finding shows it: printable ASCII (other bytes
// become '?'), at most 20 characters, then "…" when it was longer.
std::string ShortLiteral(std::string_view text);

}  // namespace kinecalc
