// std::ceil and std::floor for the whole turns of every candidate: without a
// rounding instruction in the baseline x86-64 set, the library's generic
// sequence costs about twice these. The same doubles to the bit, the sign of
// a zero included: every whole result and every zero carries the sign of x.
#pragma once

#include <cmath>
#include <cstdint>

namespace kinecalc::check {

inline constexpr double WholeDoublesFrom = 4503599627370496.0;  // 2^52: from it on every double is whole

inline double CeilOf(double x) {
    if (!(std::fabs(x) < WholeDoublesFrom)) return std::ceil(x);  // whole already, infinite or NaN
    double t = static_cast<double>(static_cast<std::int64_t>(x));  // toward zero
    t += static_cast<double>(t < x);
    return std::copysign(t, x);
}

inline double FloorOf(double x) {
    if (!(std::fabs(x) < WholeDoublesFrom)) return std::floor(x);
    double t = static_cast<double>(static_cast<std::int64_t>(x));
    t -= static_cast<double>(t > x);
    return std::copysign(t, x);
}

}  // namespace kinecalc::check
