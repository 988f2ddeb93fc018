/*
 * Runs the window's calculation for an own machine: SolveOwn sends built-in schemes to the
 * catalogue's steps and handles a general machine itself. For a general machine, method 0 turns
 * the typed angles into a vector. Any other method solves the checked vector, reports each
 * solution through log with the machine's name as prefix, and fills the angle, auxiliary and
 * vector fields from the first two branches.
 */
#include "calculator/own_solve.h"

#include <string>

#include "calculator/number_text.h"
#include "calculator/solve_steps.h"

namespace kinecalc {

namespace {

constexpr Field kAngleFields[3] = {Field::E1, Field::E2, Field::E3};
constexpr Field kVectorFields[3] = {Field::E4, Field::E5, Field::E6};
constexpr Field kAuxFields[3] = {Field::E11, Field::E22, Field::E33};

// At a pole the free axis takes any angle, as its field says.
std::string SolutionText(const OwnMachine& machine, const MachineSolution& solution, int freeSlot) {
    std::string text;
    for (int slot = 0; slot < 3; ++slot) {
        if (!machine.AxisPresent(slot)) continue;
        text += std::string(machine.AxisName(slot)) + "=" +
                (slot == freeSlot ? std::string("любое") : FormatFixed(solution.angles[slot], 5)) + "  ";
    }
    return text + (solution.withinLimits ? "в пределах" : "вне пределов");
}

void SolveGeneral(const OwnMachine& machine, int methodIndex, Fields& fields, const LogMessageSink& log,
                  SolveSolutions* solutions) {
    const std::string prefix = OwnMessagePrefix(machine);
    if (methodIndex == 0) {
        AxisAngles angles{};
        for (int slot = 0; slot < 3; ++slot) {
            angles[slot] = ReadFieldNumber(fields.Text(kAngleFields[slot]));
            // Writing the parsed value back shows what was used: "12abc" is read as 12 and shown
            // as 12.00000, and an empty or non-numeric field becomes 0.00000.
            fields.SetText(kAngleFields[slot], FormatFixed(angles[slot], 5));
        }
        CheckLimits(machine, angles.data(), prefix, log);
        const ForwardResult forward = machine.Forward(angles);
        for (int axis = 0; axis < 3; ++axis)
            fields.SetText(kVectorFields[axis], FormatFixed(forward.vector[axis], 8));
        return;
    }

    double vector[3];
    ReadCheckedVector(fields, vector, log);
    const OwnInverse inverse = machine.InverseKeeping({vector[0], vector[1], vector[2]}, {0, 0, 0});
    const InverseResult& result = inverse.result;
    // An unreachable vector is still solved, for the nearest direction the machine can reach; the
    // report gives that direction and its angle from the typed one.
    if (inverse.unreachable) {
        const ToolVector& v = result.solvedVector;
        log(prefix + "! вектор недостижим для станка; ближайшее достижимое направление {" + FormatFixed(v[0], 8) +
            ", " + FormatFixed(v[1], 8) + ", " + FormatFixed(v[2], 8) + "}, угол до него " +
            FormatFixed(inverse.deviation, 5) + "°");
    }
    for (int n = 0; n < result.count; ++n)
        log(prefix + "Решение " + std::to_string(n + 1) + ": " + SolutionText(machine, result.solutions[n], inverse.freeSlot));

    // The fields show the two branches; a single branch leaves the auxiliary
    // angles at 0, as the catalogue rows with one solution do.
    MachineSolution shown[2] = {};
    for (int n = 0; n < 2 && n < inverse.branches; ++n) shown[n] = result.solutions[n];
    // Only the first branch is checked against the travel, since it is the one shown in the main
    // angle fields.
    CheckLimits(machine, shown[0].angles.data(), prefix, log);
    for (int slot = 0; slot < 3; ++slot) {
        fields.SetText(kAngleFields[slot], FormatFixed(shown[0].angles[slot], 5));
        fields.SetText(kAuxFields[slot], FormatFixed(shown[1].angles[slot], 5));
    }
    // The free axis at a pole gets the marker text in both rows; the field rule reads that text
    // back as 0 on a later run.
    if (inverse.freeSlot >= 0) {
        fields.SetText(kAngleFields[inverse.freeSlot], "любое");
        fields.SetText(kAuxFields[inverse.freeSlot], "любое");
    }
    // The vector fields show the solved direction, which differs from the typed one when the
    // vector is unreachable.
    for (int axis = 0; axis < 3; ++axis)
        fields.SetText(kVectorFields[axis], FormatFixed(result.solvedVector[axis], 8));
    // The caller's list gets every solution, not only the two shown in the fields, together with
    // the free slot.
    if (solutions) {
        solutions->count = result.count;
        for (int n = 0; n < result.count; ++n) solutions->items[n] = result.solutions[n];
        solutions->freeSlot = inverse.freeSlot;
    }
}

}  // namespace

std::string OwnMessagePrefix(const OwnMachine& machine) { return std::string(machine.Name()) + ">"; }

void SolveOwn(const OwnMachine& machine, int methodIndex, Fields& fields, const LogMessageSink& log,
              SolveSolutions* solutions) {
    if (machine.Scheme() == SchemeGeneral)
        SolveGeneral(machine, methodIndex, fields, log, solutions);
    else
        SolveBuiltInScheme(machine, methodIndex, fields, log, solutions);
}

}  // namespace kinecalc
