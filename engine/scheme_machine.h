// A machine of a built-in scheme (0..8 or the spherical one): the catalogue
// rows, and an own machine that copies a scheme under its own name and
// limits. The kinematics are the catalogue's transforms, untouched; what a
// calculation does around them is the machine's CalculationSteps.
#pragma once

#include <string>

#include "machine.h"

namespace kinecalc {

struct SchemeMachineData {
    std::string name;  // UTF-8
    int scheme = SchemeNone;
    bool present[3] = {};
    std::string axisName[3] = {"A", "B", "C"};
    AxisRange limit[3] = {};
    CalculationSteps steps;
};

class SchemeMachine final : public Machine {
public:
    explicit SchemeMachine(SchemeMachineData data);

    std::string_view Name() const override { return data_.name; }
    int Scheme() const override { return data_.scheme; }
    bool AxisPresent(int slot) const override { return data_.present[slot]; }
    std::string_view AxisName(int slot) const override { return data_.axisName[slot]; }
    AxisRange AxisLimit(int slot) const override { return data_.limit[slot]; }
    const CalculationSteps& Steps() const override { return data_.steps; }

    ForwardResult Forward(const AxisAngles& angles) const override;
    InverseResult Inverse(const ToolVector& vector) const override;
    InverseResult InverseKeeping(const ToolVector& vector, const AxisAngles& keep) const override;
    InverseResult InverseWithin(const ToolVector& vector, const AxisAngles& keep,
                                const AngleLimit& limit) const override;

private:
    // WithinLimits without its virtual calls: Inverse runs once per line of
    // a recoding.
    bool InLimits(const AxisAngles& angles) const;
    void TurnSolutionsIntoTravel(InverseResult& result) const;
    // Inverse with keep's angle in the free slot at a pole.
    InverseResult InverseKeepingAngles(const ToolVector& vector, const AxisAngles& keep) const;

    SchemeMachineData data_;
};

}  // namespace kinecalc
