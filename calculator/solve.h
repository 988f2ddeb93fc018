#pragma once

#include "calculator/fields.h"
#include "calculator/report_sink.h"
#include "engine/machine.h"

namespace kinecalc {

// The solutions a vector-to-angles calculation found, in the engine's order,
// as the fields and report lines show them.
struct SolveSolutions {
    int count = 0;
    MachineSolution items[InverseResult::Capacity] = {};
    int freeSlot = -1;  // the slot that takes any angle (kFreeAngleText), -1 when none
    // False when the machine cannot reach the vector: the solutions reach the
    // nearest direction it can, `deviation` degrees away.
    bool reachable = true;
    double deviation = 0;
};

// The one calculation of the window: reads the input fields of the method
// (0 = angles to vector, other = vector to angles), checks and corrects them,
// runs the machine's steps and its kinematics once, checks the travel limits,
// writes every result field and reports each finding through log. With
// solutions given, a vector-to-angles calculation also lists its solutions.
void Solve(const Machine& machine, int methodIndex, Fields& fields, const LogMessageSink& log,
           SolveSolutions* solutions = nullptr);

}  // namespace kinecalc
