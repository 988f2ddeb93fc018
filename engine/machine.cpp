#include "machine.h"

#include <cmath>
#include <string>

#include "scheme_machine.h"
#include "tolerance.h"
#include "unit_vector.h"

namespace kinecalc {

namespace {

SchemeMachineData RowData(int index) {
    const MachineInfo& row = MachineTable[index];
    SchemeMachineData data;
    data.name = MachineName(index);
    data.scheme = row.SchemeType;
    for (int slot = 0; slot < 3; ++slot) {
        data.present[slot] = row.AxisPresent[slot] == 1;
        data.axisName[slot] = row.AxisName[slot];
        data.limit[slot] = row.AxisLimit[slot];
    }
    data.steps = CatalogueSteps(index);
    return data;
}

struct Catalogue {
    SchemeMachine rows[MachineCount] = {
        SchemeMachine(RowData(0)),  SchemeMachine(RowData(1)),  SchemeMachine(RowData(2)),
        SchemeMachine(RowData(3)),  SchemeMachine(RowData(4)),  SchemeMachine(RowData(5)),
        SchemeMachine(RowData(6)),  SchemeMachine(RowData(7)),  SchemeMachine(RowData(8)),
        SchemeMachine(RowData(9)),  SchemeMachine(RowData(10)), SchemeMachine(RowData(11)),
        SchemeMachine(RowData(12)), SchemeMachine(RowData(13)), SchemeMachine(RowData(14)),
        SchemeMachine(RowData(15)), SchemeMachine(RowData(16)), SchemeMachine(RowData(17)),
    };
};
static_assert(MachineCount == 18);

const Catalogue& BuiltIns() {
    static const Catalogue catalogue;
    return catalogue;
}

using Vec = std::array<double, 3>;

Vec Difference(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec Cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Length(const Vec& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// The line about which turning `slot` moves the tool, the other slot standing
// at `other`: the normal of the circle through three turned tool vectors.
// False where the tool lies on that line (no circle).
bool TurnAxis(const Machine& machine, int slot, int otherSlot, double other, Vec& axis) {
    AxisAngles pose = {0, 0, 0};
    pose[otherSlot] = other;
    Vec points[3];
    for (int n = 0; n < 3; ++n) {
        pose[slot] = 120.0 * n + 10.0;
        points[n] = machine.Forward(pose).vector;
    }
    const Vec normal = Cross(Difference(points[1], points[0]), Difference(points[2], points[1]));
    const double length = Length(normal);
    if (!(length > 1e-6)) return false;
    axis = {normal[0] / length, normal[1] / length, normal[2] / length};
    return true;
}

// Two poles alike closer than this (degrees) are one.
constexpr double kSamePole = 1e-3;
// A direction that Forward of its own inverse misses by more than this
// (degrees) is not reached: the machine corrects it into another one.
constexpr double kPoleReached = 1e-4;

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

InverseResult Machine::InverseWithin(const ToolVector& vector, const AxisAngles& keep, const AngleLimit& limit) const {
    InverseResult result = InverseKeeping(vector, keep);
    result.reachable = result.deviation <= limit.degrees;
    return result;
}

bool Machine::WithinLimits(const AxisAngles& angles) const {
    for (int slot = 0; slot < 3; ++slot) {
        if (!AxisPresent(slot)) continue;
        const AxisRange range = AxisLimit(slot);
        if (!WithinTravel(angles[slot], range.Min, range.Max)) return false;
    }
    return true;
}

int Machine::RotaryAxisCount() const {
    int count = 0;
    for (int slot = 0; slot < 3; ++slot) count += AxisPresent(slot) ? 1 : 0;
    return count;
}

// Only the outer axis of two has poles: its line stays where it is whatever
// the inner axis does, and with the tool along it, turning it moves nothing.
// An axis whose line moves with the other angle is the inner one; a machine
// of one axis has no pole (the tool never lies along its only axis).
MachinePoles Machine::Poles() const {
    MachinePoles poles;
    int slots[3], count = 0;
    for (int slot = 0; slot < 3; ++slot)
        if (AxisPresent(slot)) slots[count++] = slot;
    if (count != 2) return poles;
    for (int f = 0; f < 2; ++f) {
        const int freeSlot = slots[f], otherSlot = slots[1 - f];
        Vec first, second;
        if (!TurnAxis(*this, freeSlot, otherSlot, 37.0, first) || !TurnAxis(*this, freeSlot, otherSlot, 71.0, second))
            continue;
        if (Length(Cross(first, second)) > 1e-6) continue;  // the line moves: the inner axis
        for (const double sign : {1.0, -1.0}) {
            const Vec along = {sign * first[0], sign * first[1], sign * first[2]};
            const InverseResult inverse = Inverse(along);
            if (inverse.count == 0) continue;
            const Vec reached = Forward(inverse.solutions[0].angles).vector;
            if (!(AngleBetweenDegrees(along, reached) <= kPoleReached)) continue;
            bool known = false;
            for (int p = 0; p < poles.count; ++p)
                known = known || AngleBetweenDegrees(poles.items[p].direction, reached) <= kSamePole;
            if (!known && poles.count < static_cast<int>(poles.items.size()))
                poles.items[poles.count++] = {reached, freeSlot};
        }
    }
    return poles;
}

const Machine& BuiltInMachine(int index) { return BuiltIns().rows[index]; }

const Machine& SchemeCodeMachine(int schemeCode) {
    if (schemeCode < 0) return BuiltInMachine(0);
    for (int index = 0; index < MachineCount; ++index)
        if (MachineTable[index].SchemeType == schemeCode && schemeCode <= 8) return BuiltInMachine(index);
    return BuiltInMachine(MachineNoneIndex);
}

}  // namespace kinecalc
