// The facts of a machine the check derives once: which slots are present,
// how much each axis's travel weighs in the solution choice, and the tool
// directions at which one rotary angle is free (the poles).
#pragma once

#include <vector>

#include "check/check_kinematics.h"
#include "engine/unit_vector.h"

namespace kinecalc::check {

// Travel of the first present axis weighs this much more than the others:
// it is the axis that carries the other one (or sits on the heavier side of
// the chain on every catalogue machine), so its moves cost most.
inline constexpr double FirstAxisWeight = 2.0;

struct Pole {
    Vector direction;
    int freeSlot;  // the axis whose angle does not change the tool vector there
};

struct CheckModel {
    explicit CheckModel(const CheckKinematics& machine);

    const CheckKinematics& machine;
    int presentSlots[AxisSlots] = {};
    int presentCount = 0;
    double weight[AxisSlots] = {};
    std::vector<Pole> poles;

    bool InLimits(int slot, double value) const;
};

using kinecalc::AngleBetweenDegrees;

// The vector scaled to unit length without overflow; (0, 0, 1) for a zero
// vector, as the machines solve it.
Vector UnitVector(const Vector& v);

}  // namespace kinecalc::check
