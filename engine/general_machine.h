// A machine described by its rotary axes rather than by a built-in scheme:
// degrees at the edges, travel limits, and every solution with its whole-turn
// variants. Angles are converted with pi/180 exactly: a described machine
// does not carry the built-in rows' degree factor.
#pragma once

#include <string>

#include "engine/rotary_solver.h"

namespace kinecalc {

struct GeneralAxis {
    int slot = 0;             // 0 = A, 1 = B, 2 = C: the angle slot it shows in
    RotaryAxis axis;
    double min = -360;        // degrees, min < max
    double max = 360;
};

struct GeneralMachineDescription {
    std::string name;
    Vec3 tool = {0, 0, 1};
    int axisCount = 0;        // 1 or 2
    GeneralAxis axes[2];      // in the listed order
};

struct SlotSolution {
    double angles[3] = {};    // degrees by slot; absent slots 0
    bool withinLimits = false;
};

// Every solution, in this order: each branch (a solution distinct modulo a
// turn) at its turn nearest 0 within the limits, those within the limits
// first; then the other whole-turn variants within the limits, at most one
// turn either side of a branch's first entry on each axis.
struct SlotSolutions {
    static constexpr int Capacity = RotaryKinematics::MaxBranches * 9;
    int count = 0;
    int branches = 0;         // items 0..branches-1 are the distinct solutions
    SlotSolution items[Capacity];
    bool pole = false;        // the free slot keeps the caller's angle
    int freeSlot = -1;
    bool unreachable = false; // `reached` was solved instead of the vector
    Vec3 reached = {0, 0, 1};
    double deviation = 0;     // degrees between the vector and `reached`
};

class GeneralMachine {
public:
    explicit GeneralMachine(const GeneralMachineDescription& description);

    const GeneralMachineDescription& Description() const { return description_; }
    const RotaryKinematics& Kinematics() const { return kinematics_; }

    // angles by slot, degrees.
    Vec3 Forward(const double* slotAngles) const;
    // keep: angles by slot (degrees) kept for a free angle at a pole.
    SlotSolutions Inverse(const Vec3& vector, const double* keep) const;

private:
    GeneralMachineDescription description_;
    RotaryKinematics kinematics_;
};

double DegreesToRadians(double degrees);
double RadiansToDegrees(double radians);

}  // namespace kinecalc
