// The positions formula against an independent chain of 4x4 homogeneous
// matrices on random machines, and the README's worked example by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <random>

#include "engine/general_machine.h"
#include "engine/machine_geometry.h"

namespace kinecalc {
namespace {

using Matrix = std::array<std::array<double, 4>, 4>;

Matrix Identity() {
    Matrix m{};
    for (int n = 0; n < 4; ++n) m[n][n] = 1;
    return m;
}

Matrix Product(const Matrix& a, const Matrix& b) {
    Matrix m{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k) m[r][c] += a[r][k] * b[k][c];
    return m;
}

Matrix Translation(const Vec3& t) {
    Matrix m = Identity();
    for (int n = 0; n < 3; ++n) m[n][3] = t[n];
    return m;
}

// The axis-angle matrix c I + s [u]x + (1 - c) u u^T, right-handed.
Matrix Rotation(const Vec3& u, double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    const double cross[3][3] = {{0, -u[2], u[1]}, {u[2], 0, -u[0]}, {-u[1], u[0], 0}};
    Matrix m = Identity();
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) m[r][k] = (r == k ? c : 0) + s * cross[r][k] + (1 - c) * u[r] * u[k];
    return m;
}

// The turn about a line as a matrix: move the point to the origin, turn, move back.
Matrix TurnMatrix(const RotaryAxisGeometry& axis, double degrees) {
    return Product(Translation(axis.point),
                   Product(Rotation(axis.direction, DegreesToRadians(degrees)),
                           Translation({-axis.point[0], -axis.point[1], -axis.point[2]})));
}

Vec3 Apply(const Matrix& m, const Vec3& x, double w) {
    Vec3 out{};
    for (int r = 0; r < 3; ++r) out[r] = m[r][0] * x[0] + m[r][1] * x[1] + m[r][2] * x[2] + m[r][3] * w;
    return out;
}

// The carrier's matrix: the axes of one mount multiplied in the listed order
// (first listed outermost).
Matrix Chain(const MachineGeometry& g, AxisMount mount, const double* slotAngles) {
    Matrix m = Identity();
    for (int n = 0; n < g.rotaryCount; ++n)
        if (g.rotary[n].mount == mount) m = Product(m, TurnMatrix(g.rotary[n], slotAngles[g.rotary[n].slot]));
    return m;
}

Vec3 RandomUnit(std::mt19937_64& random) {
    std::normal_distribution<double> normal;
    return Normalised({normal(random), normal(random), normal(random)});
}

Vec3 RandomPoint(std::mt19937_64& random, double reach) {
    std::uniform_real_distribution<double> coordinate(-reach, reach);
    return {coordinate(random), coordinate(random), coordinate(random)};
}

TEST(MachineGeometry, FormulaMatchesMatrixChainOnRandomMachines) {
    std::mt19937_64 random(19);
    std::uniform_real_distribution<double> angle(-400, 400), length(0, 250);
    int mixed = 0;
    double worst = 0;
    for (int trial = 0; trial < 4000; ++trial) {
        SCOPED_TRACE(trial);
        MachineGeometry g;
        g.rotaryCount = 1 + static_cast<int>(random() % 2);
        const int firstSlot = static_cast<int>(random() % 3);
        for (int n = 0; n < g.rotaryCount; ++n) {
            RotaryAxisGeometry& axis = g.rotary[n];
            axis.slot = (firstSlot + n) % 3;
            axis.mount = random() % 2 ? AxisMount::Head : AxisMount::Table;
            axis.direction = RandomUnit(random);
            axis.point = RandomPoint(random, 400);
        }
        if (g.rotaryCount == 2 && g.rotary[0].mount != g.rotary[1].mount) ++mixed;
        g.spindle = RandomPoint(random, 300);
        g.origin = RandomPoint(random, 500);
        g.tool = RandomUnit(random);
        double slotAngles[3] = {angle(random), angle(random), angle(random)};
        const Vec3 tip = RandomPoint(random, 300);
        const double toolLength = length(random);

        const Vec3 formula = LinearPosition(g, slotAngles, tip, toolLength, g.origin);

        const Matrix table = Chain(g, AxisMount::Table, slotAngles);
        const Matrix head = Chain(g, AxisMount::Head, slotAngles);
        const Vec3 work = Apply(table, {g.origin[0] + tip[0], g.origin[1] + tip[1], g.origin[2] + tip[2]}, 1);
        const Vec3 toolTip = Apply(head, {g.spindle[0] - toolLength * g.tool[0], g.spindle[1] - toolLength * g.tool[1],
                                          g.spindle[2] - toolLength * g.tool[2]}, 1);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(formula[k], work[k] - toolTip[k], 1e-9) << "coordinate " << k;
            worst = std::fmax(worst, std::fabs(formula[k] - (work[k] - toolTip[k])));
        }
        // Readings back to the tip: a program with TCP off compared with CL points.
        const Vec3 back = ProgramTip(g, slotAngles, formula, toolLength, g.origin);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(back[k], tip[k], 1e-9) << "tip from the readings " << k;

        // The same turns give the solver's tool direction: the head's turn of
        // the tool seen from the turned table is the general machine's Forward.
        const Vec3 inMachine = Apply(head, g.tool, 0);
        Vec3 inWork{};
        for (int r = 0; r < 3; ++r)  // the transpose undoes the table's rotation
            inWork[r] = table[0][r] * inMachine[0] + table[1][r] * inMachine[1] + table[2][r] * inMachine[2];
        GeneralMachineDescription d;
        d.tool = g.tool;
        d.axisCount = g.rotaryCount;
        for (int n = 0; n < g.rotaryCount; ++n) {
            d.axes[n].slot = g.rotary[n].slot;
            d.axes[n].axis = {g.rotary[n].mount, g.rotary[n].direction};
        }
        const Vec3 solver = GeneralMachine(d).Forward(slotAngles);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(inWork[k], solver[k], 1e-12) << "tool direction " << k;
    }
    EXPECT_GT(mixed, 500) << "head and table axes together are drawn often";
    std::printf("random machines: 4000 positions, worst gap to the matrix chain %.3g mm\n", worst);
}

// A table A axis along +X through (0, 0, -100), program zero 40 mm above
// it, a 50 mm tool, the tip at (10, 20, 5) with A = 90: relative to the
// axis's point the workpiece point (10, 20, -55) is (10, 20, 45); the
// right-handed quarter turn about +X takes (y, z) to (-z, y), giving
// (10, -45, 20), so the point lands at (10, -45, -80). The tool tip hangs
// 50 mm below the spindle's gauge point, so X, Y, Z read (10, -45, -30).
TEST(MachineGeometry, WorkedExampleOfTheReadme) {
    MachineGeometry g;
    g.rotaryCount = 1;
    g.rotary[0] = {0, AxisMount::Table, {1, 0, 0}, {0, 0, -100}, {}};
    g.origin = {0, 0, -60};
    const double slotAngles[3] = {90, 0, 0};
    const Vec3 p = LinearPosition(g, slotAngles, {10, 20, 5}, 50, g.origin);
    EXPECT_NEAR(p[0], 10, 1e-12);
    EXPECT_NEAR(p[1], -45, 1e-12);
    EXPECT_NEAR(p[2], -30, 1e-12);
    // Every axis at 0: the origin plus the tip, less the tool.
    const double zero[3] = {};
    const Vec3 atZero = LinearPosition(g, zero, {10, 20, 5}, 50, g.origin);
    EXPECT_EQ(atZero, (Vec3{10, 20, -5}));
    // The tool in program coordinates is +Y there, as the solver has it.
    GeneralMachineDescription d;
    d.axisCount = 1;
    d.axes[0].axis = {AxisMount::Table, {1, 0, 0}};
    const Vec3 v = GeneralMachine(d).Forward(slotAngles);
    EXPECT_NEAR(v[0], 0, 1e-15);
    EXPECT_NEAR(v[1], 1, 1e-15);
    EXPECT_NEAR(v[2], 0, 1e-15);
}

}  // namespace
}  // namespace kinecalc
