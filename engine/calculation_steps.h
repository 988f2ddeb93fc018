// What a calculation does around the kinematics, as data of each machine: a
// catalogue row's own corrections and notes, the steps every machine of a
// built-in scheme takes, and how a described machine shows its solutions.
// The calculator reads these flags; it never asks which kind of machine it
// has.
#pragma once

namespace kinecalc {

struct CalculationSteps {
    bool wrap[3] = {};              // angles to vector: the slots wrapped by a full turn
    bool cStep400 = false;          // angles to vector: C moved by the 400 step instead
    // Vector to angles, before the kinematics, in this order:
    bool zeroKCorrection = false;
    bool negativeKCorrection = false;
    bool jTest = false;
    bool iTest = false;
    // Vector to angles, after the kinematics:
    bool alternatives = false;
    bool cStep200 = false;
    // Both methods, after the kinematics:
    bool uniqueness = false;
    bool spherical = false;         // also: aux angles hidden
    // Vector to angles: each angle of each solution at its whole turn within
    // the travel, where one is.
    bool turnIntoTravel = false;
    // Vector to angles: every solution is reported with its limit status, an
    // unreachable vector is named, and the auxiliary fields show the second
    // real solution (empty where there is none).
    bool listSolutions = false;
    // The compatibility behaviour of the catalogue rows, pinned by their
    // golden logs and calculator tests: the auxiliary fields and the CLSF log
    // show the engine's second group of slots whether it is a solution or
    // not, and the log prints each statement's angles as solved alone (a
    // free angle at a pole is the engine's, not the one kept).
    bool engineSlots = false;
};

// The row's steps, for a valid catalogue index.
const CalculationSteps& CatalogueSteps(int index);

// The steps every catalogue row of a scheme type (0..8, SchemeSpherical)
// takes, under another name and limits: none of one row's own corrections.
CalculationSteps SchemeSteps(int scheme);

// A machine described by its rotary axes.
CalculationSteps GeneralSteps();

}  // namespace kinecalc
