// Own machines behind the one machine interface: a built-in scheme under the
// user's name and limits (the catalogue's transform, untouched), or a general
// machine of one or two rotary axes (scheme code SchemeGeneral).
#pragma once

#include <memory>
#include <string_view>

#include "engine/machine.h"
#include "engine/scheme_machine.h"
#include "machines/machine_description.h"

namespace kinecalc {

class OwnMachine : public Machine {
public:
    explicit OwnMachine(OwnMachineDescription description);

    const OwnMachineDescription& Description() const { return description_; }

    std::string_view Name() const override { return description_.name; }
    int Scheme() const override { return description_.scheme; }
    bool AxisPresent(int slot) const override { return description_.present[slot]; }
    std::string_view AxisName(int slot) const override { return description_.axisName[slot]; }
    AxisRange AxisLimit(int slot) const override { return description_.limit[slot]; }
    const CalculationSteps& Steps() const override { return steps_; }

    ForwardResult Forward(const AxisAngles& angles) const override;
    InverseResult Inverse(const ToolVector& vector) const override;
    InverseResult InverseKeeping(const ToolVector& vector, const AxisAngles& keep) const override;
    InverseResult InverseWithin(const ToolVector& vector, const AxisAngles& keep,
                                const AngleLimit& limit) const override;
    const MachineGeometry* Geometry() const override {
        return description_.geometry ? &*description_.geometry : nullptr;
    }

private:
    InverseResult GeneralInverse(const ToolVector& vector, const AxisAngles& keep) const;

    OwnMachineDescription description_;
    CalculationSteps steps_;
    std::unique_ptr<GeneralMachine> general_;  // scheme SchemeGeneral only
    std::unique_ptr<SchemeMachine> scheme_;    // a built-in scheme
};

}  // namespace kinecalc
