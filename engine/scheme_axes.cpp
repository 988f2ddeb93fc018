#include "engine/scheme_axes.h"

#include <numbers>

#include "engine/catalogue.h"

namespace kinecalc {

namespace {

constexpr double kS = std::numbers::sqrt2 / 2;
constexpr Vec3 kX = {1, 0, 0}, kMinusX = {-1, 0, 0}, kY = {0, 1, 0}, kZ = {0, 0, 1};

constexpr SchemeAxis Head(int slot, const Vec3& direction) { return {slot, {AxisMount::Head, direction}}; }

constexpr SchemeGeneralAxes Two(const SchemeAxis& outer, const SchemeAxis& inner) {
    return {2, {outer, inner}, kZ};
}

constexpr SchemeGeneralAxes One(const SchemeAxis& axis) { return {1, {axis, {}}, kZ}; }

// Slots: 0 = A, 1 = B, 2 = C. Every built-in scheme turns the head: its
// formula is the tool turned by the inner axis, then by the outer one.
constexpr SchemeGeneralAxes kSchemes[9] = {
    Two(Head(2, kZ), Head(0, kX)),             // 0: C, then A
    Two(Head(2, kZ), Head(1, {0, kS, -kS})),   // 1: C, then a 45-degree B
    Two(Head(2, kZ), Head(1, {0, kS, kS})),    // 2: C, then a 45-degree B the other way
    Two(Head(2, kZ), Head(1, kY)),             // 3: C, then B
    Two(Head(1, kY), Head(0, kX)),             // 4: B, then A
    Two(Head(2, kZ), Head(0, kMinusX)),        // 5: C, then A reversed
    One(Head(1, kY)),                          // 6: B alone
    Two(Head(2, kZ), Head(0, kX)),             // 7: as 0
    One(Head(0, kMinusX)),                     // 8: A alone, reversed
};

// The spherical scheme's vector (sin T cos P, sin T sin P, cos T) is the tool
// tilted by Theta about Y towards +X, then turned by Phi about Z: Phi the
// outer axis in slot 1, Theta the inner one in slot 0.
constexpr SchemeGeneralAxes kSpherical = Two(Head(1, kZ), Head(0, kY));

}  // namespace

SchemeGeneralAxes GeneralAxesOfScheme(int scheme) {
    if (scheme == SchemeSpherical) return kSpherical;
    if (scheme >= 0 && scheme < 9) return kSchemes[scheme];
    return {};
}

}  // namespace kinecalc
