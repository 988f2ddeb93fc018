// The calculation for own machines: a built-in scheme under another name is
// the catalogue's calculation to the byte; a general machine shows its two
// branches and reports every solution with its limit status.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "messages/calculator_texts.h"
#include "calculator/line_input.h"
#include "calculator/number_text.h"
#include "calculator/solve.h"
#include "machines/own_machine.h"
#include "engine/catalogue.h"
#include "engine/unit_vector.h"
#include "solve_test_support.h"
#include "tests/own_machine_examples.h"

namespace kinecalc::test {
namespace {

OwnMachine SchemeCopy(int row, const std::string& name) {
    OwnMachineDescription d;
    d.name = name;
    d.scheme = MachineTable[row].SchemeType;
    for (int slot = 0; slot < 3; ++slot) {
        d.present[slot] = MachineTable[row].AxisPresent[slot] == 1;
        d.axisName[slot] = MachineTable[row].AxisName[slot];
        d.limit[slot] = MachineTable[row].AxisLimit[slot];
    }
    return OwnMachine(d);
}

OwnMachine Trunnion() {
    return OwnMachine(GeneralDescription("Trunnion A/C", {{0, {AxisMount::Table, {-1, 0, 0}}, -120, 30},
                                                          {2, {AxisMount::Table, {0, 0, -1}}, -360, 360}}));
}

SolveRun RunOwn(const OwnMachine& machine, int method, const std::array<std::string, 3>& inputs,
                SolveSolutions* solutions = nullptr) {
    SolveRun run;
    const Field first = method == 0 ? Field::E1 : Field::E4;
    for (int axis = 0; axis < 3; ++axis)
        run.fields.SetText(static_cast<Field>(static_cast<int>(first) + axis), inputs[axis]);
    Solve(machine, method, run.fields, [&run](const CalculatorLine& line) { run.messages.push_back(CalculatorText(Language::Russian, line)); },
             solutions);
    return run;
}

// Rows whose branch is exactly what every row of their scheme does (no k = 0
// correction, no C step): an own machine of that scheme under the row's limits
// calculates the same texts, its name in the prefix.
TEST(OwnSolve, BuiltInSchemeUnderAnotherNameIsTheCatalogueCalculation) {
    std::mt19937_64 random(20);
    std::uniform_real_distribution<double> angle(-400, 400), component(-1.2, 1.2);
    for (const int row : {0, 1, 2, 3, 5, 6, 8, 9, 14, 15, 16}) {
        const OwnMachine own = SchemeCopy(row, "Own");
        const std::string builtInPrefix = MachineName(row) + ">";
        for (int trial = 0; trial < 300; ++trial) {
            const int method = trial % 2;
            std::array<std::string, 3> inputs;
            for (std::string& text : inputs) text = FormatFixed(method == 0 ? angle(random) : component(random), 6);
            if (trial == 1) inputs = {"0", "0", "1"};
            const SolveRun builtIn = RunSolve(row, method, inputs);
            const SolveRun mine = RunOwn(own, method, inputs);
            for (int f = 0; f < FieldCount; ++f)
                ASSERT_EQ(mine.fields.Text(static_cast<Field>(f)), builtIn.fields.Text(static_cast<Field>(f)))
                    << "row " << row << " field " << f;
            EXPECT_EQ(mine.fields.AuxVisible(), builtIn.fields.AuxVisible());
            ASSERT_EQ(mine.messages.size(), builtIn.messages.size()) << "row " << row;
            for (std::size_t n = 0; n < mine.messages.size(); ++n) {
                std::string expected = builtIn.messages[n];
                if (expected.rfind(builtInPrefix, 0) == 0) expected = "Own>" + expected.substr(builtInPrefix.size());
                EXPECT_EQ(mine.messages[n], expected) << "row " << row;
            }
        }
    }
}

TEST(OwnSolve, GeneralMachineListsEverySolutionWithItsLimits) {
    const OwnMachine machine = Trunnion();
    const SolveRun forward = RunOwn(machine, 0, {"-30", "0", "40"});
    EXPECT_EQ(forward.fields.Text(Field::E4), "-0.32139380");
    EXPECT_EQ(forward.fields.Text(Field::E5), "0.38302222");
    EXPECT_EQ(forward.fields.Text(Field::E6), "0.86602540");
    EXPECT_TRUE(forward.messages.empty());

    SolveSolutions solutions;
    const SolveRun back = RunOwn(machine, 1, {"-0.32139380", "0.38302222", "0.86602540"}, &solutions);
    EXPECT_EQ(back.fields.Text(Field::E1), "-30.00000");
    EXPECT_EQ(back.fields.Text(Field::E3), "40.00000");
    EXPECT_EQ(back.fields.Text(Field::E11), "30.00000");
    EXPECT_EQ(back.fields.Text(Field::E33), "-140.00000");
    const std::vector<std::string> expected = {
        "Trunnion A/C>Решение 1: A=-30.00000  C=40.00000  в пределах",
        "Trunnion A/C>Решение 2: A=30.00000  C=-140.00000  в пределах",
        "Trunnion A/C>Решение 3: A=-30.00000  C=-320.00000  в пределах",
        "Trunnion A/C>Решение 4: A=30.00000  C=220.00000  в пределах",
    };
    EXPECT_EQ(back.messages, expected);
    EXPECT_EQ(solutions.count, 4);
    EXPECT_TRUE(solutions.items[3].withinLimits);

    // Beyond the A travel: the branch is listed after the one within, marked.
    const SolveRun low = RunOwn(machine, 1, {"0", "-0.8660254", "0.5"});
    EXPECT_EQ(low.fields.Text(Field::E1), "-60.00000");
    ASSERT_EQ(low.messages.size(), 3u) << "the out-of-travel branch, then the other turn of the first";
    EXPECT_EQ(low.messages[1], "Trunnion A/C>Решение 2: A=60.00000  C=0.00000  вне пределов");
    EXPECT_EQ(low.fields.Text(Field::E11), "60.00000");
}

TEST(OwnSolve, GeneralMachineAtThePoleAndOutOfReach) {
    const SolveRun pole = RunOwn(Trunnion(), 1, {"0", "0", "1"});
    EXPECT_EQ(pole.fields.Text(Field::E1), "0.00000");
    EXPECT_EQ(pole.fields.Text(Field::E3), "любое");
    // The pole has one solution: the second fields stay empty, no zeros
    // that would point the tool elsewhere.
    EXPECT_EQ(pole.fields.Text(Field::E11), "");
    EXPECT_EQ(pole.fields.Text(Field::E33), "");
    ASSERT_FALSE(pole.messages.empty());
    EXPECT_EQ(pole.messages[0], "Trunnion A/C>Решение 1: A=0.00000  C=любое  в пределах");

    OwnMachineDescription d;
    d.name = "Tilt";
    d.scheme = SchemeGeneral;
    d.present[1] = true;
    d.limit[1] = {-90, 90};
    d.general.axisCount = 1;
    d.general.axes[0] = {1, {AxisMount::Head, {0, 1, 0}}, -90, 90};
    const SolveRun out = RunOwn(OwnMachine(d), 1, {"0.6", "0.64", "0.48"});
    EXPECT_EQ(out.messages.front(),
              "Tilt>! вектор недостижим для станка; ближайшее достижимое направление {0.78086881, 0.00000000, "
              "0.62469505}, угол до него 39.79182°");
    EXPECT_EQ(out.fields.Text(Field::E2), "51.34019");
    EXPECT_EQ(out.fields.Text(Field::E5), "0.00000000");
}

TEST(OwnSolve, OneLineInputReadsTheOwnAxisNames) {
    FieldHolder fields;
    std::vector<std::string> messages;
    EstrChange(Trunnion(), 0, true, "C=40 A=-30", fields,
                  [&messages](const CalculatorLine& line) { messages.push_back(CalculatorText(Language::Russian, line)); });
    EXPECT_EQ(fields.Text(Field::E1), "-30.00000");
    EXPECT_EQ(fields.Text(Field::E3), "40.00000");
    EXPECT_EQ(fields.Text(Field::E4), "-0.32139380");
}

}  // namespace
}  // namespace kinecalc::test

namespace kinecalc::test {
namespace {

// Head A about X carried by a table C about Z, the tool leaning 20 degrees
// towards Y: the tool stands along C at A = 20, not at A = 0.
OwnMachine LeaningTool() {
    return OwnMachine(GeneralDescription("Leaning",
                                         {{2, {AxisMount::Table, {0, 0, 1}}, -99999, 99999},
                                          {0, {AxisMount::Head, {1, 0, 0}}, -120, 120}},
                                         {0, 0.342, 0.940}));
}

// Every machine finds its poles from its own kinematics, with the direction
// its Forward reaches (the catalogue's degree factor included) and the free
// axis: no angle grid to miss one.
TEST(MachinePoles, FoundFromTheKinematicsOfEveryMachine) {
    struct Case {
        const char* name;
        const Machine* machine;
        std::vector<std::pair<ToolVector, int>> poles;  // direction, free slot
    };
    const OwnMachine leaning = LeaningTool();
    const OwnMachine trunnion = Trunnion();
    const std::vector<Case> cases = {
        {"row 0: Theta 0 and 180, Phi free", &BuiltInMachine(0), {{{0, 0, 1}, 1}, {{0, 0, -1}, 1}}},
        {"row 2: A/C", &BuiltInMachine(2), {{{0, 0, 1}, 2}, {{0, 0, -1}, 2}}},
        {"row 9: A/B, B free along Y", &BuiltInMachine(9), {{{0, 1, 0}, 1}, {{0, -1, 0}, 1}}},
        {"row 14: one axis", &BuiltInMachine(14), {}},
        {"row 17: none", &BuiltInMachine(17), {}},
        {"general trunnion", &trunnion, {{{0, 0, 1}, 2}, {{0, 0, -1}, 2}}},
        {"general head on table, tool leaning", &leaning, {{{0, 0, 1}, 2}, {{0, 0, -1}, 2}}},
    };
    for (const Case& c : cases) {
        const MachinePoles found = c.machine->Poles();
        ASSERT_EQ(found.count, static_cast<int>(c.poles.size())) << c.name;
        for (const auto& [direction, freeSlot] : c.poles) {
            bool seen = false;
            for (int p = 0; p < found.count; ++p) {
                const PoleDirection& pole = found.items[p];
                if (AngleBetweenDegrees(pole.direction, direction) > 1e-5) continue;
                seen = true;
                EXPECT_EQ(pole.freeSlot, freeSlot) << c.name;
                // Turning the free axis at the pole leaves the tool where it is.
                InverseResult at = c.machine->Inverse(pole.direction);
                AxisAngles turned = at.solutions[0].angles;
                turned[freeSlot] += 77;
                EXPECT_LT(AngleBetweenDegrees(c.machine->Forward(turned).vector, pole.direction), 1e-5) << c.name;
            }
            EXPECT_TRUE(seen) << c.name << ": no pole at (" << direction[0] << ", " << direction[1] << ", "
                              << direction[2] << ")";
        }
    }
}

// A vector the machine cannot reach says so, with the angle to the direction
// solved instead; catalogue rows and own machines alike.
TEST(MachineReach, UnreachableVectorsAreMarkedWithTheirDeviation) {
    const OwnMachine tilt(GeneralDescription("Tilt", {{1, {AxisMount::Head, {0, 1, 0}}, -90, 90}}));
    const InverseResult off = tilt.InverseKeeping({0.6, 0.64, 0.48}, {0, 0, 0});
    EXPECT_FALSE(off.reachable);
    EXPECT_NEAR(off.deviation, std::asin(0.64) * 180 / 3.14159265358979323846, 1e-9);
    EXPECT_TRUE(tilt.InverseKeeping({0.6, 0, 0.8}, {0, 0, 0}).reachable);

    // Row 14 turns B about Y only: i, k reachable, j not.
    EXPECT_TRUE(BuiltInMachine(14).InverseKeeping({0.6, 0, 0.8}, {0, 0, 0}).reachable);
    const InverseResult row = BuiltInMachine(14).InverseKeeping({0, 0.6, 0.8}, {0, 0, 0});
    EXPECT_FALSE(row.reachable);
    EXPECT_GT(row.deviation, 30.0);
}

// An own machine of a built-in scheme takes each angle at its turn within
// the travel (a C of 304.83 on a C travel of -200..200 is shown as -55.17).
TEST(OwnSolve, SchemeCopyTakesTheTurnWithinItsTravel) {
    OwnMachineDescription d;
    d.name = "Narrow C";
    d.scheme = 3;
    d.present[1] = d.present[2] = true;
    d.limit[1] = {-110, 110};
    d.limit[2] = {-200, 200};
    const OwnMachine narrow(d);
    const InverseResult result = narrow.Inverse({-0.4, -0.576, 0.7127});
    ASSERT_GE(result.count, 1);
    for (int n = 0; n < result.count; ++n) {
        EXPECT_GE(result.solutions[n].angles[2], -200.0) << n;
        EXPECT_LE(result.solutions[n].angles[2], 200.0) << n;
        EXPECT_TRUE(result.solutions[n].withinLimits) << n;
    }
    const SolveRun run = RunOwn(narrow, 1, {"-0.4", "-0.576", "0.7127"});
    for (const std::string& message : run.messages) EXPECT_EQ(message.find("! C"), std::string::npos) << message;
}

// An own machine whose travel excludes 0: a vector is solved without a limit
// message for angles the calculation has not yet made.
TEST(OwnSolve, TravelWithoutZeroIsCheckedOnTheSolvedAnglesOnly) {
    OwnMachineDescription d;
    d.name = "B from 10";
    d.scheme = 3;
    d.present[1] = d.present[2] = true;
    d.limit[1] = {10, 110};
    d.limit[2] = {-360, 360};
    const OwnMachine machine(d);
    const SolveRun run = RunOwn(machine, 1, {"0.5", "0", "0.8660254"});
    EXPECT_EQ(run.fields.Text(Field::E2), "30.00000");
    for (const std::string& message : run.messages) EXPECT_EQ(message.find("! B"), std::string::npos) << message;
}

// A typed angle beyond the double range is taken as 0 and reported, on a
// general machine as on the catalogue rows.
TEST(OwnSolve, AngleBeyondTheDoubleRangeIsTakenAsZero) {
    const SolveRun run = RunOwn(Trunnion(), 0, {"1e400", "0", "0"});
    EXPECT_EQ(run.fields.Text(Field::E1), "0.00000");
    EXPECT_EQ(run.fields.Text(Field::E6), "1.00000000");
    bool reported = false;
    for (const std::string& message : run.messages) reported = reported || message.find("вне диапазона") != std::string::npos;
    EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace kinecalc::test
