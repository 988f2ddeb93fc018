// The catalogue rows as check machines: the engine's transforms, with the
// number of meaningful solutions each scheme writes into the angle slots.
#include "check/check_kinematics.h"

#include "engine/catalogue.h"
#include "engine/transforms.h"

namespace kinecalc::check {

namespace {

// Solutions the engine fills for each scheme code; the remaining slots are 0.
int SolutionCount(int scheme) {
    switch (scheme) {
    case SchemeSpherical:
    case 4:
        return 1;
    case 1:
    case 2:
        return 4;
    case SchemeNone:
        return 0;
    default:
        return 2;
    }
}

class CatalogueMachine final : public CheckKinematics {
public:
    CatalogueMachine(int row, const std::array<AxisFacts, AxisSlots>& axes)
        : row_(row), scheme_(MachineTable[row].SchemeType), axes_(axes) {}

    std::string Name() const override { return MachineName(row_); }
    const AxisFacts& Axis(int slot) const override { return axes_[slot]; }

    Vector Forward(const Pose& angles) const override {
        double slots[AngleSlotCount] = {angles[0], angles[1], angles[2]};
        double vector[3] = {0, 0, 1};
        if (scheme_ == SchemeSpherical)
            TransformSpherical(0, slots, vector);
        else
            TransformScheme(scheme_, 0, slots, vector);
        return {vector[0], vector[1], vector[2]};
    }

    int Inverse(const Vector& vector, Pose* solutions, Vector& solved) const override {
        double slots[AngleSlotCount] = {};
        double v[3] = {vector[0], vector[1], vector[2]};
        if (scheme_ == SchemeSpherical)
            TransformSpherical(1, slots, v);
        else
            TransformScheme(scheme_, 1, slots, v);
        solved = {v[0], v[1], v[2]};
        const int count = SolutionCount(scheme_);
        for (int n = 0; n < count; ++n) solutions[n] = {slots[3 * n], slots[3 * n + 1], slots[3 * n + 2]};
        return count;
    }

private:
    int row_;
    int scheme_;
    std::array<AxisFacts, AxisSlots> axes_;
};

std::array<AxisFacts, AxisSlots> CatalogueAxes(int row) {
    std::array<AxisFacts, AxisSlots> axes;
    const MachineInfo& info = MachineTable[row];
    for (int slot = 0; slot < AxisSlots; ++slot) {
        axes[slot].present = info.AxisPresent[slot] == 1;
        axes[slot].name = info.AxisName[slot];
        axes[slot].min = info.AxisLimit[slot].Min;
        axes[slot].max = info.AxisLimit[slot].Max;
    }
    return axes;
}

}  // namespace

std::unique_ptr<CheckKinematics> CatalogueKinematics(int row) {
    return std::make_unique<CatalogueMachine>(row, CatalogueAxes(row));
}

std::unique_ptr<CheckKinematics> CatalogueKinematics(int row, const std::array<AxisFacts, AxisSlots>& axes) {
    return std::make_unique<CatalogueMachine>(row, axes);
}

}  // namespace kinecalc::check
