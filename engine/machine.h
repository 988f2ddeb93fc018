// The one way every caller reaches a machine: its names, which of the three
// angle slots it uses with what limits, and both directions of its
// kinematics. The eighteen catalogue rows are built in (BuiltInMachine);
// machines described elsewhere implement the same interface.
//
// Conventions:
// - Angles are degrees, in three slots: 0 = A (Theta), 1 = B (Phi), 2 = C.
//   A slot the machine does not use holds whatever its transform leaves
//   there (usually 0; the spherical scheme keeps r in slot 2).
// - The tool vector (i, j, k) points from the tool tip along the tool and is
//   (0, 0, 1) with every axis at 0.
// - Limits are tested by WithinTravel (tolerance.h), the one test of every
//   machine and the check: up to Eps beyond a limit is inside, NaN outside.
// - Nothing here allocates: results are fixed-size values, so the recoders
//   may call them for every line.
#pragma once

#include <array>
#include <string_view>

#include "calculation_steps.h"
#include "catalogue.h"
#include "unit_vector.h"

namespace kinecalc {

using AxisAngles = std::array<double, 3>;  // degrees, slots A, B, C
using ToolVector = std::array<double, 3>;  // i, j, k

// A vector whose nearest reachable direction lies farther than this (degrees)
// is unreachable. It sits above the offsets of the catalogue's degree factor
// (about 1e-6 degrees) and far below any real miss.
inline constexpr double ReachToleranceDegrees = 1e-5;

// Scheme code of machines with their own general solver (head or table, one
// or two rotary axes), beside the catalogue's 0..8, SchemeSpherical and
// SchemeNone.
inline constexpr int SchemeGeneral = 100;

struct ForwardResult {
    ToolVector vector;
    // The angles as the machine reads them back: the spherical scheme gives
    // its normal form (Theta, Phi in [0, 360), r in slot 2); every other
    // machine returns the angles it was given.
    AxisAngles angles;
};

struct MachineSolution {
    AxisAngles angles;
    bool withinLimits;  // every present axis inside its limits
};

// Every set of angles that reaches the solved vector. Two branches of a
// two-axis machine with three whole-turn variants per axis make 18; the
// capacity leaves room above that.
struct InverseResult {
    static constexpr int Capacity = 32;

    // The vector actually solved: normalised, and corrected where the machine
    // cannot lean the tool the asked way (a negative k mirrored by the
    // nutating heads, the i or j of a single-axis machine set to 0 without
    // normalising again).
    ToolVector solvedVector;
    int count = 0;  // real solutions, first the preferred one
    std::array<MachineSolution, Capacity> solutions;
    // The first `branches` solutions are distinct modulo a turn; the rest are
    // whole-turn variants of them.
    int branches = 0;
    // The slot a calculation shows as "any angle" (the tool along that axis),
    // -1 when none. InverseKeeping puts the kept angle there.
    int freeSlot = -1;
    // False when no set of angles reaches the vector: the solutions reach
    // the nearest reachable direction instead, `deviation` degrees away.
    // Filled by InverseKeeping; Inverse leaves the defaults.
    bool reachable = true;
    double deviation = 0;
};

// A tool direction at which one rotary angle is free: turning that axis
// leaves the tool where it is.
struct PoleDirection {
    ToolVector direction;  // as the machine's Forward reaches it
    int freeSlot;
};

struct MachineGeometry;  // machine_geometry.h

struct MachinePoles {
    int count = 0;
    std::array<PoleDirection, 4> items;
};

// How many of the engine's four solutions (its twelve angle slots, solution n
// in slots 3n..3n+2) are real for each built-in scheme. A built-in machine
// always fills solutions 0 to 3 with the twelve slots in order, real or not,
// so that texts printing fixed slots (the CLSF log prints slots 0 to 5, the
// calculation slots 7, 8, 10 and 11) keep their bytes:
//   types 0, 3, 5, 7 (tilt and turn): 2 - the tilt and its opposite, the turn
//                                     and the turn plus 180 degrees
//   types 1, 2 (45-degree nutating):  4 - B and -B, each with C and C - 360
//   type 4 (A and B, no turn):        1 - for k > 0; for k < 0 the engine's
//                                     angles reach another vector, as always
//   types 6, 8 (one axis):            2 - the angle and the angle - 360
//   SchemeSpherical:                  1 - Theta and Phi (r in slot 2)
//   SchemeNone and any other code:    0 - no transform; all slots 0
int BuiltInSolutionCount(int schemeType);

class Machine {
public:
    virtual ~Machine() = default;

    virtual std::string_view Name() const = 0;  // UTF-8, as shown to a person
    // 0..8 a catalogue scheme type, SchemeSpherical, SchemeNone or
    // SchemeGeneral.
    virtual int Scheme() const = 0;
    virtual bool AxisPresent(int slot) const = 0;
    virtual std::string_view AxisName(int slot) const = 0;  // "A", "Theta", ...
    virtual AxisRange AxisLimit(int slot) const = 0;

    // What a calculation does around the kinematics on this machine: its
    // corrections of the input, its notes, how it shows the solutions.
    virtual const CalculationSteps& Steps() const = 0;

    // Angles to the tool vector. Reads slots 0 to 2 whether present or not.
    virtual ForwardResult Forward(const AxisAngles& angles) const = 0;
    // The tool vector to every solution, each with its limit test. The
    // vector is normalised first (NormaliseVector); SchemeNone solves
    // nothing and hands the vector back as given. A free angle at a pole
    // takes what the machine's own solver gives (0 on a described machine).
    virtual InverseResult Inverse(const ToolVector& vector) const = 0;
    // The same, with the angles to keep: at a pole the free slot of every
    // solution holds keep's angle (the previous pose of a program), and the
    // result says whether the vector is reachable and how far off the
    // solved direction is.
    virtual InverseResult InverseKeeping(const ToolVector& vector, const AxisAngles& keep) const = 0;
    // InverseKeeping for a caller that asks of the deviation only whether
    // it lies within a limit: `reachable` says so (false where the
    // deviation is not a number), and `deviation` is exact wherever it is
    // not far within the limit (there it may read 0).
    virtual InverseResult InverseWithin(const ToolVector& vector, const AxisAngles& keep,
                                        const AngleLimit& limit) const;

    // Where the linear axes stand and how fast every axis may run, when the
    // machine's file says so; none for a catalogue row.
    virtual const MachineGeometry* Geometry() const { return nullptr; }

    // True when every present axis is inside its limits.
    bool WithinLimits(const AxisAngles& angles) const;
    int RotaryAxisCount() const;

    // Where the tool stands along the axis of the outer rotary axis: found
    // from Forward and Inverse alone, so it holds for every machine, and each
    // direction is the one Forward reaches (the catalogue's degree factor
    // included).
    MachinePoles Poles() const;
};

// The catalogue row's machine, for a valid index (IsMachineIndex). Each
// dispatches exactly as the catalogue says: TransformScheme with its scheme
// type for rows 1 to 16, TransformSpherical for row 0, no transform for
// row 17 (Forward gives (0, 0, 1)); its steps are CatalogueSteps(index).
const Machine& BuiltInMachine(int index);

// The machine for a bare scheme code as the recoders have always taken it:
// 0..8 the first catalogue row of that scheme type, any negative code the
// spherical row 0, every other code the row without transform.
const Machine& SchemeCodeMachine(int schemeCode);

}  // namespace kinecalc
