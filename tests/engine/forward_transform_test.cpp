/*
 * Checks TransformScheme in its forward mode (second argument 0): the three angles in slots 0 to 2
 * give a direction vector, compared to ten decimals against listed values. Types 9, 99 and -1 fall
 * back to the vertical (0, 0, 1), the angle slots are left as they were, and the vector's content
 * on entry is ignored.
 */
#include <gtest/gtest.h>

#include "engine/transforms.h"
#include "engine_test_support.h"

namespace kinecalc {
namespace {

using testing_support::RoundsTo;
using testing_support::Vec3;

// One forward call: scheme type, the angles for slots 0, 1 and 2, and the vector expected to ten
// decimals.
struct ForwardCase {
    int type;
    double a, b, c;
    Vec3 expected;
};

TEST(AnglesToVector, PublishedValuesToTenDecimals) {
    const ForwardCase cases[] = {
        {0, 90, 0, 0, {0, -1, 0.0000000268}},
        {0, 30, 0, 45, {0.3535533804, -0.3535533899, 0.8660254083}},
        {7, 30, 0, 45, {0.3535533804, -0.3535533899, 0.8660254083}},
        {5, 30, 0, 45, {-0.3535533804, 0.3535533899, 0.8660254083}},
        {1, 0, 90, 0, {0.7071067907, -0.4999999866, 0.5000000134}},
        {2, 0, 90, 0, {0.7071067907, 0.4999999866, 0.5000000134}},
        {1, 0, 180, 0, {0.0000000379, -1, 0}},
        {1, 0, 60, 30, {0.6553300845, 0.0896798687, 0.7500000077}},
        {2, 0, 60, 30, {0.4053300961, 0.5226925594, 0.7500000077}},
        {3, 0, 90, 90, {0.0000000268, 1, 0.0000000268}},
        {3, 0, 30, 45, {0.3535533899, 0.3535533804, 0.8660254083}},
        {4, 30, 45, 0, {0.6123724306, -0.4999999923, 0.6123724471}},
        {6, 77, 30, -5, {0.4999999923, 0, 0.8660254083}},
        {8, -30, 11, 12, {0, -0.4999999923, 0.8660254083}},
        // 360 times the degree factor falls short of a full turn.
        {0, 400, 0, 0, {0, -0.6427875185, 0.7660445197}},
        {0, 40, 0, 0, {0, -0.6427876006, 0.7660444508}},
        {9, 30, 40, 50, {0, 0, 1}},
        {99, 30, 40, 50, {0, 0, 1}},
        {-1, 30, 40, 50, {0, 0, 1}},
    };
    for (const ForwardCase& c : cases) {
        double angles[12] = {c.a, c.b, c.c, 5, 5, 5, 5, 5, 5, 5, 5, 5};
        double vector[3] = {7, 8, 9};  // content on entry has no effect
        // The call returns 0 for every type listed, including the unknown 9, 99 and -1.
        EXPECT_EQ(TransformScheme(c.type, 0, angles, vector), 0);
        for (int n = 0; n < 3; ++n)
            EXPECT_TRUE(RoundsTo(vector[n], c.expected[n], 10))
                << "type " << c.type << " (" << c.a << "," << c.b << "," << c.c << ") component " << n;
        EXPECT_EQ(angles[0], c.a);  // the angles are not written
        EXPECT_EQ(angles[3], 5);
    }
}

// The vector is read only at the component the single-axis type cannot move: exactly 0.0, not just
// a rounded zero.
TEST(AnglesToVector, SingleAxisTypesZeroTheComponentTheyCannotReach) {
    double angles[12] = {33, 44, 55};
    double vector[3];
    TransformScheme(6, 0, angles, vector);
    EXPECT_EQ(vector[1], 0.0);
    TransformScheme(8, 0, angles, vector);
    EXPECT_EQ(vector[0], 0.0);
}

}  // namespace
}  // namespace kinecalc
