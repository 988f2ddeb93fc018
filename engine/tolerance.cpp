#include "tolerance.h"

#include <cmath>

namespace kinecalc {

namespace {

constexpr double kHugeAngle = 4503599627370496.0;  // 2^52

double StepIntoRange(double angle, double period) {
    while (angle < -period) angle = angle + period;
    while (angle >= period) angle = angle - period;
    return angle;
}

}  // namespace

double WrapAngle(double angle, double period) {
    if (!std::isfinite(angle) || !std::isfinite(period) || !(period > 0)) return angle;
    if (std::fabs(angle) >= kHugeAngle) return StepIntoRange(std::fmod(angle, period), period);

    // With a whole-number period every step of the loop is exact (the sum is a
    // multiple of the angle's ulp and no larger in magnitude), so the loop ends
    // on angle + n*period exactly; fmod reaches the same value without walking
    // there one period at a time, which matters for a typed 1e12.
    if (period == std::floor(period) && period < kHugeAngle) {
        if (angle < -period) {
            const double rest = std::fmod(angle, period);  // (-period, 0]
            return rest == 0 ? -period : rest;
        }
        if (angle >= period) return std::fmod(angle, period);  // [0, period)
        return angle;
    }
    return StepIntoRange(angle, period);
}

}  // namespace kinecalc
