/*
 * Derives once, from a machine of the engine's interface, what the check reads of it again and
 * again: the axis facts of each slot, the present slots in order with their weights, the poles,
 * and, where the machine has a geometry, its linear axes X, Y, Z. UnitVector and
 * IsDegenerateOtherwise are the slow paths of the vector handling the header declares.
 */
#include "check/check_model.h"

#include <algorithm>
#include <cmath>

#include "engine/tolerance.h"

namespace kinecalc::check {

CheckModel::CheckModel(const Machine& machineIn) : machine(machineIn) {
    for (int slot = 0; slot < AxisSlots; ++slot) {
        axes[slot] = {machine.AxisPresent(slot), std::string(machine.AxisName(slot)), machine.AxisLimit(slot).Min,
                      machine.AxisLimit(slot).Max};
        if (!axes[slot].present) continue;
        // The first present slot found, not slot 0, takes FirstAxisWeight: with slot 0 absent,
        // slot 1 weighs 2.0 and slot 2 weighs 1.0.
        weight[slot] = presentCount == 0 ? FirstAxisWeight : 1.0;
        // presentSlots lists the present slots in ascending order, and presentCount ends between 0
        // and 3.
        presentSlots[presentCount++] = slot;
    }
    const MachinePoles found = machine.Poles();
    for (int p = 0; p < found.count; ++p) poles.push_back({found.items[p].direction, found.items[p].freeSlot});
    geometry = machine.Geometry();
    if (geometry == nullptr) return;
    static const char* const names[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        const LinearAxisGeometry& axis = geometry->linear[i];
        linear[i].present = true;
        linear[i].name = names[i];
        // A linear axis counts as limited only when both ends are given; otherwise min and max
        // keep their defaults of 0.
        linear[i].limited = axis.min.has_value() && axis.max.has_value();
        if (linear[i].limited) {
            linear[i].min = *axis.min;
            linear[i].max = *axis.max;
        }
    }
}

bool CheckModel::InLimits(int slot, double value) const {
    const AxisFacts& axis = axes[slot];
    return WithinTravel(value, axis.min, axis.max);
}

Vector UnitVector(const Vector& v) {
    // Dividing by the largest magnitude first keeps the squares in range: (1e200, 0, 0) would
    // square to infinity, and (1e-200, 0, 0) to 0.
    const double largest = std::max({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])});
    if (!(largest > 0) || !std::isfinite(largest)) return {0, 0, 1};
    const Vector scaled = {v[0] / largest, v[1] / largest, v[2] / largest};
    const double length = std::sqrt(scaled[0] * scaled[0] + scaled[1] * scaled[1] + scaled[2] * scaled[2]);
    return {scaled[0] / length, scaled[1] / length, scaled[2] / length};
}

// The vectors the short test in IsDegenerate leaves: tiny, huge or not numbers.
bool IsDegenerateOtherwise(const Vector& v) {
    // One infinite or not-a-number component makes the vector degenerate, whatever the others are.
    if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2])) return true;
    const double largest = std::max({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])});
    // Scaled first: the squares of a tiny vector underflow.
    if (!(largest >= DegenerateLength / 2)) return true;
    const Vector scaled = {v[0] / largest, v[1] / largest, v[2] / largest};
    // The length is rebuilt as largest times the scaled norm, which lies in [1, sqrt 3]: (3e-4,
    // 4e-4, 0) scales to (0.75, 1, 0), norm 1.25, length 5e-4, so it is degenerate.
    return largest * std::sqrt(scaled[0] * scaled[0] + scaled[1] * scaled[1] + scaled[2] * scaled[2]) <
           DegenerateLength;
}

}  // namespace kinecalc::check
