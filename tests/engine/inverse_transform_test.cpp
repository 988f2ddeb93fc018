/*
 * Checks TransformScheme in its inverse mode (second argument 1): the vector is normalised and
 * handed back, and the twelve slots receive up to four solutions of three angles each, with every
 * unused slot set to 0. Check compares both to seven decimals after prefilling the slots, so a
 * slot the call leaves untouched shows up as a failure. The cases cover the vertical, the axes,
 * general vectors, forward-then-inverse round trips, and a sweep of finite vectors that must never
 * give NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/transforms.h"
#include "engine_test_support.h"

namespace kinecalc {
namespace {

using testing_support::RoundsTo;
using testing_support::Slots;
using testing_support::Vec3;

// solutions lists slots in order, three per solution: for type 0 vertical, {0, 0, q, z, 0, t} is
// solution 1 (0, 0, q) and solution 2 (z, 0, t).
struct InverseCase {
    const char* name;
    int type;
    Vec3 input;
    Vec3 handedBack;
    std::vector<double> solutions;  // slots 0.. in order; the rest must be 0
};

// Slots past the listed solutions must read 0, so a type with two solutions has to clear slots 6
// to 11 itself; the 123 prefill would otherwise remain.
void Check(const InverseCase& c) {
    Slots slots;
    slots.fill(123.0);  // content on entry has no effect
    Vec3 vector = c.input;
    EXPECT_EQ(TransformScheme(c.type, 1, slots.data(), vector.data()), 0);
    for (int n = 0; n < 3; ++n)
        EXPECT_TRUE(RoundsTo(vector[n], c.handedBack[n], 7)) << c.name << " vector " << n;
    for (int n = 0; n < 12; ++n) {
        const double expected = n < static_cast<int>(c.solutions.size()) ? c.solutions[n] : 0.0;
        EXPECT_TRUE(RoundsTo(slots[n], expected, 7)) << c.name << " slot " << n;
    }
}

// z marks a slot that must hold a negative zero; RoundsTo cannot tell it from 0, so its sign is
// checked separately after the vertical cases.
const double z = 0;
// The quarter, half, three-quarter and full turns as the inverse reports them, each slightly above
// the round number of degrees.
const double q = 90.0000015, h = 180.0000031, t = 270.0000046, f = 360.0000061;

// A zero vector (types 5 and 2) and a long one (type 7) both come back as (0, 0, 1) with the same
// angles as the unit vertical.
TEST(VectorToAngles, VerticalVectorInEveryType) {
    const InverseCase cases[] = {
        {"type 0 vertical", 0, {0, 0, 1}, {0, 0, 1}, {0, 0, q, z, 0, t}},
        {"type 5 zero vector", 5, {0, 0, 0}, {0, 0, 1}, {0, 0, q, z, 0, t}},
        {"type 7 long vector", 7, {0, 0, 2}, {0, 0, 1}, {0, 0, q, z, 0, t}},
        {"type 3", 3, {0, 0, 1}, {0, 0, 1}, {0, 0, t, 0, z, q}},
        {"type 1", 1, {0, 0, 1}, {0, 0, 1}, {0, 0, h, 0, 0, -h, 0, z, h, 0, z, -h}},
        {"type 2", 2, {0, 0, 0}, {0, 0, 1}, {0, 0, h, 0, 0, -h, 0, z, h, 0, z, -h}},
        {"type 4", 4, {0, 0, 1}, {0, 0, 1}, {z, 0, 0}},
        {"type 6", 6, {0, 0, 1}, {0, 0, 1}, {0, 0, 0, 0, -f, 0}},
        {"type 8", 8, {0, 0, 1}, {0, 0, 1}, {0, 0, 0, -f, 0, 0}},
    };
    for (const InverseCase& c : cases) Check(c);

    // The negated tilt of solution 2 is a negative zero.
    double slots[12];
    double vector[3] = {0, 0, 1};
    // The same slots array is reused; each call overwrites every slot, so only the slot it
    // inspects matters.
    TransformScheme(0, 1, slots, vector);
    EXPECT_TRUE(std::signbit(slots[3]));
    TransformScheme(3, 1, slots, vector);
    EXPECT_TRUE(std::signbit(slots[4]));
    TransformScheme(4, 1, slots, vector);
    EXPECT_TRUE(std::signbit(slots[0]));
}

// Type 8 hands back (0, 0, 0) for +x, and types 1 and 2 flip a -z input to +z before solving.
TEST(VectorToAngles, AlongXAndDown) {
    const InverseCase cases[] = {
        {"0 +x", 0, {1, 0, 0}, {1, 0, 0}, {q, 0, q, -q, 0, t}},
        {"7 +x", 7, {1, 0, 0}, {1, 0, 0}, {q, 0, q, -q, 0, t}},
        {"5 +x", 5, {1, 0, 0}, {1, 0, 0}, {q, 0, t, -q, 0, q}},
        {"3 +x", 3, {1, 0, 0}, {1, 0, 0}, {0, q, f, 0, -q, h}},
        {"1 +x", 1, {1, 0, 0}, {1, 0, 0}, {0, h, q, 0, h, -t, 0, -h, q, 0, -h, -t}},
        {"2 +x", 2, {1, 0, 0}, {1, 0, 0}, {0, h, t, 0, h, -q, 0, -h, t, 0, -h, -q}},
        {"4 +x", 4, {1, 0, 0}, {1, 0, 0}, {z, 0, 0}},
        {"6 +x", 6, {1, 0, 0}, {1, 0, 0}, {0, q, 0, 0, -t, 0}},
        {"8 +x", 8, {1, 0, 0}, {0, 0, 0}, {q, 0, 0, -t, 0, 0}},
        {"0 -z", 0, {0, 0, -1}, {0, 0, -1}, {h, 0, q, -h, 0, t}},
        {"5 -z", 5, {0, 0, -1}, {0, 0, -1}, {h, 0, q, -h, 0, t}},
        {"3 -z", 3, {0, 0, -1}, {0, 0, -1}, {0, h, t, 0, -h, q}},
        {"6 -z", 6, {0, 0, -1}, {0, 0, -1}, {0, h, 0, 0, -h, 0}},
        {"1 -z mirrored", 1, {0, 0, -1}, {0, 0, 1}, {0, 0, h, 0, 0, -h, 0, z, h, 0, z, -h}},
        // No 45-degree head reaches below the horizontal: type 2 mirrors k too.
        {"2 -z mirrored", 2, {0, 0, -1}, {0, 0, 1}, {0, 0, h, 0, 0, -h, 0, z, h, 0, z, -h}},
    };
    for (const InverseCase& c : cases) Check(c);
}

// Inputs need not be unit length: (3, 4, 0) is handed back as (0.6, 0.8, 0). For type 6, (0.6,
// 0.5, 0.8) has length about 1.118, so i and k become 0.5367 and 0.7155, and only then is j set to
// 0. Types 9 and 99 normalise the vector but leave all twelve slots 0.
TEST(VectorToAngles, GeneralVectors) {
    const InverseCase cases[] = {
        {"0 tilted", 0, {0.5, 0, 0.8660254}, {0.5, 0, 0.8660254}, {30.0000009, 0, q, -30.0000009, 0, t}},
        {"7 tilted", 7, {0.5, 0, 0.8660254}, {0.5, 0, 0.8660254}, {30.0000009, 0, q, -30.0000009, 0, t}},
        {"3 (3,4,0)", 3, {3, 4, 0}, {0.6, 0.8, 0}, {0, q, 53.1301033, 0, -q, 233.1301063}},
        {"1 (0.6,0,0.8)", 1, {0.6, 0, 0.8}, {0.6, 0, 0.8},
         {0, 53.1301033, 19.4712207, 0, 53.1301033, -340.5287854, 0, -53.1301033, 160.5287823, 0, -53.1301033,
          -199.4712238}},
        {"2 (0.6,0,0.8)", 2, {0.6, 0, 0.8}, {0.6, 0, 0.8},
         {0, 53.1301033, 340.5287854, 0, 53.1301033, -19.4712207, 0, -53.1301033, 199.4712238, 0, -53.1301033,
          -160.5287823}},
        {"1 k<0 mirrored", 1, {0, 0.6, -0.8}, {0, 0.6, 0.8},
         {0, 53.1301033, 109.4712223, 0, 53.1301033, -250.5287839, 0, -53.1301033, 250.5287839, 0, -53.1301033,
          -109.4712223}},
        {"4 (0,0.6,0.8)", 4, {0, 0.6, 0.8}, {0, 0.6, 0.8}, {-36.8698983, 0, 0}},
        {"4 k<0", 4, {0.5, 0, -0.8660254}, {0.5, 0, -0.8660254}, {z, -30.0000006, 0}},
        {"6 +y", 6, {0, 1, 0}, {0, 0, 0}, {0, q, 0, 0, -t, 0}},
        {"6 -x", 6, {-1, 0, 0}, {-1, 0, 0}, {0, t, 0, 0, -q, 0}},
        {"6 normalised then j dropped", 6, {0.6, 0.5, 0.8}, {0.5366563, 0, 0.7155418},
         {0, 44.3123854, 0, 0, -315.6876208, 0}},
        {"8 -y", 8, {0, -1, 0}, {0, -1, 0}, {t, 0, 0, -q, 0, 0}},
        {"unknown type", 9, {0, 0, 2}, {0, 0, 1}, {}},
        {"spherical code", 99, {0, 0, 2}, {0, 0, 1}, {}},
    };
    for (const InverseCase& c : cases) Check(c);
}

// Vectors made by the forward transform come back to their angles.
TEST(VectorToAngles, ForwardVectorsOfKnownAngles) {
    struct Case {
        int type;
        double a, b, c;
        std::vector<double> solutions;
    };
    const Case cases[] = {
        {0, 30, 0, 45, {30, 0, 45, -30, 0, 225.0000031}},
        {5, 30, 0, 45, {30, 0, 45, -30, 0, 225.0000031}},
        {3, 0, 30, 45, {0, 30, 45, 0, -30, 225.0000031}},
        {4, 30, 45, 0, {30, 45, 0}},
        {1, 0, 60, 30, {0, 60, 30, 0, 60, -330.0000061, 0, -60, 165.5846951, 0, -60, -194.4153111}},
        {2, 0, 60, 30, {0, 60, 30, 0, 60, -330.0000061, 0, -60, 254.4153111, 0, -60, -105.5846951}},
        // Small tilts: the absolute tolerance on S and T snaps the azimuth.
        {1, 0, 1, 0.2, {0, 1, 0}},
        {1, 0, 1, 0.5, {0, 1, 0.5}},
        {1, 0, 0.05, 30, {0, 0.05, h}},
    };
    for (const Case& c : cases) {
        // The forward pass fills the vector and the inverse writes its solutions into the same
        // slots, so solution 1 must give back the original angles; for types 0, 5 and 3 solution 2
        // adds h to C.
        double slots[12] = {c.a, c.b, c.c};
        double vector[3];
        TransformScheme(c.type, 0, slots, vector);
        TransformScheme(c.type, 1, slots, vector);
        for (size_t n = 0; n < c.solutions.size(); ++n)
            EXPECT_TRUE(RoundsTo(slots[n], c.solutions[n], 7)) << "type " << c.type << " slot " << n;
    }
}

// A vector within 1e-6 of unit length is solved as it stands; the clamped
// inverse functions keep every answer a number.
TEST(VectorToAngles, NoNaNFromAnyFiniteVector) {
    // A fixed seed keeps the sampled vectors the same from run to run.
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> component(-2, 2);
    std::uniform_real_distribution<double> stretch(-0.99e-6, 0.99e-6);
    const int types[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    // Edge inputs: components just past unit length, a subnormal-scale vector, huge components and
    // the zero vector.
    std::vector<Vec3> vectors = {{0, 0, 1.0000005}, {0, 0, -1.0000005}, {0, 1.0000009, 0},
                                 {1.0000009, 0, 0}, {0, -1.0000009, 0}, {1e-300, 0, 0},
                                 {1e300, 1e300, 1e300}, {0, 0, 0}};
    for (int n = 0; n < 3000; ++n) {
        Vec3 v = {component(random), component(random), component(random)};
        const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        // Odd draws are scaled to within 0.99e-6 of unit length; even draws keep their raw length,
        // up to about 3.46.
        const double scale = n % 2 ? (1 + stretch(random)) / length : 1.0;
        vectors.push_back({v[0] * scale, v[1] * scale, v[2] * scale});
    }
    for (int type : types) {
        for (const Vec3& input : vectors) {
            double slots[12];
            Vec3 vector = input;
            TransformScheme(type, 1, slots, vector.data());
            // The check covers all twelve slots and the handed-back vector, unused slots included.
            for (double s : slots) ASSERT_FALSE(std::isnan(s)) << "type " << type << " " << input[0] << ","
                                                               << input[1] << "," << input[2];
            for (double x : vector) ASSERT_FALSE(std::isnan(x));
        }
    }
}

}  // namespace
}  // namespace kinecalc
