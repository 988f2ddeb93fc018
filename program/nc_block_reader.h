// An NC program read block by block the way a controller follows it: the
// reader keeps the modal state (motion mode, G90/G91, G20/G21, feed mode,
// tool-centre-point control) and tells for each block whether it moves and
// where the axes stand after it. No files: a block is tested as a string.
//
// - Comments in parentheses and after ';' are skipped, and so is a quoted
//   string; words are read in upper or lower case, with blanks allowed
//   between the address and its number (X  16.339).
// - A block starting with '/' is read like any other: the block-delete
//   switch is off on a machine unless the operator sets it.
// - A block moves when it has a readable X, Y, Z, A, B or C word and is not
//   one whose axis words are no positions (G4, G10, G52, G92, tilted-plane
//   and frame blocks, a Heidenhain CC).
// - Until a program names its motion mode its motions are rapid: G0 is the
//   mode a controller starts in after power-on or reset.
// - What the reader cannot follow (expressions, variables, DEF, tilted-plane
//   and frame words, subprogram calls and loops) is counted in Notes(), once
//   per kind; an axis word it cannot read is not there, never a wrong value.
#pragma once

#include <cstdint>
#include <string_view>

#include "program/read_notes.h"

namespace kinecalc {

enum class NcMotionMode : std::uint8_t { Rapid, Linear, ArcClockwise, ArcCounterClockwise };
enum class FeedMode : std::uint8_t { PerMinute, InverseTime, PerRevolution };  // G94, G93, G95

// The words of a block, one bit each.
enum NcWord : std::uint16_t {
    NcWordN = 1 << 0, NcWordG = 1 << 1, NcWordM = 1 << 2,
    NcWordX = 1 << 3, NcWordY = 1 << 4, NcWordZ = 1 << 5,
    NcWordA = 1 << 6, NcWordB = 1 << 7, NcWordC = 1 << 8,
    NcWordI = 1 << 9, NcWordJ = 1 << 10, NcWordK = 1 << 11,
    NcWordF = 1 << 12, NcWordS = 1 << 13, NcWordT = 1 << 14,
};

inline constexpr int NcAxisCount = 6;  // X Y Z (mm) and A B C (degrees)

struct NcState {
    double axes[NcAxisCount] = {0, 0, 0, 0, 0, 0};  // absolute, after the last block
    NcMotionMode motionMode = NcMotionMode::Rapid;
    bool motionModeSet = false;  // false until the program names G0..G3
    bool cycle = false;          // a canned cycle (G73..G89) is on
    bool incremental = false;    // G91
    bool inch = false;           // G20 (G700): linear words are read as inches
    FeedMode feedMode = FeedMode::PerMinute;
    double feed = 0;             // mm/min in G94, as written in G93 and G95
    bool tcp = false;            // tool-centre-point control on (G43.4, M128, TRAORI, ...)
};

struct NcBlock {
    std::uint64_t line = 0;
    bool motion = false;
    MoveType type = MoveType::Rapid;
    std::uint16_t words = 0;          // NcWord bits of the words read
    double arc[3] = {0, 0, 0};        // I J K in mm, as the block wrote them
};

// One block's words read on their own, on any thread: what the block sets of
// the modal state (last word wins), its axis and arc words and what it could
// not take. Nothing here depends on the blocks before; NcBlockReader::Apply
// adds that in file order. The views point into the block's text.
struct NcBlockScan {
    enum Sets : std::uint8_t {
        SetsMotion = 1 << 0, SetsCycle = 1 << 1, SetsIncremental = 1 << 2,
        SetsInch = 1 << 3, SetsFeedMode = 1 << 4, SetsTcp = 1 << 5,
    };
    std::uint8_t sets = 0;
    NcMotionMode motionMode = NcMotionMode::Rapid;
    FeedMode feedMode = FeedMode::PerMinute;
    bool cycle = false;
    bool incremental = false;
    bool inch = false;
    bool tcp = false;
    bool hasFeed = false;
    bool noPositions = false;  // axis words that are offsets, angles or centres, not where to go
    bool rapidBlock = false;   // G28/G30 return, Heidenhain FMAX
    bool hasArc[3] = {};
    std::uint16_t words = 0;
    std::uint8_t noted = 0;    // ReadNoteKind bits
    double value[NcAxisCount] = {};
    double arc[3] = {};
    double feed = 0;
    std::string_view literal[NcAxisCount];
    std::string_view samples[ReadNoteKindCount];
};

class NcBlockReader {
public:
    // tcpOn: the program starts with tool-centre-point control on (a
    // controller that keeps it on across programs).
    explicit NcBlockReader(bool tcpOn = false) { state_.tcp = tcpOn; }

    // Reads one block (a line without its line end); the result is valid
    // until the next call, the axes after it are State().axes.
    const NcBlock& Read(std::uint64_t line, std::string_view text);

    // Read in two steps: Scan on any thread, Apply in file order.
    static void Scan(std::string_view text, NcBlockScan& scan);
    const NcBlock& Apply(std::uint64_t line, const NcBlockScan& scan);

    const NcState& State() const { return state_; }
    const ReadNotes& Notes() const { return notes_; }

private:
    NcState state_;
    NcBlock block_;
    ReadNotes notes_;
};

}  // namespace kinecalc
