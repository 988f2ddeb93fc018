// Runs of Solve on a fresh field holder, and what the engine alone gives for
// the same input, so the driver's own steps can be checked around it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "calculator/fields.h"
#include "calculator/number_text.h"
#include "calculator/solve.h"
#include "engine/catalogue.h"
#include "engine/transforms.h"
#include "messages/calculator_texts.h"

namespace kinecalc::test {

struct SolveRun {
    FieldHolder fields;
    std::vector<std::string> messages;
};

inline SolveRun RunSolve(int machine, int method, const std::array<std::string, 3>& inputs) {
    SolveRun run;
    const Field first = method == 0 ? Field::E1 : Field::E4;
    for (int axis = 0; axis < 3; ++axis)
        run.fields.SetText(static_cast<Field>(static_cast<int>(first) + axis), inputs[axis]);
    // A number outside the catalogue names no machine: nothing is calculated.
    if (IsMachineIndex(machine))
        Solve(BuiltInMachine(machine), method, run.fields,
              [&run](const CalculatorLine& line) { run.messages.push_back(CalculatorText(Language::Russian, line)); });
    return run;
}

struct EngineRun {
    double angles[AngleSlotCount] = {};
    double vector[3] = {0, 0, 1};
};

// The engine called directly with the machine's scheme, as the driver should.
inline EngineRun RunEngine(int machine, int direction, std::array<double, 3> input) {
    EngineRun run;
    double* target = direction == 0 ? run.angles : run.vector;
    for (int axis = 0; axis < 3; ++axis) target[axis] = input[axis];
    if (MachineTable[machine].SchemeType == SchemeSpherical)
        TransformSpherical(direction, run.angles, run.vector);
    else
        TransformScheme(MachineTable[machine].SchemeType, direction, run.angles, run.vector);
    return run;
}

inline std::string Angle(double value) { return FormatFixed(value, 5); }
inline std::string Component(double value) { return FormatFixed(value, 8); }

}  // namespace kinecalc::test
