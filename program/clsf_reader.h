// A CLSF (APT cutter-location) file read statement by statement for the
// check: motions with their point, tool axis and type, the feed, MULTAX,
// units and the MSYS frame. No files: lines are tested as strings.
//
// - A line ending in '$' continues on the next one, the '$' dropped and
//   nothing put in its place (a number may be split: "0$" + ".752602"); the
//   statement's line is its first line. "$$" starts a comment.
// - GOTO/x,y,z keeps the last tool axis (at first (0, 0, 1)); GOTO/x,y,z,i,j,k
//   sets it. The vector is passed on as written: not normalised, a zero one
//   included. FROM and GOHOME are motions as well, at rapid.
// - RAPID makes the next motion rapid; FEDRAT sets the feed, and what follows
//   cuts at it.
// - MSYS: read as written unless the frame is Absolute, which takes the
//   points and vectors into the frame MSYS gives (origin and the X and Y
//   axes as written, Z = X x Y). An MSYS that turns the frame is counted in
//   Notes() either way.
// - UNITS/INCHES: points are read in inches and given in mm.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/machine.h"
#include "program/clsf_frame.h"
#include "program/read_notes.h"

namespace kinecalc {

struct ClsfMove {
    std::uint64_t line = 0;
    MoveType type = MoveType::Feed;
    double point[3] = {0, 0, 0};  // mm
    ToolVector vector = {0, 0, 1};
};

// One line read on its own, on any thread, as if it were a statement by
// itself: whether it continues on the next line and, for a motion, its
// leading numbers. What a statement inherits (a continuation, RAPID, the
// units, the frame, the kept tool axis) ClsfReader::Read adds in file order.
// The views point into the line's text.
struct ClsfScan {
    enum class Kind : std::uint8_t { Other, Goto, Rapid };  // Rapid: FROM, GOHOME
    std::string_view text;       // without trailing blanks
    bool continues = false;      // ends in a single '$'
    Kind kind = Kind::Other;
    int count = 0;               // numbers read; -1 after one beyond the double range
    std::string_view arguments;  // after the '/'
    std::string_view badNumber;  // the number beyond the range
    double numbers[6] = {};
};

class ClsfReader {
public:
    explicit ClsfReader(ClsfFrame frame = ClsfFrame::AsWritten) : frame_(frame) {}

    // One line of the file (without its line end); true when it completed a
    // motion statement, which Motion() then holds.
    bool Read(std::uint64_t line, std::string_view text);
    // Read in two steps: Scan on any thread, Read(line, scan) in file order.
    static void Scan(std::string_view text, ClsfScan& scan);
    bool Read(std::uint64_t line, const ClsfScan& scan);
    // The end of the file: a statement still waiting for its continuation is
    // read as it stands; true when it was a motion.
    bool Finish();

    const ClsfMove& Motion() const { return motion_; }
    double Feed() const { return feed_; }
    bool Multax() const { return multax_; }
    bool Inches() const { return inches_; }
    const ReadNotes& Notes() const { return notes_; }

private:
    bool Statement(std::uint64_t line, std::string_view text);
    bool Move(std::uint64_t line, std::string_view arguments, MoveType type);
    bool Move(std::uint64_t line, const ClsfScan& scan, MoveType type);
    void SetFrame(std::uint64_t line, std::string_view arguments);

    ClsfFrame frame_;
    ClsfMove motion_;
    ToolVector axis_ = {0, 0, 1};  // the last tool axis, as written
    double feed_ = 0;
    bool rapidNext_ = false;
    bool multax_ = false;
    bool inches_ = false;
    bool framed_ = false;           // an MSYS is applied (Absolute only)
    double origin_[3] = {0, 0, 0};
    double frameAxes_[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // X, Y, Z of the MSYS
    std::string joined_;            // a statement continued with '$'
    std::uint64_t joinedLine_ = 0;
    bool continued_ = false;
    ReadNotes notes_;
};

}  // namespace kinecalc
