// The facts of a machine the check derives once: which slots are present
// with what names and travel, how much each axis's travel weighs in the
// solution choice, and the tool directions at which one rotary angle is free
// (the poles). Every machine of the engine's interface comes in as it is.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/machine.h"
#include "engine/machine_geometry.h"
#include "engine/unit_vector.h"

namespace kinecalc::check {

inline constexpr int AxisSlots = 3;

using Pose = AxisAngles;    // degrees, slots A, B, C (or Theta, Phi, r)
using Vector = ToolVector;  // i, j, k

// An axis as the check's results show it: kept with the result, which
// outlives the check and may outlive the machine.
struct AxisFacts {
    bool present = false;
    std::string name;
    double min = 0;
    double max = 0;
    bool limited = true;  // a linear axis may come without travel limits
};

// Travel of the first present axis weighs this much more than the others:
// it is the axis that carries the other one (or sits on the heavier side of
// the chain on every catalogue machine), so its moves cost most.
inline constexpr double FirstAxisWeight = 2.0;

struct Pole {
    Vector direction;
    int freeSlot;  // the axis whose angle does not change the tool vector there
};

struct CheckModel {
    // The machine must outlive the model.
    explicit CheckModel(const Machine& machine);

    const Machine& machine;
    std::array<AxisFacts, AxisSlots> axes;
    int presentSlots[AxisSlots] = {};
    int presentCount = 0;
    double weight[AxisSlots] = {};
    std::vector<Pole> poles;
    // The machine's geometry (nullptr for a machine without one): then the
    // check also follows the linear axes X, Y, Z and the feeds.
    const MachineGeometry* geometry = nullptr;
    std::array<AxisFacts, 3> linear;  // X, Y, Z as the geometry gives them

    bool InLimits(int slot, double value) const;
    Vector Forward(const Pose& pose) const { return machine.Forward(pose).vector; }
};

using kinecalc::AngleBetweenDegrees;

// The vector scaled to unit length without overflow; (0, 0, 1) for a zero
// vector, as the machines solve it.
Vector UnitVector(const Vector& v);

// A tool vector shorter than this has no direction to point along. CAM
// systems write unit vectors rounded at the sixth to tenth decimal, so a
// real tool axis is 1 long within about 1e-6; one a thousand times shorter
// is a zero vector written with noise. At that length a sixth-decimal
// rounding already turns the direction by 0.03 degrees, and at 1e-4 by
// 0.3 degrees, past what the check calls reached: no angle taken from it
// could be trusted.
inline constexpr double DegenerateLength = 1e-3;

bool IsDegenerateOtherwise(const Vector& v);

// Zero, too short for a direction, or not a number. Every vector a CAM
// system writes passes the first test, inline where the motions are read.
inline bool IsDegenerate(const Vector& v) {
    const double squared = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    if (squared >= DegenerateLength * DegenerateLength && squared <= 1e300) return false;
    return IsDegenerateOtherwise(v);
}

}  // namespace kinecalc::check
