// Tolerance tests shared by every calculation, with one absolute tolerance.
// Each test is a single comparison (negated for the first four), which fixes
// what a NaN operand gives: EqEps, ZeroEps, GeEps and GtEps say 1, LeEps and
// LtEps say 0.
#pragma once

#include <cmath>

namespace kinecalc {

inline constexpr double Eps = 1e-6;

// Inline: the solvers test every angle of every solution against the travel.
inline int EqEps(double a, double b) {  // |a - b| <= eps
    const double difference = a - b;
    return !(std::fabs(difference) > Eps);
}
inline int ZeroEps(double a) { return !(std::fabs(a) > Eps); }        // |a| <= eps
inline int GeEps(double a, double b) { return !(b - Eps >= a); }      // a > b - eps
inline int GtEps(double a, double b) { return !(b + Eps >= a); }      // a > b + eps
inline int LeEps(double a, double b) { return b + Eps > a ? 1 : 0; }  // a < b + eps
inline int LtEps(double a, double b) { return b - Eps > a ? 1 : 0; }  // a < b - eps

// The one travel test of every machine and the check: an angle within the
// tolerance beyond a limit is inside (the catalogue's degree factor alone
// puts a half turn 3e-6 degrees off). A NaN angle is outside.
inline bool WithinTravel(double angle, double min, double max) { return !LtEps(angle, min) && !GtEps(angle, max); }

// Steps the angle by whole periods into [-period, period): first up while
// below -period, then down while at or above period. A non-finite angle comes
// back unchanged; one of magnitude 2^52 or more is first reduced with fmod.
double WrapAngle(double angle, double period);

}  // namespace kinecalc
