/*
 * Wraps a RotaryKinematics built from one or two described axes and translates between its radians
 * by axis and the caller's degrees by A/B/C slot. Inverse takes the solver's branches and moves
 * each to its whole turn nearest 0 within travel. It orders them so in-limit and smaller-move
 * branches come first, then appends every other in-limit variant one turn either side. A free
 * angle at a pole is neither shifted nor varied.
 */
#include "general_machine.h"

#include <cmath>
#include <numbers>

#include "tolerance.h"

namespace kinecalc {

namespace {

RotaryKinematics MakeKinematics(const GeneralMachineDescription& d) {
    RotaryAxis axes[2];
    // Axes past the second are not copied, while the solver is still given axisCount as stated.
    for (int n = 0; n < d.axisCount && n < 2; ++n) axes[n] = d.axes[n].axis;
    return RotaryKinematics(axes, d.axisCount, d.tool);
}

bool Within(double angle, const GeneralAxis& axis) { return WithinTravel(angle, axis.min, axis.max); }

// The whole-turn variant of angle nearest 0 within the axis's travel; false
// when no variant lies within it.
bool NearestWithin(double angle, const GeneralAxis& axis, double* out) {
    // Clamping 0 into the travel aims the search at the travel when 0 lies outside it. Example:
    // 370 on -360..360 gives target 0 and turns = round(-370/360) = -1. The candidates are -350,
    // 10 and 370; 370 is outside, and 10 is the smallest within.
    const double target = std::fmin(std::fmax(0.0, axis.min), axis.max);
    const double turns = std::round((target - angle) / 360.0);
    bool found = false;
    for (int k = -1; k <= 1; ++k) {
        const double candidate = angle + (turns + k) * 360.0;
        if (!Within(candidate, axis)) continue;
        // *out is written only by a candidate within travel, so on false the caller's value is
        // left as it was.
        if (!found || std::fabs(candidate) < std::fabs(*out)) *out = candidate;
        found = true;
    }
    return found;
}

}  // namespace

double DegreesToRadians(double degrees) { return degrees * (std::numbers::pi / 180.0); }
double RadiansToDegrees(double radians) { return radians * (180.0 / std::numbers::pi); }

GeneralMachine::GeneralMachine(const GeneralMachineDescription& description)
    : description_(description), kinematics_(MakeKinematics(description)) {}

Vec3 GeneralMachine::Forward(const double* slotAngles) const {
    // An absent second axis stays at 0 radians, and slots no described axis uses are never read.
    double radians[2] = {};
    for (int n = 0; n < description_.axisCount; ++n)
        radians[n] = DegreesToRadians(slotAngles[description_.axes[n].slot]);
    return kinematics_.Forward(radians);
}

SlotSolutions GeneralMachine::Inverse(const Vec3& vector, const double* keep) const {
    const int count = description_.axisCount;
    const GeneralAxis* axes = description_.axes;
    double keepRadians[2] = {};
    for (int n = 0; n < count; ++n) keepRadians[n] = DegreesToRadians(keep[axes[n].slot]);
    const RotaryKinematics::Inverse raw = kinematics_.Solve(vector, keepRadians);

    SlotSolutions out;
    out.pole = raw.pole;
    out.freeSlot = raw.pole ? axes[raw.freeAxis].slot : -1;
    out.unreachable = raw.unreachable;
    out.reached = raw.reached;
    out.deviation = RadiansToDegrees(raw.deviation);

    // Each branch's first entry: per axis the turn nearest 0 within the
    // travel, or the turn nearest 0 when none is within it. A free angle
    // stays exactly the kept value.
    double first[RotaryKinematics::MaxBranches][2] = {};
    bool within[RotaryKinematics::MaxBranches] = {};
    for (int b = 0; b < raw.branchCount; ++b) {
        within[b] = true;
        for (int n = 0; n < count; ++n) {
            // When no turn of an angle fits, first keeps the solver's angle in degrees and the
            // branch is marked out of limits.
            const double degrees = raw.pole && n == raw.freeAxis ? keep[axes[n].slot]
                                                                 : RadiansToDegrees(raw.angles[b][n]);
            first[b][n] = degrees;
            if (raw.pole && n == raw.freeAxis) {
                if (!Within(degrees, axes[n])) within[b] = false;
            } else if (!NearestWithin(degrees, axes[n], &first[b][n])) {
                within[b] = false;
            }
        }
    }
    auto add = [&](const double* angles, bool inside) {
        SlotSolution& s = out.items[out.count++];
        for (int n = 0; n < count; ++n) s.angles[axes[n].slot] = angles[n];
        s.withinLimits = inside;
    };
    // Of two branches alike in their limits, the one whose angles are nearer
    // 0 in sum comes first: the smaller moves from the home position.
    int order[RotaryKinematics::MaxBranches] = {0, 1};
    if (raw.branchCount == 2) {
        auto distance = [&](int b) { return std::fabs(first[b][0]) + (count > 1 ? std::fabs(first[b][1]) : 0.0); };
        // Bools compare as 0 and 1, so an in-limit branch 1 goes before an out-of-limit branch 0.
        // Example: branch 0 at A -30, C 170 (sum 200) and branch 1 at A 30, C -10 (sum 40), both
        // within: branch 1 goes first.
        if (within[1] > within[0] || (within[1] == within[0] && distance(1) < distance(0))) {
            order[0] = 1;
            order[1] = 0;
        }
    }
    for (int o = 0; o < raw.branchCount; ++o) add(first[order[o]], within[order[o]]);
    out.branches = raw.branchCount;
    for (int o = 0; o < raw.branchCount; ++o) {
        const int b = order[o];
        if (!within[b]) continue;
        // Each in-limit branch gets up to eight shifts, and with one axis only k0 varies. Any
        // shift of the free axis is rejected, so the list holds at most one first entry plus eight
        // variants per branch, which Capacity allows for.
        for (int k0 = -1; k0 <= 1; ++k0) {
            for (int k1 = -1; k1 <= 1; ++k1) {
                const int k[2] = {k0, count > 1 ? k1 : 0};
                if (count == 1 && k1 != 0) continue;
                if (k[0] == 0 && k[1] == 0) continue;
                double angles[2];
                bool inside = true;
                for (int n = 0; n < count; ++n) {
                    const bool free = raw.pole && n == raw.freeAxis;
                    if (free && k[n] != 0) inside = false;
                    angles[n] = first[b][n] + k[n] * 360.0;
                    if (!Within(angles[n], axes[n])) inside = false;
                }
                if (inside) add(angles, true);
            }
        }
    }
    return out;
}

}  // namespace kinecalc
