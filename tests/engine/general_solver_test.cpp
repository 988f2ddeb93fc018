// The general solver against the built-in schemes written as described
// machines, and on random machines of its own. Angles of the built-in schemes
// are compared in the engine's radians (degrees times DegreeFactor), so the
// built-in degree factor drops out of the comparison.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <numbers>
#include <random>
#include <sstream>
#include <string>

#include "engine/catalogue.h"
#include "engine/general_machine.h"
#include "engine/rotary_solver.h"
#include "engine/scheme_axes.h"
#include "engine/transforms.h"

namespace kinecalc {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kS = std::numbers::sqrt2 / 2;

struct SchemeAsAxes {
    int scheme;
    int count;
    RotaryAxis axes[2];
    int slot[2];  // engine slot of each listed axis
    Vec3 tool;
};

SchemeAsAxes FromTable(int scheme) {
    const SchemeGeneralAxes g = GeneralAxesOfScheme(scheme);
    SchemeAsAxes s{scheme, g.axisCount, {}, {}, g.tool};
    for (int n = 0; n < g.axisCount; ++n) {
        s.axes[n] = g.axes[n].axis;
        s.slot[n] = g.axes[n].slot;
    }
    return s;
}

const SchemeAsAxes kSchemes[] = {FromTable(0), FromTable(1), FromTable(2), FromTable(3), FromTable(4),
                                 FromTable(5), FromTable(6), FromTable(7), FromTable(8)};

// The 45-degree heads' built-in formula carries cos(45 * DegreeFactor) where
// the exact head has 1/sqrt(2): the part of their vector that is that
// constant times sin B is rescaled before comparing.
Vec3 BuiltInForward(const SchemeAsAxes& s, const double* radians) {
    double angles[AngleSlotCount] = {};
    for (int n = 0; n < s.count; ++n) angles[s.slot[n]] = radians[n] / DegreeFactor;
    double v[3];
    TransformScheme(s.scheme, 0, angles, v);
    if (s.scheme == 1 || s.scheme == 2) {
        const double c45 = std::cos(45.0 * DegreeFactor);
        const double b = angles[1] * DegreeFactor, c = angles[2] * DegreeFactor;
        v[0] += (kS - c45) * std::sin(b) * std::cos(c);
        v[1] += (kS - c45) * std::sin(b) * std::sin(c);
    }
    return {v[0], v[1], v[2]};
}

double Distance(const Vec3& a, const Vec3& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

double AngleGap(double a, double b) {
    const double d = std::remainder(a - b, 2 * kPi);
    return std::fabs(d);
}

Vec3 RandomUnit(std::mt19937_64& random) {
    std::normal_distribution<double> normal;
    for (;;) {
        const Vec3 v = {normal(random), normal(random), normal(random)};
        const Vec3 u = Normalised(v);
        if (u[0] != 0 || u[1] != 0 || u[2] != 0) return u;
    }
}

TEST(GeneralSolver, BuiltInSchemesGiveTheSameVectors) {
    std::mt19937_64 random(10);
    std::uniform_real_distribution<double> angle(-2 * kPi, 2 * kPi);
    double worst = 0;
    for (const SchemeAsAxes& s : kSchemes) {
        const RotaryKinematics machine(s.axes, s.count, s.tool);
        for (int trial = 0; trial < 20000; ++trial) {
            const double radians[2] = {angle(random), angle(random)};
            const double d = Distance(machine.Forward(radians), BuiltInForward(s, radians));
            worst = std::max(worst, d);
            ASSERT_LE(d, 1e-12) << "scheme " << s.scheme << " angles " << radians[0] << " " << radians[1];
        }
    }
    RecordProperty("worst_vector_deviation", std::to_string(worst));
}

// The spherical scheme's general form gives its vector for every Theta and Phi.
TEST(GeneralSolver, SphericalSchemeAsAxesGivesTheSameVectors) {
    const SchemeGeneralAxes g = GeneralAxesOfScheme(SchemeSpherical);
    ASSERT_EQ(g.axisCount, 2);
    const RotaryAxis axes[2] = {g.axes[0].axis, g.axes[1].axis};
    const RotaryKinematics machine(axes, 2, g.tool);
    std::mt19937_64 random(14);
    std::uniform_real_distribution<double> angle(-2 * kPi, 2 * kPi);
    for (int trial = 0; trial < 20000; ++trial) {
        const double radians[2] = {angle(random), angle(random)};
        double slots[AngleSlotCount] = {};
        for (int n = 0; n < 2; ++n) slots[g.axes[n].slot] = radians[n] / DegreeFactor;
        double v[3];
        TransformSpherical(0, slots, v);
        ASSERT_LE(Distance(machine.Forward(radians), {v[0], v[1], v[2]}), 1e-12)
            << "Theta " << slots[0] << " Phi " << slots[1];
    }
}

// A direction as the README writes it: whole numbers bare, others to seven
// places, a minus sign for the negative ones.
std::string ReadmeNumber(double x) {
    char text[32];
    if (x == std::round(x)) std::snprintf(text, sizeof text, "%.0f", std::fabs(x));
    else std::snprintf(text, sizeof text, "%.7f", std::fabs(x));
    return (x < 0 ? "\u2212" : "") + std::string(text);
}

std::string ReadmeAxes(int scheme) {
    const SchemeGeneralAxes g = GeneralAxesOfScheme(scheme);
    const char* const names[3] = {"A", "B", "C"};
    const char* const sphericalNames[3] = {"Theta", "Phi", "r"};
    std::string text;
    for (int n = 0; n < g.axisCount; ++n) {
        const Vec3& d = g.axes[n].axis.direction;
        text += (n > 0 ? ", then " : "") + std::string(g.axes[n].axis.mount == AxisMount::Head ? "head " : "table ") +
                (scheme == SchemeSpherical ? sphericalNames : names)[g.axes[n].slot] + " [" + ReadmeNumber(d[0]) +
                ", " + ReadmeNumber(d[1]) + ", " + ReadmeNumber(d[2]) + "]";
    }
    return text;
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The README's table of the schemes in general form says what the table
// in the engine holds, scheme by scheme.
TEST(GeneralSolver, ReadmeTableOfTheSchemesAgreesWithTheEngine) {
    std::ifstream readme(KINECALC_README);
    ASSERT_TRUE(readme) << KINECALC_README;
    std::map<std::string, std::string> rows;  // scheme as written -> axes
    bool inTable = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.starts_with("| Scheme | Axes")) inTable = true;
        else if (inTable && !line.starts_with("|")) break;
        else if (inTable && !line.starts_with("|---")) {
            const std::size_t bar = line.find('|', 1);
            const std::string axes = Trimmed(line.substr(bar + 1, line.rfind('|') - bar - 1));
            std::istringstream schemes(line.substr(1, bar - 1));
            for (std::string scheme; std::getline(schemes, scheme, ',');) rows[Trimmed(scheme)] = axes;
        }
    }
    for (int scheme = 0; scheme < 9; ++scheme)
        EXPECT_EQ(rows[std::to_string(scheme)], ReadmeAxes(scheme)) << "scheme " << scheme;
    EXPECT_EQ(rows["spherical"], ReadmeAxes(SchemeSpherical));
    EXPECT_EQ(rows.size(), 10u);
}

// Outside a cone around the outer axis, every solution the built-in scheme
// returns is one of the general solver's, and every general solution reaches
// the vector.
TEST(GeneralSolver, BuiltInSolutionsAreAmongTheGeneralOnes) {
    std::mt19937_64 random(11);
    for (const SchemeAsAxes& s : kSchemes) {
        const RotaryKinematics machine(s.axes, s.count, {0, 0, 1});
        const Vec3 outer = s.count == 1 ? s.axes[0].direction : s.axes[0].direction;
        double worstAngle = 0;
        int compared = 0;
        for (int trial = 0; trial < 20000; ++trial) {
            Vec3 q = RandomUnit(random);
            if (s.scheme == 6) q = Normalised({q[0], 0, q[2]});  // reachable planes of
            if (s.scheme == 8) q = Normalised({0, q[1], q[2]});  // the single axes
            if (s.scheme == 1 || s.scheme == 2) q[2] = std::fabs(q[2]);
            const double along = std::fabs(q[0] * outer[0] + q[1] * outer[1] + q[2] * outer[2]);
            if (std::sqrt(std::fmax(0.0, 1 - along * along)) < 1e-5) continue;

            const double keep[2] = {0, 0};
            const RotaryKinematics::Inverse general = machine.Solve(q, keep);
            ASSERT_FALSE(general.unreachable) << "scheme " << s.scheme;
            for (int b = 0; b < general.branchCount; ++b)
                ASSERT_LE(Distance(machine.Forward(general.angles[b]), q), 1e-12) << "scheme " << s.scheme;

            double slots[AngleSlotCount];
            double v[3] = {q[0], q[1], q[2]};
            TransformScheme(s.scheme, 1, slots, v);
            const int solutions = s.scheme == 4 ? 1 : (s.scheme == 1 || s.scheme == 2 ? 4 : 2);
            for (int n = 0; n < solutions; ++n) {
                // Scheme 4 takes B from atan(i/k), which for k < 0 points the
                // tool at (-i, j, -k) rather than at the vector: no solution to
                // compare. Every other built-in answer reaches its vector.
                double back[AngleSlotCount] = {slots[3 * n], slots[3 * n + 1], slots[3 * n + 2]};
                double bv[3];
                TransformScheme(s.scheme, 0, back, bv);
                if (std::hypot(bv[0] - v[0], bv[1] - v[1], bv[2] - v[2]) > 1e-6) {
                    ASSERT_EQ(s.scheme, 4);
                    ASSERT_LT(q[2], 0);
                    continue;
                }
                double best = 1e9;
                for (int b = 0; b < general.branchCount; ++b) {
                    double gap = 0;
                    for (int a = 0; a < s.count; ++a)
                        gap = std::max(gap, AngleGap(slots[3 * n + s.slot[a]] * DegreeFactor, general.angles[b][a]));
                    best = std::min(best, gap);
                }
                worstAngle = std::max(worstAngle, best);
                ++compared;
                // 1e-9 degrees; the 45-degree heads solve with cos(45 * DegreeFactor)
                // in place of 1/sqrt(2), which moves their C by up to about 1e-8.
                const double tolerance = s.scheme == 1 || s.scheme == 2 ? 3e-8 : 1e-9 * kPi / 180;
                ASSERT_LE(best, tolerance) << "scheme " << s.scheme << " solution " << n + 1 << " vector " << q[0]
                                           << " " << q[1] << " " << q[2];
            }
        }
        RecordProperty("scheme_" + std::to_string(s.scheme) + "_worst_radians", std::to_string(worstAngle));
        std::printf("scheme %d: %d built-in solutions compared, worst gap %.3g rad\n", s.scheme, compared,
                    worstAngle);
    }
}

TEST(GeneralSolver, PoleLeavesTheOuterAngleFreeAndKeepsTheGivenOne) {
    const SchemeAsAxes& s = kSchemes[0];
    const RotaryKinematics machine(s.axes, s.count, {0, 0, 1});
    const double keep[2] = {0.7, 0};
    for (const Vec3& q : {Vec3{0, 0, 1}, Vec3{0, 0, -1}, Vec3{1e-10, 0, 1}}) {
        const RotaryKinematics::Inverse r = machine.Solve(q, keep);
        EXPECT_TRUE(r.pole);
        EXPECT_EQ(r.freeAxis, 0);
        EXPECT_EQ(r.branchCount, 1);
        EXPECT_EQ(r.angles[0][0], 0.7);
        EXPECT_FALSE(r.unreachable);
        EXPECT_LE(Distance(machine.Forward(r.angles[0]), Normalised(q)), 2e-10);
        // and the built-in scheme calls its C free there as well: both of its
        // solutions point the tool the same way whatever C is
    }
    const Vec3 near = {1e-6, 0, 1};
    EXPECT_FALSE(machine.Solve(near, keep).pole);
}

TEST(GeneralSolver, UnreachableVectorGivesTheNearestDirection) {
    // A 45-degree head reaches no direction below the horizontal.
    const SchemeAsAxes& s = kSchemes[1];
    const RotaryKinematics head(s.axes, s.count, {0, 0, 1});
    const double keep[2] = {0, 0};
    const RotaryKinematics::Inverse r = head.Solve({0.6, 0, -0.8}, keep);
    EXPECT_TRUE(r.unreachable);
    EXPECT_NEAR(r.reached[0], 1, 1e-15);
    EXPECT_NEAR(r.reached[2], 0, 1e-15);
    EXPECT_NEAR(r.deviation, std::atan2(0.8, 0.6), 1e-15);
    EXPECT_LE(Distance(head.Forward(r.angles[0]), r.reached), 1e-12);

    // A single B axis reaches the XZ plane only.
    const RotaryKinematics single(kSchemes[6].axes, 1, {0, 0, 1});
    const RotaryKinematics::Inverse t = single.Solve({0.6, 0.64, 0.48}, keep);
    EXPECT_TRUE(t.unreachable);
    EXPECT_NEAR(t.reached[1], 0, 1e-15);
    EXPECT_NEAR(t.reached[0], 0.6 / std::hypot(0.6, 0.48), 1e-15);
    EXPECT_NEAR(t.deviation, std::asin(0.64), 1e-15);

    // Along the single axis: any angle is as near as any other, the kept one stays.
    const double keepB[2] = {0.25, 0};
    const RotaryKinematics::Inverse p = single.Solve({0, 1, 0}, keepB);
    EXPECT_TRUE(p.unreachable);
    EXPECT_TRUE(p.pole);
    EXPECT_EQ(p.angles[0][0], 0.25);
    EXPECT_NEAR(p.deviation, kPi / 2, 1e-15);
}

// Random machines: any two directions, head or table, any tool. Directions
// are kept away from parallel (the machine file refuses those).
TEST(GeneralSolver, RandomMachinesRoundTrip) {
    std::mt19937_64 random(12);
    std::uniform_real_distribution<double> angle(-kPi, kPi);
    double worst = 0;
    int cases = 0;
    for (int machineNumber = 0; machineNumber < 400; ++machineNumber) {
        const int count = machineNumber % 5 == 0 ? 1 : 2;
        RotaryAxis axes[2];
        for (RotaryAxis& a : axes) {
            a.mount = random() % 2 ? AxisMount::Head : AxisMount::Table;
            a.direction = RandomUnit(random);
        }
        const Vec3 tool = RandomUnit(random);
        const RotaryKinematics machine(axes, count, tool);
        for (int trial = 0; trial < 200; ++trial) {
            const double radians[2] = {angle(random), angle(random)};
            const Vec3 q = machine.Forward(radians);
            const double keep[2] = {0, 0};
            const RotaryKinematics::Inverse r = machine.Solve(q, keep);
            ASSERT_FALSE(r.unreachable) << machineNumber;
            if (r.pole) continue;
            bool found = false;
            for (int b = 0; b < r.branchCount; ++b) {
                const double d = Distance(machine.Forward(r.angles[b]), q);
                worst = std::max(worst, d);
                ASSERT_LE(d, 1e-12) << "machine " << machineNumber << " trial " << trial;
                bool same = true;
                for (int a = 0; a < count; ++a) same = same && AngleGap(r.angles[b][a], radians[a]) < 1e-6;
                found = found || same;
            }
            EXPECT_TRUE(found) << "machine " << machineNumber << " trial " << trial;
            ++cases;
        }
    }
    std::printf("random machines: %d round trips, worst vector deviation %.3g\n", cases, worst);
}

// Round trips close to the poles and to the edge of the reachable region,
// where the textbook formulas lose their digits.
TEST(GeneralSolver, RoundTripsNearPolesAndTangencyStayExact) {
    std::mt19937_64 random(13);
    std::uniform_real_distribution<double> azimuth(-kPi, kPi);
    std::uniform_real_distribution<double> exponent(-8, -1);
    double worst = 0;
    for (const SchemeAsAxes& s : kSchemes) {
        if (s.count != 2) continue;
        const RotaryKinematics machine(s.axes, s.count, {0, 0, 1});
        for (int trial = 0; trial < 5000; ++trial) {
            const double small = std::pow(10.0, exponent(random));
            const double edge = trial % 2 ? small : kPi - small;
            const double radians[2] = {azimuth(random), (random() % 2 ? 1 : -1) * edge};
            const Vec3 q = machine.Forward(radians);
            const double keep[2] = {0, 0};
            const RotaryKinematics::Inverse r = machine.Solve(q, keep);
            if (r.pole) continue;
            for (int b = 0; b < r.branchCount; ++b) {
                const double d = Distance(machine.Forward(r.angles[b]), q);
                worst = std::max(worst, d);
                ASSERT_LE(d, 1e-12) << "scheme " << s.scheme << " inner " << radians[1];
            }
        }
    }
    std::printf("near poles: worst vector deviation %.3g\n", worst);
}

GeneralMachineDescription TrunnionAC(double aMin, double aMax, double cMin, double cMax) {
    GeneralMachineDescription d;
    d.name = "Trunnion A/C";
    d.axisCount = 2;
    d.axes[0] = {0, {AxisMount::Table, {-1, 0, 0}}, aMin, aMax};
    d.axes[1] = {2, {AxisMount::Table, {0, 0, -1}}, cMin, cMax};
    return d;
}

TEST(GeneralMachine, TrunnionWithIsoSensesMatchesSchemeZero) {
    const GeneralMachine machine(TrunnionAC(-120, 30, -360, 360));
    const double slots[3] = {-30, 0, 60};
    const Vec3 v = machine.Forward(slots);
    const double a = -30 * kPi / 180, c = 60 * kPi / 180;
    EXPECT_NEAR(v[0], std::sin(a) * std::sin(c), 1e-15);
    EXPECT_NEAR(v[1], -std::sin(a) * std::cos(c), 1e-15);
    EXPECT_NEAR(v[2], std::cos(a), 1e-15);

    GeneralMachineDescription bc;
    bc.axisCount = 2;
    bc.axes[0] = {1, {AxisMount::Table, {0, -1, 0}}, -110, 110};
    bc.axes[1] = {2, {AxisMount::Table, {0, 0, -1}}, -360, 360};
    const double bcSlots[3] = {0, 25, -70};
    const Vec3 w = GeneralMachine(bc).Forward(bcSlots);
    const double b = 25 * kPi / 180, c2 = -70 * kPi / 180;
    EXPECT_NEAR(w[0], std::sin(b) * std::cos(c2), 1e-15) << "scheme 3";
    EXPECT_NEAR(w[1], std::sin(b) * std::sin(c2), 1e-15);
    EXPECT_NEAR(w[2], std::cos(b), 1e-15);
}

TEST(GeneralMachine, BranchesInLimitsFirstThenWholeTurnVariants) {
    const GeneralMachine machine(TrunnionAC(-120, 30, -360, 360));
    const double keep[3] = {};
    const double slots[3] = {-30, 0, 60};
    const SlotSolutions s = machine.Inverse(machine.Forward(slots), keep);
    // A = -30 within, A = +30 within too (its C is 60 - 180 = -120).
    ASSERT_EQ(s.count, 2 + 2);
    EXPECT_TRUE(s.items[0].withinLimits);
    EXPECT_TRUE(s.items[1].withinLimits);
    EXPECT_NEAR(s.items[0].angles[0], -30, 1e-12);
    EXPECT_NEAR(s.items[0].angles[2], 60, 1e-12);
    EXPECT_NEAR(s.items[1].angles[0], 30, 1e-12);
    EXPECT_NEAR(s.items[1].angles[2], -120, 1e-12);
    EXPECT_NEAR(s.items[2].angles[2], 60 - 360, 1e-12) << "420 is outside";
    EXPECT_NEAR(s.items[3].angles[2], -120 + 360, 1e-12) << "-480 is outside";
    EXPECT_TRUE(s.items[3].withinLimits);

    // A limited to [-120, 10]: the +30 branch is listed after the other, outside.
    const GeneralMachine narrow(TrunnionAC(-120, 10, -360, 360));
    const SlotSolutions n = narrow.Inverse(narrow.Forward(slots), keep);
    ASSERT_GE(n.count, 2);
    EXPECT_TRUE(n.items[0].withinLimits);
    EXPECT_NEAR(n.items[0].angles[0], -30, 1e-12);
    EXPECT_FALSE(n.items[1].withinLimits);
    EXPECT_NEAR(n.items[1].angles[0], 30, 1e-12);
    for (int k = 2; k < n.count; ++k) EXPECT_NEAR(n.items[k].angles[0], -30, 1e-12);

    // A C axis of many turns still lists at most one turn either side.
    const GeneralMachine endless(TrunnionAC(-120, 30, -99999, 99999));
    EXPECT_EQ(endless.Inverse(endless.Forward(slots), keep).count, 2 * 3);

    // At the pole the kept C stays exactly as given.
    const double previous[3] = {0, 0, 400};
    const double up[3] = {0, 0, 0};
    const SlotSolutions p = endless.Inverse(endless.Forward(up), previous);
    EXPECT_TRUE(p.pole);
    EXPECT_EQ(p.freeSlot, 2);
    ASSERT_EQ(p.count, 1);
    EXPECT_EQ(p.items[0].angles[2], 400);
}

}  // namespace
}  // namespace kinecalc
