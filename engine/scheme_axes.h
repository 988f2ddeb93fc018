// The built-in schemes written as general machines: which rotary axes each
// scheme drives, on what, about which direction, in which angle slot, and
// the tool with every axis at 0. One table for everything that shows or
// checks a scheme in general form (the own-machine sketch, the README's
// table, the solver's tests); the built-in transforms do not read it.
#pragma once

#include "engine/rotary_solver.h"

namespace kinecalc {

struct SchemeAxis {
    int slot = 0;      // 0, 1, 2: the angle slot (A, B, C; Theta, Phi)
    RotaryAxis axis;   // mount and direction, unit length
};

struct SchemeGeneralAxes {
    int axisCount = 0;          // 0 for a code that is no scheme
    SchemeAxis axes[2];         // in the listed order: outer axis first
    Vec3 tool = {0, 0, 1};
};

// scheme 0..8 or SchemeSpherical; anything else has no axes.
SchemeGeneralAxes GeneralAxesOfScheme(int scheme);

}  // namespace kinecalc
