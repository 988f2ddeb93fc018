#include "rotary_solver.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kinecalc {

namespace {

constexpr double kPi = std::numbers::pi;

double Dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Length(const Vec3& a) { return std::hypot(a[0], a[1], a[2]); }

// The angle between two unit vectors, accurate near 0 and pi where acos of
// the dot product is not.
double Between(const Vec3& a, const Vec3& b) { return std::atan2(Length(Cross(a, b)), Dot(a, b)); }

// The unit part of v perpendicular to unit u; zero when v lies along u.
Vec3 PerpendicularPart(const Vec3& v, const Vec3& u) {
    const double along = Dot(u, v);
    return Normalised({v[0] - along * u[0], v[1] - along * u[1], v[2] - along * u[2]});
}

// Into (-pi, pi]: a difference of two atan2 values lies in (-2pi, 2pi].
double Fold(double a) {
    if (a > kPi) return a - 2 * kPi;
    if (a <= -kPi) return a + 2 * kPi;
    return a;
}


}  // namespace

Vec3 Normalised(const Vec3& v) {
    // Scaled by the largest component first, so that no square overflows or
    // underflows whatever the magnitude.
    const double largest = std::max({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])});
    if (!(largest > 0) || !std::isfinite(largest)) return {0, 0, 0};
    const Vec3 s = {v[0] / largest, v[1] / largest, v[2] / largest};
    const double length = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
    return {s[0] / length, s[1] / length, s[2] / length};
}

RotaryKinematics::RotaryKinematics(const RotaryAxis* axes, int count, const Vec3& tool)
    : count_(count < 1 ? 1 : (count > 2 ? 2 : count)), factors_{}, tool_(Normalised(tool)) {
    // The product runs: table axes from the workpiece in (last listed first),
    // then head axes from the frame out (in listed order).
    int order[2];
    int n = 0;
    for (int a = count_ - 1; a >= 0; --a)
        if (axes[a].mount == AxisMount::Table) order[n++] = a;
    for (int a = 0; a < count_; ++a)
        if (axes[a].mount == AxisMount::Head) order[n++] = a;
    for (int f = 0; f < count_; ++f) {
        const RotaryAxis& axis = axes[order[f]];
        factors_[f] = {order[f], axis.mount == AxisMount::Table ? -1.0 : 1.0, Normalised(axis.direction)};
    }
    Frames& k = frames_;
    if (count_ == 1) {
        const Vec3& u = factors_[0].u;
        k.toolAngle = Between(u, tool_);
        k.oneF1 = PerpendicularPart(tool_, u);
        k.oneF2 = Cross(u, k.oneF1);
        return;
    }
    const Vec3& u = factors_[0].u;
    const Vec3& w = factors_[1].u;
    // Frame about w: e1 towards u, e2 = w x e1. Frame about u: f1 towards w,
    // f2 = u x f1 = -e2.
    const Vec3 e1 = PerpendicularPart(u, w);
    const Vec3 e2 = Cross(w, e1);
    k.f1 = PerpendicularPart(w, u);
    k.f2 = Cross(u, k.f1);
    k.gamma = Between(w, u);
    k.psi = Between(w, tool_);
    k.toolAzimuth = std::atan2(Dot(tool_, e2), Dot(tool_, e1));
    k.low = std::fabs(k.gamma - k.psi);
    k.high = std::min(k.gamma + k.psi, 2 * kPi - k.gamma - k.psi);
    k.sinGammaMinusPsi = std::sin(k.gamma - k.psi);
    k.cosGamma = std::cos(k.gamma);
    k.sinPsi = std::sin(k.psi);
}

// Rodrigues' rotation, split into the part along the axis (unchanged) and the
// part across it, so that an axis along a coordinate leaves the matching
// component exactly as it was.
Vec3 RotaryKinematics::Apply(const Factor& factor, double angle, const Vec3& p) const {
    const Vec3& u = factor.u;
    const double along = Dot(u, p);
    const Vec3 across = {p[0] - along * u[0], p[1] - along * u[1], p[2] - along * u[2]};
    const Vec3 turned = Cross(u, across);
    const double c = std::cos(angle), s = std::sin(angle);
    return {along * u[0] + (across[0] * c + turned[0] * s), along * u[1] + (across[1] * c + turned[1] * s),
            along * u[2] + (across[2] * c + turned[2] * s)};
}

Vec3 RotaryKinematics::Forward(const double* angles) const {
    Vec3 v = tool_;
    for (int f = count_ - 1; f >= 0; --f) v = Apply(factors_[f], factors_[f].sign * angles[factors_[f].axis], v);
    return v;
}

RotaryKinematics::Inverse RotaryKinematics::Solve(const Vec3& vector, const double* keep) const {
    Vec3 q = Normalised(vector);
    if (q[0] == 0 && q[1] == 0 && q[2] == 0) q = {0, 0, 1};
    return count_ == 1 ? SolveOne(q, keep) : SolveTwo(q, keep);
}

// One axis: the tool sweeps a cone about it; the vector is reached when its
// angle to the axis is the tool's, and the angle is the vector's azimuth about
// the axis measured from the tool's.
RotaryKinematics::Inverse RotaryKinematics::SolveOne(const Vec3& q, const double* keep) const {
    const Factor& axis = factors_[0];
    const Vec3& u = axis.u;
    Inverse result;
    result.branchCount = 1;
    const double toolAngle = frames_.toolAngle;
    const double vectorAngle = Between(u, q);
    double angle;
    if (vectorAngle <= PoleCone || vectorAngle >= kPi - PoleCone) {
        result.pole = true;
        result.freeAxis = axis.axis;
        angle = keep[axis.axis] * axis.sign;
    } else {
        angle = std::atan2(Dot(q, frames_.oneF2), Dot(q, frames_.oneF1));
    }
    result.angles[0][axis.axis] = Fold(angle * axis.sign);
    result.deviation = std::fabs(vectorAngle - toolAngle);
    result.unreachable = result.deviation > ReachTolerance;
    result.reached = result.unreachable || result.pole ? Forward(result.angles[0]) : q;
    return result;
}

// Two axes: R(u, a) R(w, b) p = q. The middle vector c = R(w, b) p lies at the
// tool's angle psi from the inner axis w and at the vector's angle phi from
// the outer axis u; on the sphere around w it sits at azimuth +-tau, found
// from the spherical triangle (w, u, c) by half-angle formulas that keep
// their accuracy when tau or phi is small (the classic two-rotations
// subproblem without its cancellation near the poles).
RotaryKinematics::Inverse RotaryKinematics::SolveTwo(const Vec3& q, const double* keep) const {
    const Factor& outer = factors_[0];
    const Factor& inner = factors_[1];
    const Vec3& u = outer.u;
    Inverse result;
    const Frames& k = frames_;
    const Vec3& f1 = k.f1;
    const Vec3& f2 = k.f2;
    const double gamma = k.gamma;
    const double psi = k.psi;
    const double toolAzimuth = k.toolAzimuth;

    double phi = Between(u, q);
    const double low = k.low;
    const double high = k.high;
    const double reachable = std::clamp(phi, low, std::max(low, high));
    result.deviation = std::fabs(phi - reachable);
    result.unreachable = result.deviation > ReachTolerance;
    const bool pole = phi <= PoleCone || phi >= kPi - PoleCone;
    phi = reachable;

    const double s = std::sin((phi + gamma - psi) / 2) * std::sin((phi - gamma + psi) / 2);
    const double c = std::sin((gamma + psi + phi) / 2) * std::sin((gamma + psi - phi) / 2);
    const double tau = 2 * std::atan2(std::sqrt(std::max(s, 0.0)), std::sqrt(std::max(c, 0.0)));
    const double half = std::sin(tau / 2);
    auto middleAzimuth = [&](double t) {
        const double along = k.sinGammaMinusPsi + 2 * k.cosGamma * k.sinPsi * half * half;
        return std::atan2(-k.sinPsi * std::sin(t), along);
    };

    double vectorAzimuth = std::atan2(Dot(q, f2), Dot(q, f1));
    if (pole) {
        result.pole = true;
        result.freeAxis = outer.axis;
        result.branchCount = 1;
        const double a = keep[outer.axis] * outer.sign;
        result.angles[0][outer.axis] = Fold(a);
        result.angles[0][inner.axis] = Fold(inner.sign * (tau - toolAzimuth));
        result.reached = Forward(result.angles[0]);
        result.deviation = Between(q, result.reached);
        result.unreachable = result.deviation > ReachTolerance;
        if (!result.unreachable) result.reached = q;
        return result;
    }

    const double taus[2] = {tau, -tau};
    result.branchCount = (tau == 0 || tau == kPi) ? 1 : 2;
    for (int b = 0; b < result.branchCount; ++b) {
        const double a = vectorAzimuth - middleAzimuth(taus[b]);
        result.angles[b][outer.axis] = Fold(outer.sign * Fold(a));
        result.angles[b][inner.axis] = Fold(inner.sign * Fold(taus[b] - toolAzimuth));
    }
    if (result.unreachable) {
        const double sp = std::sin(phi), cp = std::cos(phi);
        const double ca = std::cos(vectorAzimuth), sa = std::sin(vectorAzimuth);
        for (int k = 0; k < 3; ++k) result.reached[k] = cp * u[k] + sp * (ca * f1[k] + sa * f2[k]);
    } else {
        result.reached = q;
    }
    return result;
}

}  // namespace kinecalc
