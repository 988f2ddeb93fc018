// Exact kinematics of any machine with one or two rotary axes, each on the
// spindle head or on the table, about any direction. Pure functions in
// radians; the machine layer above converts degrees and applies limits.
//
// Conventions:
// - Every direction is given in machine coordinates with every axis at 0 and
//   is normalised on construction. A positive angle turns the carrier (head,
//   or table with the workpiece) right-handed about its axis.
// - The tool vector is the tool direction in workpiece coordinates. With the
//   table axes t1, t2 listed from the bed out and the head axes h1, h2 from
//   the frame out,
//       v = R(t2, -t2) R(t1, -t1) R(h1, h1) R(h2, h2) tool,
//   absent factors left out: a table turn moves the workpiece, so the tool
//   seen from the workpiece turns the other way.
// - The leftmost factor of that product is the outer axis, the other the
//   inner one. A vector along the outer axis leaves the outer angle free
//   (the pole): the solver keeps the caller's angle for it.
#pragma once

#include <array>

namespace kinecalc {

using Vec3 = std::array<double, 3>;

enum class AxisMount { Head, Table };

struct RotaryAxis {
    AxisMount mount = AxisMount::Head;
    Vec3 direction = {0, 0, 1};
};

// Half-width, in radians, of the cone around the outer axis inside which the
// outer angle is taken as free. Inside it the answer reaches the vector within
// this angle; outside it every answer reaches the vector to rounding.
inline constexpr double PoleCone = 1e-9;

// A vector farther than this (radians) from every reachable direction is
// reported unreachable; the nearest reachable one is solved instead.
inline constexpr double ReachTolerance = 1e-9;

class RotaryKinematics {
public:
    static constexpr int MaxBranches = 2;

    // axes in the listed order; count is 1 or 2. Directions and tool must be
    // non-zero (the machine file check guarantees it and that no two axes are
    // parallel and the tool does not lie along the inner axis).
    RotaryKinematics(const RotaryAxis* axes, int count, const Vec3& tool);

    int AxisCount() const { return count_; }

    // angles[n] belongs to the n-th listed axis, radians.
    Vec3 Forward(const double* angles) const;

    struct Inverse {
        int branchCount = 0;                  // 1 or 2 (distinct modulo a turn)
        double angles[MaxBranches][2] = {};   // per listed axis, in (-pi, pi]
        bool pole = false;                    // outer angle free, kept
        int freeAxis = -1;                    // listed index of the free axis
        bool unreachable = false;             // solved `reached` instead
        Vec3 reached = {0, 0, 1};             // the direction solved
        double deviation = 0;                 // angle between vector and reached
    };

    // vector need not be unit; a zero vector is taken as (0, 0, 1). keep holds
    // the angles (per listed axis, radians) to keep for a free angle.
    Inverse Solve(const Vec3& vector, const double* keep) const;

private:
    struct Factor {
        int axis;      // listed index
        double sign;   // +1 head, -1 table
        Vec3 u;        // unit direction
    };
    Vec3 Apply(const Factor& factor, double angle, const Vec3& p) const;
    Inverse SolveOne(const Vec3& q, const double* keep) const;
    Inverse SolveTwo(const Vec3& q, const double* keep) const;

    // What the solvers take from the machine alone, worked out once with the
    // very expressions they used on every call (the same bits).
    struct Frames {
        // One axis: the tool's angle to the axis, the frame about it.
        double toolAngle = 0;
        Vec3 oneF1{}, oneF2{};
        // Two axes: the frame about the outer axis u (f1 towards the inner w),
        // the angles between the axes and the tool, the tool's azimuth about
        // w, the reachable band of the vector's angle to u, and the sines
        // and cosines the middle vector's azimuth takes.
        Vec3 f1{}, f2{};
        double gamma = 0, psi = 0, toolAzimuth = 0, low = 0, high = 0;
        double sinGammaMinusPsi = 0, cosGamma = 0, sinPsi = 0;
    };

    int count_;
    Factor factors_[2];  // outer first
    Vec3 tool_;
    Frames frames_;
};

Vec3 Normalised(const Vec3& v);  // overflow-safe; zero stays zero

}  // namespace kinecalc
