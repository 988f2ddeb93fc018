// Own machines behind the one machine interface: a built-in scheme under the
// user's name and limits (the catalogue's transform, untouched), or a general
// machine of one or two rotary axes (scheme code SchemeGeneral).
#pragma once

#include <memory>
#include <string_view>

#include "engine/machine.h"
#include "machines/machine_description.h"

namespace kinecalc {

// What a general machine can say beyond the solutions: the angle it left
// free at a pole, and the direction it solved when the vector is out of reach.
struct OwnInverse {
    InverseResult result;
    int branches = 0;        // the first `branches` solutions are the distinct ones
    int freeSlot = -1;       // slot whose angle is free (kept), -1 when none
    bool unreachable = false;
    double deviation = 0;    // degrees between the vector and the solved one
};

class OwnMachine : public Machine {
public:
    explicit OwnMachine(OwnMachineDescription description);

    const OwnMachineDescription& Description() const { return description_; }

    std::string_view Name() const override { return description_.name; }
    int Scheme() const override { return description_.scheme; }
    bool AxisPresent(int slot) const override { return description_.present[slot]; }
    std::string_view AxisName(int slot) const override { return description_.axisName[slot]; }
    AxisRange AxisLimit(int slot) const override { return description_.limit[slot]; }

    ForwardResult Forward(const AxisAngles& angles) const override;
    InverseResult Inverse(const ToolVector& vector) const override;

    // Inverse with the angles to keep for a free angle (the previous pose of
    // a program; 0 in a single calculation).
    OwnInverse InverseKeeping(const ToolVector& vector, const AxisAngles& keep) const;

private:
    OwnMachineDescription description_;
    std::unique_ptr<GeneralMachine> general_;  // scheme SchemeGeneral only
};

}  // namespace kinecalc
