#include "scheme_machine.h"

#include <cmath>

#include "tolerance.h"
#include "transforms.h"
#include "unit_vector.h"

namespace kinecalc {

namespace {

// Whole-turn variants the schemes list differ by the degree factor's offset
// (a turn reads 360.0000062 degrees), far below this.
constexpr double kSameAngle = 1e-3;

bool IsTransformScheme(int scheme) { return scheme >= 0 && scheme <= 8; }

// The whole-turn variant of angle within [min, max] nearest the angle itself;
// the angle as it is when none lies within.
double TurnWithin(double angle, const AxisRange& range) {
    if (!std::isfinite(angle) || (angle >= range.Min && angle <= range.Max)) return angle;
    const double up = std::ceil((range.Min - angle) / 360.0);     // fewest turns up to reach min
    const double down = std::floor((range.Max - angle) / 360.0);  // fewest turns down to stay under max
    if (angle < range.Min) {
        const double candidate = angle + up * 360.0;
        return candidate <= range.Max ? candidate : angle;
    }
    const double candidate = angle + down * 360.0;
    return candidate >= range.Min ? candidate : angle;
}

}  // namespace

SchemeMachine::SchemeMachine(SchemeMachineData data) : data_(std::move(data)) {}

ForwardResult SchemeMachine::Forward(const AxisAngles& angles) const {
    double slots[AngleSlotCount] = {angles[0], angles[1], angles[2]};
    double vector[3] = {0, 0, 1};
    if (IsTransformScheme(data_.scheme))
        TransformScheme(data_.scheme, 0, slots, vector);
    else if (data_.scheme == SchemeSpherical)
        TransformSpherical(0, slots, vector);
    return {{vector[0], vector[1], vector[2]}, {slots[0], slots[1], slots[2]}};
}

InverseResult SchemeMachine::Inverse(const ToolVector& given) const {
    InverseResult result;
    double slots[AngleSlotCount] = {};
    double vector[3] = {given[0], given[1], given[2]};
    if (IsTransformScheme(data_.scheme))
        TransformScheme(data_.scheme, 1, slots, vector);
    else if (data_.scheme == SchemeSpherical)
        TransformSpherical(1, slots, vector);
    result.solvedVector = {vector[0], vector[1], vector[2]};
    result.count = BuiltInSolutionCount(data_.scheme);
    result.branches = result.count;
    for (int n = 0; n < AngleSlotCount / 3; ++n) {
        MachineSolution& solution = result.solutions[n];
        solution.angles = {slots[3 * n], slots[3 * n + 1], slots[3 * n + 2]};
        solution.withinLimits = InLimits(solution.angles);
    }
    if (data_.steps.turnIntoTravel) TurnSolutionsIntoTravel(result);
    // Tool along the C axis: any C reaches it.
    if (data_.present[2] && ZeroEps(vector[0]) && ZeroEps(vector[1]) && !ZeroEps(vector[2])) result.freeSlot = 2;
    return result;
}

InverseResult SchemeMachine::InverseKeepingAngles(const ToolVector& given, const AxisAngles& keep) const {
    InverseResult result = Inverse(given);
    if (result.freeSlot >= 0 && !data_.steps.engineSlots) {
        for (int n = 0; n < result.count; ++n) {
            result.solutions[n].angles[result.freeSlot] = keep[result.freeSlot];
            result.solutions[n].withinLimits = InLimits(result.solutions[n].angles);
        }
    }
    return result;
}

InverseResult SchemeMachine::InverseKeeping(const ToolVector& given, const AxisAngles& keep) const {
    InverseResult result = InverseKeepingAngles(given, keep);
    if (result.count > 0) {
        const NormalisedVector asked = NormaliseVector(given[0], given[1], given[2]);
        const ToolVector reached = Forward(result.solutions[0].angles).vector;
        result.deviation = AngleBetweenDegrees(asked.vector, reached);
        result.reachable = !(result.deviation > ReachToleranceDegrees);
    }
    return result;
}

InverseResult SchemeMachine::InverseWithin(const ToolVector& given, const AxisAngles& keep,
                                           const AngleLimit& limit) const {
    InverseResult result = InverseKeepingAngles(given, keep);
    if (result.count > 0) {
        const NormalisedVector asked = NormaliseVector(given[0], given[1], given[2]);
        const ToolVector reached = Forward(result.solutions[0].angles).vector;
        result.reachable = AngleWithin(asked.vector, reached, limit, result.deviation);
    } else {
        result.reachable = 0 <= limit.degrees;  // the deviation stays 0
    }
    return result;
}

// A solution outside the travel takes the whole turn of each angle that
// brings it inside, unless that turn is already another solution: the
// schemes list some whole-turn variants (the angle and the angle - 360) as
// solutions of their own, and those stay as the variants they are.
void SchemeMachine::TurnSolutionsIntoTravel(InverseResult& result) const {
    for (int n = 0; n < result.count; ++n) {
        MachineSolution& solution = result.solutions[n];
        if (solution.withinLimits) continue;
        AxisAngles turned = solution.angles;
        for (int slot = 0; slot < 3; ++slot)
            if (data_.present[slot]) turned[slot] = TurnWithin(turned[slot], data_.limit[slot]);
        if (!InLimits(turned)) continue;
        bool listed = false;
        for (int m = 0; m < result.count && !listed; ++m) {
            if (m == n) continue;
            bool same = true;
            for (int slot = 0; slot < 3; ++slot)
                same = same && (!data_.present[slot] || std::fabs(result.solutions[m].angles[slot] - turned[slot]) < kSameAngle);
            listed = same;
        }
        if (listed) continue;
        solution.angles = turned;
        solution.withinLimits = true;
    }
}

bool SchemeMachine::InLimits(const AxisAngles& angles) const {
    for (int slot = 0; slot < 3; ++slot) {
        if (!data_.present[slot]) continue;
        if (!WithinTravel(angles[slot], data_.limit[slot].Min, data_.limit[slot].Max)) return false;
    }
    return true;
}

}  // namespace kinecalc
