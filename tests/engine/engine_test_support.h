// Helpers for the engine tests: values are given rounded, as people read them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace kinecalc::testing_support {

using Vec3 = std::array<double, 3>;
using Slots = std::array<double, 12>;

// True when value rounds to expected at the given number of decimals.
inline ::testing::AssertionResult RoundsTo(double value, double expected, int decimals) {
    const double half = 0.5 * std::pow(10.0, -decimals) * 1.0000001;
    if (std::fabs(value - expected) <= half) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << value << " does not round to " << expected << " at " << decimals
                                         << " decimals";
}

}  // namespace kinecalc::testing_support
