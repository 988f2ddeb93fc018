#include "machines/own_machine.h"

#include "engine/transforms.h"

namespace kinecalc {

OwnMachine::OwnMachine(OwnMachineDescription description) : description_(std::move(description)) {
    if (description_.scheme == SchemeGeneral) general_ = std::make_unique<GeneralMachine>(description_.general);
}

ForwardResult OwnMachine::Forward(const AxisAngles& angles) const {
    if (general_) {
        const Vec3 v = general_->Forward(angles.data());
        return {{v[0], v[1], v[2]}, angles};
    }
    // A built-in scheme: exactly the catalogue's transform of that scheme.
    double slots[AngleSlotCount] = {angles[0], angles[1], angles[2]};
    double vector[3] = {0, 0, 1};
    if (description_.scheme == SchemeSpherical)
        TransformSpherical(0, slots, vector);
    else
        TransformScheme(description_.scheme, 0, slots, vector);
    return {{vector[0], vector[1], vector[2]}, {slots[0], slots[1], slots[2]}};
}

InverseResult OwnMachine::Inverse(const ToolVector& vector) const {
    return InverseKeeping(vector, {0, 0, 0}).result;
}

OwnInverse OwnMachine::InverseKeeping(const ToolVector& given, const AxisAngles& keep) const {
    OwnInverse out;
    InverseResult& result = out.result;
    if (!general_) {
        double slots[AngleSlotCount] = {};
        double vector[3] = {given[0], given[1], given[2]};
        if (description_.scheme == SchemeSpherical)
            TransformSpherical(1, slots, vector);
        else
            TransformScheme(description_.scheme, 1, slots, vector);
        result.solvedVector = {vector[0], vector[1], vector[2]};
        result.count = BuiltInSolutionCount(description_.scheme);
        for (int n = 0; n < AngleSlotCount / 3; ++n) {
            MachineSolution& solution = result.solutions[n];
            solution.angles = {slots[3 * n], slots[3 * n + 1], slots[3 * n + 2]};
            solution.withinLimits = WithinLimits(solution.angles);
        }
        out.branches = result.count;
        return out;
    }
    const SlotSolutions s = general_->Inverse({given[0], given[1], given[2]}, keep.data());
    result.solvedVector = {s.reached[0], s.reached[1], s.reached[2]};
    result.count = s.count;
    for (int n = 0; n < s.count; ++n)
        result.solutions[n] = {{s.items[n].angles[0], s.items[n].angles[1], s.items[n].angles[2]},
                               s.items[n].withinLimits};
    out.branches = s.branches;
    out.freeSlot = s.pole ? s.freeSlot : -1;
    out.unreachable = s.unreachable;
    out.deviation = s.deviation;
    return out;
}

}  // namespace kinecalc
