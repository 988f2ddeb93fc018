#include "check/check_model.h"

#include <algorithm>
#include <cmath>

#include "engine/tolerance.h"

namespace kinecalc::check {

namespace {

constexpr double kRadiansToDegrees = 57.295779513082320876798;
constexpr double kSameDirection = 1e-9;

bool SameVector(const Vector& a, const Vector& b) {
    return std::fabs(a[0] - b[0]) < kSameDirection && std::fabs(a[1] - b[1]) < kSameDirection &&
           std::fabs(a[2] - b[2]) < kSameDirection;
}

// A slot is free at the direction where turning it leaves the tool vector
// where it is; the other axis is tried at every eighth of a turn.
void FindPoles(CheckModel& model) {
    const CheckKinematics& machine = model.machine;
    for (int f = 0; f < model.presentCount; ++f) {
        const int freeSlot = model.presentSlots[f];
        const int otherSlot = model.presentCount > 1 ? model.presentSlots[1 - f] : -1;
        for (int step = -4; step < 4; ++step) {
            if (otherSlot < 0 && step != 0) continue;
            Pose pose = {0, 0, 0};
            if (otherSlot >= 0) pose[otherSlot] = 45.0 * step;
            const Vector base = machine.Forward(pose);
            bool free = true;
            for (const double turn : {90.0, 200.0, -135.0}) {
                Pose turned = pose;
                turned[freeSlot] = turn;
                free = free && SameVector(machine.Forward(turned), base);
            }
            if (!free) continue;
            const Vector direction = UnitVector(base);
            const bool known = std::any_of(model.poles.begin(), model.poles.end(),
                                           [&](const Pole& pole) { return SameVector(pole.direction, direction); });
            if (!known) model.poles.push_back({direction, freeSlot});
        }
    }
}

}  // namespace

CheckModel::CheckModel(const CheckKinematics& machineIn) : machine(machineIn) {
    for (int slot = 0; slot < AxisSlots; ++slot) {
        if (!machine.Axis(slot).present) continue;
        weight[slot] = presentCount == 0 ? FirstAxisWeight : 1.0;
        presentSlots[presentCount++] = slot;
    }
    FindPoles(*this);
}

bool CheckModel::InLimits(int slot, double value) const {
    const AxisFacts& axis = machine.Axis(slot);
    return !LtEps(value, axis.min) && !GtEps(value, axis.max);
}

double AngleBetweenDegrees(const Vector& a, const Vector& b) {
    const double cross[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const double sine = std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]);
    const double cosine = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    return std::atan2(sine, cosine) * kRadiansToDegrees;
}

Vector UnitVector(const Vector& v) {
    const double largest = std::max({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])});
    if (!(largest > 0) || !std::isfinite(largest)) return {0, 0, 1};
    const Vector scaled = {v[0] / largest, v[1] / largest, v[2] / largest};
    const double length = std::sqrt(scaled[0] * scaled[0] + scaled[1] * scaled[1] + scaled[2] * scaled[2]);
    return {scaled[0] / length, scaled[1] / length, scaled[2] / length};
}

}  // namespace kinecalc::check
