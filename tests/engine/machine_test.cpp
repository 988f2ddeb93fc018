/*
 * Checks the engine's vector normalisation, length and angle-limit helpers, and the built-in
 * machine wrappers, against plain reference formulas and direct TransformScheme or
 * TransformSpherical calls. Most comparisons go through SameBits, so a wrapper that reorders
 * floating-point steps fails even when the numbers agree to many digits. Fixed seeds keep every
 * random sweep repeatable. Catalogue tests tie BuiltInMachine(index) to MachineTable[index], and
 * the limit tests pin the closed travel range, its tolerance and the behaviour of the machine with
 * no axes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "engine/catalogue.h"
#include "engine/machine.h"
#include "engine/tolerance.h"
#include "engine/transforms.h"
#include "engine/unit_vector.h"

namespace kinecalc {
namespace {

// Compares byte patterns rather than values, so +0 and -0 differ and two NaNs with the same bits
// count as equal, neither of which == would give.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The formula every caller carried before the normalisation was shared.
ToolVector PlainNormalised(double i, double j, double k) {
    const double length = std::sqrt(i * i + j * j + k * k);
    // A length that ZeroEps accepts is replaced by +Z rather than divided by, so a zero vector
    // never yields NaN.
    if (ZeroEps(length)) return {0, 0, 1};
    // A length within EqEps of 1 returns the input untouched, so a near-unit vector keeps its
    // exact bits.
    if (!EqEps(length, 1)) return {i / length, j / length, k / length};
    return {i, j, k};
}

TEST(NormaliseVector, OrdinaryVectorsKeepEveryBit) {
    std::mt19937_64 random(8);
    std::uniform_real_distribution<double> exponent(-12, 150);
    std::uniform_real_distribution<double> mantissa(-1, 1);
    for (int n = 0; n < 200000; ++n) {
        double c[3];
        // For every fourth n the power is 10^0, so components stay in (-1, 1); otherwise exponents
        // up to 150 keep the sum of squares below overflow. At n = 0 both rules apply: unit-range
        // components, and c[0] is zeroed by the next line.
        for (double& x : c) x = mantissa(random) * std::pow(10.0, n % 4 == 0 ? 0.0 : exponent(random));
        if (n % 7 == 0) c[n % 3] = 0;
        const NormalisedVector unit = NormaliseVector(c[0], c[1], c[2]);
        const ToolVector plain = PlainNormalised(c[0], c[1], c[2]);
        for (int axis = 0; axis < 3; ++axis)
            ASSERT_TRUE(SameBits(unit.vector[axis], plain[axis])) << c[0] << " " << c[1] << " " << c[2];
        // In this range VectorLength must give exactly the naive square root's bits, so its
        // overflow handling leaves ordinary inputs unchanged.
        ASSERT_TRUE(SameBits(VectorLength(c[0], c[1], c[2]), std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2])));
    }
}

TEST(VectorLength, ScalesWhereTheSumOfSquaresOverflows) {
    EXPECT_EQ(VectorLength(3, 4, 0), 5);
    // 3e300 squared overflows a double, yet the length must come out as 5e300.
    EXPECT_NEAR(VectorLength(3e300, -4e300, 0) / 5e300, 1, 1e-15);
    EXPECT_NEAR(VectorLength(0, 0, -1e200) / 1e200, 1, 1e-15);
    // 1.7e308 times sqrt(2), about 2.4e308, exceeds the largest double, so only infinity is
    // acceptable.
    EXPECT_TRUE(std::isinf(VectorLength(1.7e308, 1.7e308, 0)));  // the length itself is beyond the range
}

// Each case fixes the output vector, the change tag and the reported length. Zeroed cases report
// length 1, and None cases report the input's own length.
TEST(NormaliseVector, SaysWhatItDid) {
    struct Case {
        const char* name;
        ToolVector given;
        ToolVector expected;
        VectorChange change;
        double length;
    };
    // h is the component of (1, 1, 0) once normalised.
    const double h = std::sqrt(0.5);
    const Case cases[] = {
        {"unit", {0, 0, 1}, {0, 0, 1}, VectorChange::None, 1},
        {"within tolerance of unit", {0, 0, 1.0000005}, {0, 0, 1.0000005}, VectorChange::None, 1.0000005},
        {"zero", {0, 0, 0}, {0, 0, 1}, VectorChange::Zeroed, 1},
        {"tiny", {1e-7, 0, 0}, {0, 0, 1}, VectorChange::Zeroed, 1},
        {"long", {3, 4, 0}, {0.6, 0.8, 0}, VectorChange::Scaled, 5},
        // i*i + j*j overflows here: the plain formula gave (0, 0, 0).
        {"huge", {1e200, 1e200, 0}, {h, h, 0}, VectorChange::Scaled, 1e200 * std::sqrt(2.0)},
        {"huge and negative", {0, -3e300, 4e300}, {0, -0.6, 0.8}, VectorChange::Scaled, 5e300},
        {"beyond the double range", {1.7e308, 1.7e308, 1.7e308}, {0.57735027, 0.57735027, 0.57735027},
         VectorChange::Scaled, INFINITY},
    };
    for (const Case& c : cases) {
        const NormalisedVector unit = NormaliseVector(c.given[0], c.given[1], c.given[2]);
        EXPECT_EQ(unit.change, c.change) << c.name;
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(unit.vector[axis], c.expected[axis], 1e-8) << c.name;
        // inf / inf is NaN, so infinite lengths are checked with isinf instead of by ratio.
        if (std::isinf(c.length))
            EXPECT_TRUE(std::isinf(unit.length)) << c.name;
        else
            EXPECT_NEAR(unit.length / c.length, 1, 1e-15) << c.name;
    }
}

TEST(NormaliseVector, HugeVectorsSolveTheirOwnDirection) {
    double slots[AngleSlotCount];
    double vector[3] = {1e200, 1e200, 0};
    // Scheme 0 run in the inverse direction rewrites the vector in place to its unit direction.
    // 1e200 components must give about 0.7071 each rather than the zeros an overflowed sum of
    // squares would produce.
    TransformScheme(0, 1, slots, vector);
    EXPECT_NEAR(vector[0], 0.70710678, 5e-9);
    EXPECT_NEAR(vector[1], 0.70710678, 5e-9);
    EXPECT_EQ(vector[2], 0);
    double spherical[3];
    double other[3] = {-2e250, 0, 0};
    TransformSpherical(1, spherical, other);
    EXPECT_EQ(other[0], -1);
    // The expected angles sit slightly above 90 and 180: they are the quarter and half of the
    // 360.0000061 turn that the round-trip tests use for the engine's degrees.
    EXPECT_NEAR(spherical[0], 90.0000015, 1e-7);
    EXPECT_NEAR(spherical[1], 180.0000031, 1e-7);
}

// Every built-in machine is its catalogue row and gives the engine's bytes.
TEST(BuiltInMachine, IsTheCatalogueRow) {
    for (int index = 0; index < MachineCount; ++index) {
        const Machine& machine = BuiltInMachine(index);
        const MachineInfo& row = MachineTable[index];
        EXPECT_EQ(machine.Name(), MachineName(index));
        EXPECT_EQ(machine.Scheme(), row.SchemeType);
        for (int slot = 0; slot < 3; ++slot) {
            // The catalogue stores presence as an integer, so only the value 1 counts as present.
            EXPECT_EQ(machine.AxisPresent(slot), row.AxisPresent[slot] == 1) << index;
            EXPECT_EQ(machine.AxisName(slot), row.AxisName[slot]) << index;
            EXPECT_EQ(machine.AxisLimit(slot).Min, row.AxisLimit[slot].Min) << index;
            EXPECT_EQ(machine.AxisLimit(slot).Max, row.AxisLimit[slot].Max) << index;
        }
    }
    // Row 0's names are pinned literally, so any change to the catalogue's string bytes fails
    // here.
    EXPECT_EQ(BuiltInMachine(0).Name(), "Cферическиe");
    EXPECT_EQ(BuiltInMachine(0).AxisName(0), "Theta");
}

TEST(BuiltInMachine, DispatchesAsTheCatalogueSays) {
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> angle(-400, 400);
    std::uniform_real_distribution<double> component(-1.2, 1.2);
    for (int index = 0; index < MachineCount; ++index) {
        const Machine& machine = BuiltInMachine(index);
        const int scheme = MachineTable[index].SchemeType;
        for (int n = 0; n < 2000; ++n) {
            const AxisAngles given = {angle(random), angle(random), angle(random)};
            // Forward must equal the raw transform run in the forward direction, bit for bit.
            // Under SchemeNone neither transform runs, so the angles pass through and the vector
            // stays (0, 0, 1).
            const ForwardResult forward = machine.Forward(given);
            double slots[AngleSlotCount] = {given[0], given[1], given[2]};
            double vector[3] = {0, 0, 1};
            if (scheme == SchemeSpherical)
                TransformSpherical(0, slots, vector);
            else if (scheme != SchemeNone)
                TransformScheme(scheme, 0, slots, vector);
            for (int axis = 0; axis < 3; ++axis) {
                ASSERT_TRUE(SameBits(forward.vector[axis], vector[axis])) << index;
                ASSERT_TRUE(SameBits(forward.angles[axis], slots[axis])) << index;
            }

            // Components up to 1.2 make most requests non-unit, so Inverse's normalisation is
            // exercised as well.
            const ToolVector asked = {component(random), component(random), component(random)};
            const InverseResult inverse = machine.Inverse(asked);
            double inverseSlots[AngleSlotCount] = {};
            double solved[3] = {asked[0], asked[1], asked[2]};
            if (scheme == SchemeSpherical)
                TransformSpherical(1, inverseSlots, solved);
            else if (scheme != SchemeNone)
                TransformScheme(scheme, 1, inverseSlots, solved);
            // The solution count depends only on the scheme, never on the requested vector.
            ASSERT_EQ(inverse.count, BuiltInSolutionCount(scheme));
            for (int axis = 0; axis < 3; ++axis) ASSERT_TRUE(SameBits(inverse.solvedVector[axis], solved[axis]));
            // The raw transform writes solutions as one flat array, three slots each: slot / 3
            // picks the solution and slot % 3 picks the axis.
            for (int slot = 0; slot < AngleSlotCount; ++slot)
                ASSERT_TRUE(SameBits(inverse.solutions[slot / 3].angles[slot % 3], inverseSlots[slot])) << index;
            for (int s = 0; s < AngleSlotCount / 3; ++s)
                ASSERT_EQ(inverse.solutions[s].withinLimits, machine.WithinLimits(inverse.solutions[s].angles));
        }
    }
}

TEST(BuiltInMachine, RealSolutionsReachTheSolvedVector) {
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> component(-1, 1);
    // Indices from 1 up to, but not including, MachineNoneIndex are checked. The machine at
    // MachineNoneIndex returns no solutions.
    for (int index = 1; index < MachineNoneIndex; ++index) {
        const Machine& machine = BuiltInMachine(index);
        for (int n = 0; n < 500; ++n) {
            ToolVector asked = {component(random), component(random), component(random)};
            // Type 4 (A then B) reads the tilt of B from atan(i / k): its
            // answers hold for vectors with k > 0 only.
            if (machine.Scheme() == 4) asked[2] = std::fabs(asked[2]) + 1e-3;
            // A single axis reads its angle from the k it was given: vectors
            // it can lean to, in its own plane.
            if (machine.Scheme() == 6) asked[1] = 0;
            // Scheme 8 drops i, just as scheme 6 drops j, so each single axis is asked only for
            // vectors in its own plane.
            if (machine.Scheme() == 8) asked[0] = 0;
            const InverseResult inverse = machine.Inverse(asked);
            const ToolVector& solved = inverse.solvedVector;
            for (int s = 0; s < inverse.count; ++s) {
                // Every returned solution, not just one, must drive Forward back to within 2e-6 of
                // the solved vector.
                const ToolVector reached = machine.Forward(inverse.solutions[s].angles).vector;
                for (int axis = 0; axis < 3; ++axis)
                    ASSERT_NEAR(reached[axis], solved[axis], 2e-6)
                        << index << " solution " << s << " k " << asked[2];
            }
        }
    }
}

// The vector turned from (0, 0, 1) by `degrees` about Y, then by `spin`
// about Z.
ToolVector Turned(double degrees, double spin) {
    // kRadians converts degrees to radians independently of the engine's own conversion factor.
    constexpr double kRadians = 0.017453292519943295769;
    const double t = degrees * kRadians, s = spin * kRadians;
    // t tilts away from +Z and s spins about Z. For example, Turned(90, 0) is (1, 0, 0) and
    // Turned(0, s) is (0, 0, 1) for any s.
    return {std::sin(t) * std::cos(s), std::sin(t) * std::sin(s), std::cos(t)};
}

// Far below the limit the arc tangent is skipped; anywhere near it, and
// beyond, the answer is the exact angle's.
TEST(AngleWithin, DecidesAsTheExactAngle) {
    std::mt19937_64 random(23);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_real_distribution<double> spin(0, 360);
    // 0 and ReachToleranceDegrees test the smallest limits, and 89.9 tests one just short of a
    // right angle.
    const double limits[] = {0, ReachToleranceDegrees, 0.1, 1, 45, 89.9};
    const double nearLimit[] = {0, 1e-12, 1 - 2e-9, 1 - 1e-9, 1 - 5e-10, 1 - 1e-15, 1, 1 + 1e-15, 1 + 1e-9, 2};
    for (const double degrees : limits) {
        const AngleLimit limit(degrees);
        for (int n = 0; n < 20000; ++n) {
            ToolVector a, b;
            if (n % 2 == 0) {
                // From either pole, about the limit or a little off it.
                const double k = n % 4 == 0 ? 1.0 : -1.0;
                // From the -Z pole, b is turned by 180 - off, which puts it off degrees from a.
                // The 1e-6 jitter scatters cases to either side of each factor.
                const double off = degrees * nearLimit[(n / 4) % std::size(nearLimit)] * (1 + 1e-6 * unit(random));
                a = {0, 0, k};
                b = Turned(k > 0 ? off : 180 - off, spin(random));
            } else {
                a = {unit(random), unit(random), unit(random)};
                b = {unit(random), unit(random), unit(random)};
            }
            const double exact = AngleBetweenDegrees(a, b);
            // Starting at -1 exposes a call that leaves the angle unwritten.
            double angle = -1;
            const bool within = AngleWithin(a, b, limit, angle);
            ASSERT_EQ(within, exact <= degrees) << degrees << " " << exact;
            // When AngleWithin accepts without computing the arc tangent it reports 0. Any other
            // reported angle must be the exact angle's bits.
            if (angle != 0 || !within) ASSERT_TRUE(SameBits(angle, exact)) << degrees << " " << exact;
        }
        // On the limit's tangent itself and an ulp either side.
        for (const double factor : nearLimit) {
            const double off = degrees * factor;
            const ToolVector sides[] = {Turned(off, 30), Turned(std::nextafter(off, 0.0), 30),
                                        Turned(std::nextafter(off, 90.0), 30)};
            for (const ToolVector& b : sides) {
                const double exact = AngleBetweenDegrees({0, 0, 1}, b);
                double angle = -1;
                ASSERT_EQ(AngleWithin({0, 0, 1}, b, limit, angle), exact <= degrees) << degrees << " " << factor;
            }
        }
    }
    double angle = -1;
    const double nan = std::nan("");
    // A NaN component is never within the limit, and the NaN reaches the reported angle.
    EXPECT_FALSE(AngleWithin({0, 0, 1}, {nan, 0, 1}, AngleLimit(1), angle));
    EXPECT_TRUE(std::isnan(angle));
}

// InverseWithin is InverseKeeping with the deviation compared to the limit:
// the same solutions, and the same deviation wherever it is taken.
TEST(BuiltInMachine, InverseWithinIsInverseKeepingCompared) {
    std::mt19937_64 random(29);
    std::uniform_real_distribution<double> component(-1.2, 1.2);
    std::uniform_real_distribution<double> angle(-400, 400);
    for (const double degrees : {ReachToleranceDegrees, 0.1, 5.0}) {
        const AngleLimit limit(degrees);
        for (int index = 0; index < MachineCount; ++index) {
            const Machine& machine = BuiltInMachine(index);
            for (int n = 0; n < 1500; ++n) {
                ToolVector asked = {component(random), component(random), component(random)};
                // Every fifth request sits at a pole, alternating +Z and -Z. At n = 0 the next
                // line's zeroing of i changes nothing.
                if (n % 5 == 0) asked = {0, 0, n % 10 == 0 ? 1.0 : -1.0};  // at a pole
                if (n % 7 == 0) asked[n % 3] = 0;
                const AxisAngles keep = {angle(random), angle(random), angle(random)};
                const InverseResult keeping = machine.InverseKeeping(asked, keep);
                const InverseResult within = machine.InverseWithin(asked, keep, limit);
                ASSERT_EQ(within.count, keeping.count);
                ASSERT_EQ(within.freeSlot, keeping.freeSlot);
                for (int axis = 0; axis < 3; ++axis)
                    ASSERT_TRUE(SameBits(within.solvedVector[axis], keeping.solvedVector[axis]));
                for (int s = 0; s < keeping.count; ++s) {
                    ASSERT_EQ(within.solutions[s].withinLimits, keeping.solutions[s].withinLimits);
                    for (int axis = 0; axis < 3; ++axis)
                        ASSERT_TRUE(SameBits(within.solutions[s].angles[axis], keeping.solutions[s].angles[axis]));
                }
                // reachable must be exactly the comparison deviation <= degrees. The deviation
                // follows the same reported-as-0 rule as AngleWithin.
                ASSERT_EQ(within.reachable, keeping.deviation <= degrees) << index << " " << keeping.deviation;
                if (within.deviation != 0 || !within.reachable)
                    ASSERT_TRUE(SameBits(within.deviation, keeping.deviation)) << index;
            }
        }
    }
}

TEST(BuiltInMachine, LimitsAreClosedAndOnlyPresentAxesCount) {
    const Machine& dmu = BuiltInMachine(3);  // B 0..180, C -360..360, no A
    // Machine 3 has no A axis, so 999 is ignored. B at 180 and C at -360 lie on the ends of closed
    // limits.
    EXPECT_TRUE(dmu.WithinLimits({999, 180, -360}));
    // One travel tolerance for every machine and the check: 1e-6 beyond.
    EXPECT_TRUE(dmu.WithinLimits({0, 180.0000009, 0}));
    // The tolerance is 1e-6: 9e-7 beyond the limit passes and 1.1e-6 beyond fails.
    EXPECT_FALSE(dmu.WithinLimits({0, 180.0000011, 0}));
    EXPECT_FALSE(dmu.WithinLimits({0, 90, 360.5}));
    EXPECT_TRUE(BuiltInMachine(MachineNoneIndex).WithinLimits({1, 2, 3}));
    const InverseResult none = BuiltInMachine(MachineNoneIndex).Inverse({3, 4, 0});
    EXPECT_EQ(none.count, 0);
    // With no axes the request comes back unnormalised, (3, 4, 0) rather than (0.6, 0.8, 0).
    EXPECT_EQ(none.solvedVector, (ToolVector{3, 4, 0}));
    EXPECT_EQ(BuiltInMachine(MachineNoneIndex).Forward({10, 20, 30}).vector, (ToolVector{0, 0, 1}));
}

TEST(SchemeCodeMachine, FollowsTheRecodersCodes) {
    // Codes 0 to 8 keep their scheme, negative codes give spherical, and 9 or SchemeSpherical's
    // own value gives SchemeNone.
    for (int code = 0; code <= 8; ++code) EXPECT_EQ(SchemeCodeMachine(code).Scheme(), code);
    EXPECT_EQ(SchemeCodeMachine(-1).Scheme(), SchemeSpherical);
    EXPECT_EQ(SchemeCodeMachine(-7).Scheme(), SchemeSpherical);
    EXPECT_EQ(SchemeCodeMachine(9).Scheme(), SchemeNone);
    EXPECT_EQ(SchemeCodeMachine(SchemeSpherical).Scheme(), SchemeNone);
}

}  // namespace
}  // namespace kinecalc
