#include "calculator/solve.h"

#include <cmath>
#include <string>

#include "calculator/input_number.h"
#include "calculator/number_text.h"
#include "calculator/solve_steps.h"
#include "engine/catalogue.h"
#include "engine/machine.h"
#include "engine/tolerance.h"
#include "engine/transforms.h"
#include "engine/unit_vector.h"

namespace kinecalc {

namespace {

constexpr Field kAngleFields[3] = {Field::E1, Field::E2, Field::E3};
constexpr Field kVectorFields[3] = {Field::E4, Field::E5, Field::E6};
constexpr Field kAuxFields[3] = {Field::E11, Field::E22, Field::E33};

constexpr int kAngleDecimals = 5;
constexpr int kVectorDecimals = 8;

}  // namespace

// Reports every present axis whose angle lies outside its travel range, by
// the machines' one travel test; nothing is clamped. The catalogue rows
// compare plainly (kept for compatibility: see the README's list).
void CheckLimits(const Machine& machine, const double* angles, const LogMessageSink& log) {
    const bool plain = machine.Steps().engineSlots;
    for (int slot = 0; slot < 3; ++slot) {
        if (!machine.AxisPresent(slot)) continue;
        const AxisRange range = machine.AxisLimit(slot);
        const bool outside = plain ? angles[slot] < range.Min || angles[slot] > range.Max
                                   : !WithinTravel(angles[slot], range.Min, range.Max);
        if (outside)
            log({CalculatorNote::OutsideTravel, std::string(machine.Name()), std::string(machine.AxisName(slot)), 0,
                 {range.Min, range.Max}});
    }
}

// Reads i, j, k, replaces a zero vector by (0, 0, 1) and brings any other to
// unit length, telling the user about either, and shows the checked vector.
void ReadCheckedVector(Fields& fields, double* vector, const LogMessageSink& log) {
    const double i = ReadInputNumber(fields.Text(Field::E4), "i", log);
    const double j = ReadInputNumber(fields.Text(Field::E5), "j", log);
    const double k = ReadInputNumber(fields.Text(Field::E6), "k", log);
    const NormalisedVector unit = NormaliseVector(i, j, k);
    if (unit.change == VectorChange::Zeroed) {
        log({CalculatorNote::InputCheck});
        log({CalculatorNote::ZeroVector});
    }
    if (unit.change == VectorChange::Scaled) {
        log({CalculatorNote::InputCheck});
        log({CalculatorNote::VectorScaled, {}, {}, 0, {1 / unit.length}});
    }
    for (int axis = 0; axis < 3; ++axis) vector[axis] = unit.vector[axis];
    for (int axis = 0; axis < 3; ++axis)
        fields.SetText(kVectorFields[axis], FormatFixed(vector[axis], kVectorDecimals));
}

namespace {

// V-STAR (+POGO): its C axis travels -400..400, so a single step of a turn,
// not a full wrap, brings a typed C back towards the range.
void StepInto400(double& c) {
    if (c > 400) c = c - 360;
    if (c < -400) c = c + 360;
}

// NC-1325IP: its C axis travels -200..200; the engine's C is moved by one
// turn towards that range.
void StepInto200(double& c) {
    if (c < -200) c = c + 360;
    if (c > 200) c = c - 360;
}

// A line of the machine's own, with nothing more to say than its code.
void Note(const Machine& machine, CalculatorNote note, const LogMessageSink& log) {
    log({note, std::string(machine.Name())});
}

void CorrectNegativeK(double* vector, const Machine& machine, const LogMessageSink& log) {
    if (vector[2] < 0) {
        vector[2] = std::fabs(vector[2]);
        Note(machine, CalculatorNote::NegativeK, log);
    }
}

void CorrectZeroK(double* vector, const Machine& machine, const LogMessageSink& log) {
    if (ZeroEps(vector[2])) {
        vector[2] = 1;  // i and j are kept: the engine normalises what it needs
        Note(machine, CalculatorNote::ZeroK, log);
    }
}

// The engine's third and fourth solutions, in slots 6..11.
void ReportAlternativeSolutions(const Machine& machine, const double* angles, const LogMessageSink& log) {
    log({CalculatorNote::Alternative, std::string(machine.Name()), {}, 1, {angles[7], angles[8]}});
    log({CalculatorNote::Alternative, std::string(machine.Name()), {}, 2, {angles[10], angles[11]}});
}

void ReportSphericalNotes(const Machine& machine, const LogMessageSink& log) {
    for (CalculatorNote note : {CalculatorNote::SphericalNotation, CalculatorNote::SphericalPhi,
                                CalculatorNote::SphericalTheta, CalculatorNote::SphericalSingle})
        Note(machine, note, log);
}

// Every solution found; at a pole the free axis takes any angle, as its field
// says.
void ReportSolutions(const Machine& machine, const InverseResult& inverse, const LogMessageSink& log) {
    if (!inverse.reachable) {
        const ToolVector& v = inverse.solvedVector;
        log({CalculatorNote::Unreachable, std::string(machine.Name()), {}, 0, {v[0], v[1], v[2], inverse.deviation}});
    }
    for (int n = 0; n < inverse.count; ++n) {
        CalculatorLine line{CalculatorNote::Solution, std::string(machine.Name())};
        line.number = n + 1;
        for (int slot = 0; slot < 3; ++slot) {
            if (machine.AxisPresent(slot)) line.axes[slot] = machine.AxisName(slot);
            line.values[slot] = inverse.solutions[n].angles[slot];
        }
        line.freeSlot = inverse.freeSlot;
        line.withinLimits = inverse.solutions[n].withinLimits;
        log(line);
    }
}

}  // namespace

// One calculation: the common steps around the kinematics, with what the
// machine's steps add.
void Solve(const Machine& machine, int methodIndex, Fields& fields, const LogMessageSink& log,
           SolveSolutions* solutions) {
    const CalculationSteps& steps = machine.Steps();
    const bool anglesToVector = methodIndex == 0;

    double angles[AngleSlotCount] = {};
    double vector[3] = {0, 0, 1};

    if (anglesToVector) {
        for (int slot = 0; slot < 3; ++slot) {
            angles[slot] = ReadInputNumber(fields.Text(kAngleFields[slot]), machine.AxisName(slot), log);
            fields.SetText(kAngleFields[slot], FormatFixed(angles[slot], kAngleDecimals));
        }
    } else {
        ReadCheckedVector(fields, vector, log);
    }

    // Only typed angles are checked before the calculation; a vector to
    // solve has no angles yet.
    if (anglesToVector) CheckLimits(machine, angles, log);
    if (steps.spherical) fields.SetAuxVisible(false);
    bool moved = false;  // the steps changed the typed angles
    if (anglesToVector) {
        // Typed angles of any size come into [-360, 360); the polar angle too,
        // as it has period 360: wrapping it by 180 would turn 200 into 20,
        // another direction. The spherical engine returns the normal form.
        for (int slot = 0; slot < 3; ++slot) {
            if (!steps.wrap[slot]) continue;
            angles[slot] = WrapAngle(angles[slot], 360);
            moved = true;
        }
        if (steps.cStep400) StepInto400(angles[2]);
        moved = moved || steps.cStep400;
    } else {
        if (steps.zeroKCorrection) CorrectZeroK(vector, machine, log);
        // The engine mirrors a negative k for these schemes; the user is told
        // that the vector was changed.
        if (steps.negativeKCorrection) CorrectNegativeK(vector, machine, log);
        if (steps.jTest && !ZeroEps(vector[1])) Note(machine, CalculatorNote::MustBeJZero, log);
        if (steps.iTest && !ZeroEps(vector[0])) Note(machine, CalculatorNote::MustBeIZero, log);
    }
    int freeSlot = -1;
    bool secondShown = true;  // the auxiliary fields hold a solution
    InverseResult inverse;
    if (anglesToVector) {
        const ForwardResult forward = machine.Forward({angles[0], angles[1], angles[2]});
        for (int axis = 0; axis < 3; ++axis) {
            vector[axis] = forward.vector[axis];
            angles[axis] = forward.angles[axis];
        }
    } else {
        inverse = machine.InverseKeeping({vector[0], vector[1], vector[2]}, {0, 0, 0});
        for (int axis = 0; axis < 3; ++axis) vector[axis] = inverse.solvedVector[axis];
        if (steps.engineSlots) {
            // The engine's four solutions in its twelve slots, as the texts
            // below address them.
            for (int slot = 0; slot < AngleSlotCount; ++slot)
                angles[slot] = inverse.solutions[slot / 3].angles[slot % 3];
        } else {
            // The solutions in the same slots; the auxiliary fields show the
            // second only where there is one.
            for (int n = 0; n < AngleSlotCount / 3 && n < inverse.count; ++n)
                for (int slot = 0; slot < 3; ++slot) angles[3 * n + slot] = inverse.solutions[n].angles[slot];
            secondShown = inverse.count > 1;
        }
        if (steps.listSolutions) ReportSolutions(machine, inverse, log);
        if (steps.alternatives) ReportAlternativeSolutions(machine, angles, log);
        if (steps.cStep200) StepInto200(angles[2]);
        freeSlot = inverse.freeSlot;
    }
    if (steps.uniqueness) Note(machine, CalculatorNote::Unique, log);
    if (steps.spherical) ReportSphericalNotes(machine, log);
    if (!anglesToVector || moved) CheckLimits(machine, angles, log);

    for (int slot = 0; slot < 3; ++slot)
        fields.SetText(kAngleFields[slot], FormatFixed(angles[slot], kAngleDecimals));
    if (!anglesToVector) {
        for (int slot = 0; slot < 3; ++slot)
            fields.SetText(kAuxFields[slot], secondShown ? FormatFixed(angles[3 + slot], kAngleDecimals) : "");
        if (freeSlot >= 0) {
            fields.SetText(kAngleFields[freeSlot], kFreeAngleText);
            if (secondShown) fields.SetText(kAuxFields[freeSlot], kFreeAngleText);
        }
        if (solutions) {
            if (steps.engineSlots) {
                solutions->count = BuiltInSolutionCount(machine.Scheme());
                for (int n = 0; n < solutions->count; ++n) {
                    MachineSolution& s = solutions->items[n];
                    s.angles = {angles[3 * n], angles[3 * n + 1], angles[3 * n + 2]};
                    s.withinLimits = machine.WithinLimits(s.angles);
                }
            } else {
                solutions->count = inverse.count;
                for (int n = 0; n < inverse.count; ++n) solutions->items[n] = inverse.solutions[n];
            }
            solutions->freeSlot = freeSlot;
            solutions->reachable = inverse.reachable;
            solutions->deviation = inverse.deviation;
        }
    }
    for (int axis = 0; axis < 3; ++axis)
        fields.SetText(kVectorFields[axis], FormatFixed(vector[axis], kVectorDecimals));
}

}  // namespace kinecalc
