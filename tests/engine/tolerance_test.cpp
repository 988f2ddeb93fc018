/*
 * Pins the tolerance comparisons EqEps, ZeroEps, GeEps, GtEps, LeEps and LtEps, which return 1 or
 * 0. The tests cover their edges at 1e-6, what each gives for NaN, and the rule that greater, zero
 * and less split every value into exactly one class. WrapAngle is then held to the result of the
 * plain stepping loop, bit for bit, and must also return for infinities, NaN and magnitudes where
 * stepping would take too long.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/tolerance.h"

namespace kinecalc {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The band is 1e-6 and includes its edge, so 1e-6 counts as equal to zero and GtEps(1e-6, 0) is 0,
// while 1.1e-6 gives 1. On the negative side, -0.9e-6 is still "at or above" zero, but -1e-6 is
// not.
TEST(Tolerance, BoundsOfEachTest) {
    EXPECT_EQ(EqEps(1, 1.000001), 1);
    EXPECT_EQ(EqEps(0, 1e-6), 1);
    EXPECT_EQ(EqEps(0, 1.1e-6), 0);
    EXPECT_EQ(ZeroEps(1e-6), 1);
    EXPECT_EQ(ZeroEps(-1e-6), 1);
    EXPECT_EQ(ZeroEps(1.1e-6), 0);
    EXPECT_EQ(GeEps(-1e-6, 0), 0);
    EXPECT_EQ(GeEps(-0.9e-6, 0), 1);
    EXPECT_EQ(GeEps(0, 0), 1);
    EXPECT_EQ(GtEps(1e-6, 0), 0);
    EXPECT_EQ(GtEps(1.1e-6, 0), 1);
    EXPECT_EQ(GtEps(0, 0), 0);
    EXPECT_EQ(LeEps(1e-6, 0), 0);
    EXPECT_EQ(LeEps(0, 0), 1);
    EXPECT_EQ(LtEps(-1e-6, 0), 0);
    EXPECT_EQ(LtEps(-1.1e-6, 0), 1);
    EXPECT_EQ(LtEps(0, 0), 0);
}

// As the name says, each function follows one comparison. NaN therefore counts as equal to zero
// and as greater than it, but never as less or at most.
TEST(Tolerance, NaNFollowsTheSingleComparison) {
    EXPECT_EQ(EqEps(kNaN, 0), 1);
    EXPECT_EQ(ZeroEps(kNaN), 1);
    EXPECT_EQ(GeEps(kNaN, 0), 1);
    EXPECT_EQ(GtEps(kNaN, 0), 1);
    EXPECT_EQ(LeEps(kNaN, 0), 0);
    EXPECT_EQ(LtEps(kNaN, 0), 0);
}

// Exactly one of GtEps, ZeroEps and LtEps holds for each x. The first four values are forced to
// -1e-6, 1e-6, 0 and 0, and random values within ±3e-6 follow.
TEST(Tolerance, SignClassesPartitionTheLine) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> near(-3e-6, 3e-6);
    for (int n = 0; n < 10000; ++n) {
        const double x = n < 4 ? (n < 2 ? (n ? 1e-6 : -1e-6) : 0.0) : near(random);
        EXPECT_EQ(GtEps(x, 0) + ZeroEps(x) + LtEps(x, 0), 1) << x;
        EXPECT_FALSE(GeEps(x, 0) && LtEps(x, 0)) << x;
        EXPECT_FALSE(LeEps(x, 0) && GtEps(x, 0)) << x;
    }
    // At exactly ±1e-6 neither member of the pair holds. The value is zero-class, so -1e-6 is
    // neither at or above zero nor below it, and 1e-6 is neither at most zero nor above it.
    EXPECT_EQ(GeEps(-1e-6, 0) + LtEps(-1e-6, 0), 0);
    EXPECT_EQ(LeEps(1e-6, 0) + GtEps(1e-6, 0), 0);
}

// Results fall within [-period, period). For example, -360 stays, 360 becomes 0, -400 gains one
// period to -40, and 725 loses two periods to 5.
TEST(WrapAngle, StepsByWholePeriods) {
    struct Case {
        double angle, period, expected;
    };
    const Case cases[] = {
        {-360, 360, -360}, {360, 360, 0},    {-400, 360, -40},  {725, 360, 5},
        {1080, 360, 0},    {-1000, 360, -280}, {-350, 360, -350}, {190, 180, 10},
        {180, 180, 0},     {-180, 180, -180}, {-720, 360, -360}, {359.5, 360, 359.5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapAngle(c.angle, c.period), c.expected) << c.angle << " by " << c.period;
}

// The result must be the one the plain stepping loop reaches, bit for bit.
TEST(WrapAngle, AgreesWithRepeatedAddition) {
    // The reference adds a period while the angle is below -period and subtracts one while it is
    // at or above period. Repeated rounding is part of the result WrapAngle must match.
    auto stepping = [](double angle, double period) {
        while (angle < -period) angle = angle + period;
        while (angle >= period) angle = angle - period;
        return angle;
    };
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> wide(-2e5, 2e5);
    std::uniform_int_distribution<int> turns(-500, 500);
    for (int n = 0; n < 20000; ++n) {
        const double period = n % 2 ? 360.0 : 180.0;
        // Two thirds of the angles are random within ±2e5. The rest are whole turns plus 0, 0.1,
        // 0.2, 0.3 or 0.4, which hits the boundaries between periods.
        const double angle = n % 3 ? wide(random) : turns(random) * period + (n % 5) * 0.1;
        EXPECT_EQ(WrapAngle(angle, period), stepping(angle, period)) << angle;
    }
}

// Infinities and NaN come back unchanged. The finite values that follow are far too large to step
// through one period at a time, so they are held to std::fmod instead.
TEST(WrapAngle, ReturnsForEveryInput) {
    EXPECT_EQ(WrapAngle(kInf, 360), kInf);
    EXPECT_EQ(WrapAngle(-kInf, 360), -kInf);
    EXPECT_TRUE(std::isnan(WrapAngle(kNaN, 360)));
    const double huge = std::ldexp(1.0, 70);
    const double wrapped = WrapAngle(huge, 360);
    EXPECT_GE(wrapped, -360);
    EXPECT_LT(wrapped, 360);
    EXPECT_EQ(wrapped, std::fmod(huge, 360.0));
    const double typed = 1e15 + 0.25;  // a typed angle far below 2^52 ends quickly too
    EXPECT_EQ(WrapAngle(typed, 360), std::fmod(typed, 360.0));
    EXPECT_EQ(WrapAngle(-1.7e308, 360), std::fmod(-1.7e308, 360.0));
}

}  // namespace
}  // namespace kinecalc
