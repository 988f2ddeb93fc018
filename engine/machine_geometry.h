// Where the linear axes of a machine stand: the machine's geometry as its
// file gives it (travel and speed of X, Y, Z; the line and speed of every
// rotary axis; the spindle's gauge point, the program zero, the tool) and the
// one formula from a tool tip to the X, Y, Z readings. Pure functions; nothing
// allocates, so a check may call them for every motion.
//
// Conventions:
// - Machine coordinates are the controller's X, Y, Z readings; every point
//   and direction is given with every axis at 0. Lengths are mm, linear
//   speeds mm/min, rotary speeds degrees/min.
// - A turn of a rotary axis by theta moves its carrier (the head, or the
//   table with the workpiece) rigidly about the axis's line:
//       x -> point + R(direction, theta) (x - point),
//   R turning right-handed about the unit direction for a positive theta,
//   the sense RotaryKinematics gives the same axis (rotary_solver.h), so that
//   the tool direction below is exactly the one the solver solves.
// - With the table axes t1, t2 and the head axes h1, h2 in the order the
//   machine file lists them (t1 the table axis listed first, the one on the
//   bed; h1 the head axis listed first, the one on the frame), a tool tip at
//   p (program coordinates) with tool length L puts the linear axes at
//       P = Gt1(t1) Gt2(t2) (origin + p) - Gh1(h1) Gh2(h2) (spindle - L tool),
//   absent axes left out. The inner table axis t2 is applied first, about its
//   line as given at zero; then t1 turns the result, t2's line with it. The
//   same holds for h2 and h1 on the head.
#pragma once

#include <array>
#include <optional>

#include "engine/rotary_solver.h"

namespace kinecalc {

struct LinearAxisGeometry {
    bool present = false;           // listed in the machine file
    std::optional<double> min, max; // mm; both or neither, min < max
    std::optional<double> maxSpeed; // mm/min, > 0
};

struct RotaryAxisGeometry {
    int slot = 0;                   // 0 = A, 1 = B, 2 = C
    AxisMount mount = AxisMount::Head;
    Vec3 direction = {0, 0, 1};     // unit
    Vec3 point = {0, 0, 0};         // any point of the axis's line, mm
    std::optional<double> maxSpeed; // degrees/min, > 0
};

struct MachineGeometry {
    std::array<LinearAxisGeometry, 3> linear;  // X, Y, Z
    int rotaryCount = 0;                       // 1 or 2
    RotaryAxisGeometry rotary[2];              // in the listed order
    Vec3 spindle = {0, 0, 0};  // the spindle's gauge point
    Vec3 origin = {0, 0, 0};   // the program zero (work offset)
    Vec3 tool = {0, 0, 1};     // unit, from the tool tip along the tool
};

// The point x after a turn by radians about the line through point along
// the unit direction.
Vec3 TurnAboutLine(const Vec3& direction, const Vec3& point, double radians, const Vec3& x);

// The linear axes' readings for a tool tip at tip (program coordinates), the
// rotary angles by slot (degrees, absent slots ignored), a tool length (mm)
// and the program zero in machine coordinates (usually geometry.origin; the
// check may take another).
Vec3 LinearPosition(const MachineGeometry& geometry, const double* slotAngles, const Vec3& tip, double toolLength,
                    const Vec3& origin);

// The inverse of LinearPosition: the tool tip (program coordinates) that the
// linear axes' readings `position` put the tool at with these angles, tool
// length and program zero. A program with tool-centre-point control off
// writes readings, and a comparison with CL points needs the tip.
Vec3 ProgramTip(const MachineGeometry& geometry, const double* slotAngles, const Vec3& position, double toolLength,
                const Vec3& origin);

}  // namespace kinecalc
