// One line of a CLSF file as the recoder reads it: a motion statement with
// its point and tool vector, or nothing. No files: a line is tested as a
// string.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/machine.h"

namespace kinecalc {

struct ClsfMotion {
    std::array<double, 3> point;  // x, y, z
    ToolVector vector;            // i, j, k as written, not normalised
};

// The statement is the text after the first "GOTO/" of the line, else after
// the first "FROM/", else after the first "GOHOME/". Its first six numbers
// are read as sscanf("%lf") reads them, with ',' and '/' counting as blanks;
// a statement with fewer than six, one of whose six lies beyond the double
// range (1e400), or a line without such a word, is no motion.
std::optional<ClsfMotion> DecodeClsfMotion(std::string_view line);

}  // namespace kinecalc
