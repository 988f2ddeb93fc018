/*
 * Checks TransformSpherical in both directions. Direction 1 reads the vector and writes Theta, Phi
 * and r. Direction 0 reads the angles and writes a vector. Each case also checks the other array
 * after the call, because the call rewrites both, normalising angles and vector alike. Every
 * component is compared to seven places.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/transforms.h"
#include "engine_test_support.h"

namespace kinecalc {
namespace {

using testing_support::RoundsTo;
using testing_support::Vec3;

// One table row. Both arrays are given as they enter the call and as they must come out, so any
// array the function rewrites is pinned, not just the one it computes.
struct SphericalCase {
    const char* name;
    // 1 means the vector is read and the angles written, and 0 means the reverse, as the rows use
    // it.
    int direction;
    Vec3 angles;  // Theta, Phi, r on entry
    Vec3 vector;  // on entry
    Vec3 expectedAngles;
    Vec3 expectedVector;
};

TEST(SphericalTransform, BothDirections) {
    // Vector-reading rows fill the angles with 9s or zeros so a result cannot be left over from
    // the entry. Angle-reading rows leave the vector zero. The small excess over 90, 180 and 270
    // is what the function returns and must be kept to seven places. For (3,4,0), Phi is
    // atan2(4,3) = 53.13 degrees, and the vector comes back scaled to (0.6, 0.8, 0) with r
    // reported as 1.
    const SphericalCase cases[] = {
        {"zero vector", 1, {9, 9, 9}, {0, 0, 0}, {0, 0, 1}, {0, 0, 1}},
        {"long vertical", 1, {9, 9, 9}, {0, 0, 5}, {0, 0, 1}, {0, 0, 1}},
        // Straight down is the end of the polar range, not a tool pointing up.
        {"down", 1, {9, 9, 9}, {0, 0, -1}, {180, 0, 1}, {0, 0, -1}},
        {"+x", 1, {}, {1, 0, 0}, {90.0000015, 0, 1}, {1, 0, 0}},
        {"+y", 1, {}, {0, 1, 0}, {90.0000015, 90.0000015, 1}, {0, 1, 0}},
        {"-x", 1, {}, {-1, 0, 0}, {90.0000015, 180.0000031, 1}, {-1, 0, 0}},
        {"-y", 1, {}, {0, -1, 0}, {90.0000015, 270.0000046, 1}, {0, -1, 0}},
        {"(3,4,0)", 1, {}, {3, 4, 0}, {90.0000015, 53.1301033, 1}, {0.6, 0.8, 0}},
        {"j within tolerance", 1, {}, {-1, -0.0000005, 0}, {90.0000015, 179.9999744, 1}, {-1, -0.0000005, 0}},
        {"rho within tolerance", 1, {}, {0, -0.0000005, 1}, {0, 0, 1}, {0, -0.0000005, 1}},
        {"theta 90", 0, {90, 0, 7}, {}, {90, 0, 1}, {1, 0, 0.0000000268}},
        {"negative theta", 0, {-30, 10, 0}, {}, {30, 190.0000031, 1}, {-0.4924039, -0.0868241, 0.8660254}},
        {"negative phi", 0, {45, -90, 0}, {}, {45, 270.0000061, 1}, {0, -0.7071068, 0.7071068}},
        {"pole", 0, {0, 123, 0}, {}, {0, 0, 1}, {0, 0, 1}},
        {"theta beyond 180", 0, {200, 0, 0}, {}, {160.0000061, 180.0000031, 1}, {-0.3420201, 0, -0.9396926}},
        {"phi beyond 360", 0, {30, 400, 0}, {}, {30, 39.9999939, 1}, {0.3830223, 0.3213938, 0.8660254}},
        {"theta 90 phi 270", 0, {90, 270, 0}, {}, {90, 270, 1}, {-0.0000001, -1, 0}},
    };
    for (const SphericalCase& c : cases) {
        Vec3 angles = c.angles;
        Vec3 vector = c.vector;
        // Zero is expected for every row, even the zero vector, which comes back as the pole
        // (0,0,1).
        EXPECT_EQ(TransformSpherical(c.direction, angles.data(), vector.data()), 0);
        for (int n = 0; n < 3; ++n) {
            // The loop runs every row in one test, so the name and index tell which row and
            // component failed.
            EXPECT_TRUE(RoundsTo(angles[n], c.expectedAngles[n], 7)) << c.name << " angle " << n;
            EXPECT_TRUE(RoundsTo(vector[n], c.expectedVector[n], 7)) << c.name << " vector " << n;
        }
    }
}

// These lengths sit just above or below one. The vector must come back exactly as passed, and the
// angles must be numbers with Theta within [0, 180].
TEST(SphericalTransform, AlmostUnitVectorsStayAsPassedAndGiveNumbers) {
    const Vec3 inputs[] = {{0, 0, 1.0000005}, {0, 0, -1.0000005}, {1.0000009, 0, 0}, {0, -0.9999991, 0}};
    for (const Vec3& input : inputs) {
        Vec3 angles{};
        Vec3 vector = input;
        TransformSpherical(1, angles.data(), vector.data());
        EXPECT_EQ(vector, input);
        for (double a : angles) EXPECT_FALSE(std::isnan(a));
        EXPECT_GE(angles[0], 0);
        EXPECT_LE(angles[0], 180);
    }
    // The fixed seed makes the 5000 vectors the same on every run. Their lengths range from near
    // zero up to the square root of 3, and Phi must stay within [0, 360.0000062).
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> component(-1, 1);
    for (int n = 0; n < 5000; ++n) {
        Vec3 angles{};
        Vec3 vector = {component(random), component(random), component(random)};
        TransformSpherical(1, angles.data(), vector.data());
        for (double a : angles) ASSERT_FALSE(std::isnan(a));
        ASSERT_GE(angles[1], 0);
        ASSERT_LT(angles[1], 360.0000062);
    }
}

}  // namespace
}  // namespace kinecalc
