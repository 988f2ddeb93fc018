/*
 * Puts a user's machine description behind the Machine interface. The constructor builds exactly
 * one engine: a SchemeMachine for a catalogue scheme, or a GeneralMachine when the scheme is
 * SchemeGeneral. Each solve then checks scheme_ to pick which engine answers. The description is
 * kept whole and answers the name, axis, limit and geometry queries directly.
 */
#include "machines/own_machine.h"

#include "engine/unit_vector.h"

namespace kinecalc {

namespace {

// Copies only the name, the scheme code and the three slots' presence, names and limits. The steps
// come from the scheme code, not from the description.
SchemeMachineData SchemeData(const OwnMachineDescription& d) {
    SchemeMachineData data;
    data.name = d.name;
    data.scheme = d.scheme;
    for (int slot = 0; slot < 3; ++slot) {
        data.present[slot] = d.present[slot];
        data.axisName[slot] = d.axisName[slot];
        data.limit[slot] = d.limit[slot];
    }
    data.steps = SchemeSteps(d.scheme);
    return data;
}

}  // namespace

OwnMachine::OwnMachine(OwnMachineDescription description) : description_(std::move(description)) {
    if (description_.scheme == SchemeGeneral) {
        general_ = std::make_unique<GeneralMachine>(description_.general);
        steps_ = GeneralSteps();
    } else {
        scheme_ = std::make_unique<SchemeMachine>(SchemeData(description_));
        steps_ = scheme_->Steps();
    }
}

ForwardResult OwnMachine::Forward(const AxisAngles& angles) const {
    if (scheme_) return scheme_->Forward(angles);
    const Vec3 v = general_->Forward(angles.data());
    // The general engine returns only the vector, so the given angles come back as the reached
    // ones.
    return {{v[0], v[1], v[2]}, angles};
}

InverseResult OwnMachine::Inverse(const ToolVector& vector) const {
    if (scheme_) return scheme_->Inverse(vector);
    // With no angles to keep, the general machine solves as if the kept angles were all zero.
    return InverseKeeping(vector, {0, 0, 0});
}

InverseResult OwnMachine::InverseKeeping(const ToolVector& given, const AxisAngles& keep) const {
    // Both answers are made in place: a named result beside the scheme's
    // return would be copied out whole, a kilobyte for every vector.
    return scheme_ ? scheme_->InverseKeeping(given, keep) : GeneralInverse(given, keep);
}

InverseResult OwnMachine::InverseWithin(const ToolVector& given, const AxisAngles& keep,
                                        const AngleLimit& limit) const {
    // The general machine has no limited solve of its own and uses the base class's.
    return scheme_ ? scheme_->InverseWithin(given, keep, limit) : Machine::InverseWithin(given, keep, limit);
}

InverseResult OwnMachine::GeneralInverse(const ToolVector& given, const AxisAngles& keep) const {
    InverseResult result;
    const SlotSolutions s = general_->Inverse({given[0], given[1], given[2]}, keep.data());
    result.solvedVector = {s.reached[0], s.reached[1], s.reached[2]};
    result.count = s.count;
    for (int n = 0; n < s.count; ++n)
        result.solutions[n] = {{s.items[n].angles[0], s.items[n].angles[1], s.items[n].angles[2]},
                               s.items[n].withinLimits};
    result.branches = s.branches;
    // A free slot is reported only at a pole; otherwise it is -1.
    result.freeSlot = s.pole ? s.freeSlot : -1;
    result.reachable = !s.unreachable;
    result.deviation = s.deviation;
    return result;
}

}  // namespace kinecalc
