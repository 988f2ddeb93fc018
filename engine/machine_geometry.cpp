#include "engine/machine_geometry.h"

#include <cmath>

#include "engine/general_machine.h"

namespace kinecalc {

namespace {

Vec3 Plus(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec3 Minus(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// The carrier's turns on the point x: the axes of one mount, the last listed
// first, so that each inner turn happens about its line as given at zero.
Vec3 Carried(const MachineGeometry& g, AxisMount mount, const double* slotAngles, Vec3 x) {
    for (int n = g.rotaryCount - 1; n >= 0; --n) {
        const RotaryAxisGeometry& axis = g.rotary[n];
        if (axis.mount != mount) continue;
        x = TurnAboutLine(axis.direction, axis.point, DegreesToRadians(slotAngles[axis.slot]), x);
    }
    return x;
}

// The carrier's turns undone: the axes of one mount, the first listed first,
// each by minus its angle (the inverse of Carried).
Vec3 Uncarried(const MachineGeometry& g, AxisMount mount, const double* slotAngles, Vec3 x) {
    for (int n = 0; n < g.rotaryCount; ++n) {
        const RotaryAxisGeometry& axis = g.rotary[n];
        if (axis.mount != mount) continue;
        x = TurnAboutLine(axis.direction, axis.point, -DegreesToRadians(slotAngles[axis.slot]), x);
    }
    return x;
}

Vec3 GaugedTip(const MachineGeometry& g, double toolLength) {
    return {g.spindle[0] - toolLength * g.tool[0], g.spindle[1] - toolLength * g.tool[1],
            g.spindle[2] - toolLength * g.tool[2]};
}

}  // namespace

Vec3 TurnAboutLine(const Vec3& u, const Vec3& point, double radians, const Vec3& x) {
    // Rodrigues' rotation of x - point, split into the part along the axis
    // (kept exactly) and the part across it.
    const Vec3 r = Minus(x, point);
    const double along = u[0] * r[0] + u[1] * r[1] + u[2] * r[2];
    const Vec3 across = {r[0] - along * u[0], r[1] - along * u[1], r[2] - along * u[2]};
    const Vec3 turned = {u[1] * across[2] - u[2] * across[1], u[2] * across[0] - u[0] * across[2],
                         u[0] * across[1] - u[1] * across[0]};
    const double c = std::cos(radians), s = std::sin(radians);
    return Plus(point, {along * u[0] + across[0] * c + turned[0] * s, along * u[1] + across[1] * c + turned[1] * s,
                        along * u[2] + across[2] * c + turned[2] * s});
}

Vec3 LinearPosition(const MachineGeometry& g, const double* slotAngles, const Vec3& tip, double toolLength,
                    const Vec3& origin) {
    const Vec3 work = Carried(g, AxisMount::Table, slotAngles, Plus(origin, tip));
    return Minus(work, Carried(g, AxisMount::Head, slotAngles, GaugedTip(g, toolLength)));
}

Vec3 ProgramTip(const MachineGeometry& g, const double* slotAngles, const Vec3& position, double toolLength,
                const Vec3& origin) {
    // position + head's tool tip is the turned workpiece point origin + tip.
    const Vec3 work = Plus(position, Carried(g, AxisMount::Head, slotAngles, GaugedTip(g, toolLength)));
    return Minus(Uncarried(g, AxisMount::Table, slotAngles, work), origin);
}

}  // namespace kinecalc
