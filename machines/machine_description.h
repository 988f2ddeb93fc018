// One own machine as its file describes it, after every check: either a
// built-in scheme with the user's name and travel limits, or a general
// machine of one or two rotary axes (scheme code SchemeGeneral).
#pragma once

#include <optional>
#include <string>

#include "engine/catalogue.h"
#include "engine/general_machine.h"
#include "engine/machine.h"
#include "engine/machine_geometry.h"

namespace kinecalc {

struct OwnMachineDescription {
    std::string name;        // UTF-8, unique ignoring case
    std::string file;        // where it was read from, for messages
    int scheme = SchemeGeneral;  // 0..8, SchemeSpherical or SchemeGeneral
    // Per slot (A, B, C; Theta, Phi for the spherical scheme), as a catalogue
    // row holds them; for a general machine derived from its rotary axes.
    bool present[3] = {};
    std::string axisName[3] = {"A", "B", "C"};
    AxisRange limit[3] = {};
    GeneralMachineDescription general;  // scheme SchemeGeneral only
    // Scheme SchemeGeneral only, when the file gives any of "spindle",
    // "origin", "linear" or a rotary axis's "point" or "max_speed".
    std::optional<MachineGeometry> geometry;
};

// The axis slots a built-in scheme type drives and their names, as the
// catalogue rows of that type show them.
struct SchemeAxes {
    bool present[3];
    const char* name[3];
};
SchemeAxes AxesOfScheme(int scheme);  // scheme 0..8 or SchemeSpherical

}  // namespace kinecalc
