// The engine's machines as check machines.
#include "check/check_kinematics.h"

namespace kinecalc::check {

namespace {

// Adapts an engine Machine to CheckKinematics, keeping only a reference to the machine, so the
// machine must outlive it, and its own copy of the axis facts, which may differ from the machine's
// limits.
class EngineMachine final : public CheckKinematics {
public:
    EngineMachine(const Machine& machine, const std::array<AxisFacts, AxisSlots>& axes)
        : machine_(machine), axes_(axes) {}

    std::string Name() const override { return std::string(machine_.Name()); }
    // Slot must lie in 0..AxisSlots-1; the array index is not checked.
    const AxisFacts& Axis(int slot) const override { return axes_[slot]; }

    Vector Forward(const Pose& angles) const override { return machine_.Forward(angles).vector; }

    // Copies result.count poses into solutions, which must have room for them, and returns that
    // count; solved is set even when the count is 0.
    int Inverse(const Vector& vector, Pose* solutions, Vector& solved) const override {
        const InverseResult result = machine_.Inverse(vector);
        solved = result.solvedVector;
        for (int n = 0; n < result.count; ++n) solutions[n] = result.solutions[n].angles;
        return result.count;
    }

    MachinePoles Poles() const override { return machine_.Poles(); }

private:
    const Machine& machine_;
    std::array<AxisFacts, AxisSlots> axes_;
};

// Reads presence, name and limits of each slot from the machine, copying the name into a
// std::string.
std::array<AxisFacts, AxisSlots> AxesOf(const Machine& machine) {
    std::array<AxisFacts, AxisSlots> axes;
    for (int slot = 0; slot < AxisSlots; ++slot) {
        axes[slot].present = machine.AxisPresent(slot);
        axes[slot].name = std::string(machine.AxisName(slot));
        axes[slot].min = machine.AxisLimit(slot).Min;
        axes[slot].max = machine.AxisLimit(slot).Max;
    }
    return axes;
}

}  // namespace

std::unique_ptr<CheckKinematics> MachineKinematics(const Machine& machine) {
    return std::make_unique<EngineMachine>(machine, AxesOf(machine));
}

// Lets the caller pass axis facts of its own, for instance other limits, in place of those read
// from the machine.
std::unique_ptr<CheckKinematics> MachineKinematics(const Machine& machine,
                                                   const std::array<AxisFacts, AxisSlots>& axes) {
    return std::make_unique<EngineMachine>(machine, axes);
}

// A catalogue row goes through the same adapter as any machine, with the axis facts read from its
// built-in machine.
std::unique_ptr<CheckKinematics> CatalogueKinematics(int row) { return MachineKinematics(BuiltInMachine(row)); }

std::unique_ptr<CheckKinematics> CatalogueKinematics(int row, const std::array<AxisFacts, AxisSlots>& axes) {
    return MachineKinematics(BuiltInMachine(row), axes);
}

}  // namespace kinecalc::check
