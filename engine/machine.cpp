#include "machine.h"

#include <string>

#include "transforms.h"

namespace kinecalc {

namespace {

// A catalogue row: names and limits from MachineTable, the kinematics from
// the engine routine its scheme code selects.
class CatalogueMachine final : public Machine {
public:
    CatalogueMachine() = default;
    explicit CatalogueMachine(int index) : row_(&MachineTable[index]), name_(MachineName(index)) {}

    std::string_view Name() const override { return name_; }
    int Scheme() const override { return row_->SchemeType; }
    bool AxisPresent(int slot) const override { return row_->AxisPresent[slot] == 1; }
    std::string_view AxisName(int slot) const override { return row_->AxisName[slot]; }
    AxisRange AxisLimit(int slot) const override { return row_->AxisLimit[slot]; }

    ForwardResult Forward(const AxisAngles& angles) const override {
        double slots[AngleSlotCount] = {angles[0], angles[1], angles[2]};
        double vector[3] = {0, 0, 1};
        if (IsScheme())
            TransformScheme(row_->SchemeType, 0, slots, vector);
        else if (row_->SchemeType == SchemeSpherical)
            TransformSpherical(0, slots, vector);
        return {{vector[0], vector[1], vector[2]}, {slots[0], slots[1], slots[2]}};
    }

    InverseResult Inverse(const ToolVector& given) const override {
        InverseResult result;
        double slots[AngleSlotCount] = {};
        double vector[3] = {given[0], given[1], given[2]};
        if (IsScheme())
            TransformScheme(row_->SchemeType, 1, slots, vector);
        else if (row_->SchemeType == SchemeSpherical)
            TransformSpherical(1, slots, vector);
        result.solvedVector = {vector[0], vector[1], vector[2]};
        result.count = BuiltInSolutionCount(row_->SchemeType);
        for (int n = 0; n < AngleSlotCount / 3; ++n) {
            MachineSolution& solution = result.solutions[n];
            solution.angles = {slots[3 * n], slots[3 * n + 1], slots[3 * n + 2]};
            solution.withinLimits = WithinLimits(solution.angles);
        }
        return result;
    }

private:
    bool IsScheme() const { return row_->SchemeType >= 0 && row_->SchemeType <= 8; }

    const MachineInfo* row_ = nullptr;
    std::string name_;
};

struct Catalogue {
    CatalogueMachine rows[MachineCount];
    Catalogue() {
        for (int index = 0; index < MachineCount; ++index) rows[index] = CatalogueMachine(index);
    }
};

const Catalogue& BuiltIns() {
    static const Catalogue catalogue;
    return catalogue;
}

}  // namespace

int BuiltInSolutionCount(int schemeType) {
    switch (schemeType) {
    case 0:
    case 3:
    case 5:
    case 7:
    case 6:
    case 8:
        return 2;
    case 1:
    case 2:
        return 4;
    case 4:
    case SchemeSpherical:
        return 1;
    default:
        return 0;
    }
}

bool Machine::WithinLimits(const AxisAngles& angles) const {
    for (int slot = 0; slot < 3; ++slot) {
        if (!AxisPresent(slot)) continue;
        const AxisRange range = AxisLimit(slot);
        if (angles[slot] < range.Min || angles[slot] > range.Max) return false;
    }
    return true;
}

const Machine& BuiltInMachine(int index) { return BuiltIns().rows[index]; }

const Machine& SchemeCodeMachine(int schemeCode) {
    if (schemeCode < 0) return BuiltInMachine(0);
    for (int index = 0; index < MachineCount; ++index)
        if (MachineTable[index].SchemeType == schemeCode && schemeCode <= 8) return BuiltInMachine(index);
    return BuiltInMachine(MachineNoneIndex);
}

}  // namespace kinecalc
