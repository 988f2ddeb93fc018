// The calculation for own machines: a built-in scheme under another name is
// the catalogue's calculation to the byte; a general machine shows its two
// branches and reports every solution with its limit status.
#include <gtest/gtest.h>

#include <random>

#include "calculator/line_input.h"
#include "calculator/number_text.h"
#include "calculator/solve.h"
#include "machines/own_machine.h"
#include "engine/catalogue.h"
#include "solve_test_support.h"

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
    OwnMachineDescription d;
    d.name = "Trunnion A/C";
    d.scheme = SchemeGeneral;
    d.present[0] = d.present[2] = true;
    d.limit[0] = {-120, 30};
    d.limit[2] = {-360, 360};
    d.general.axisCount = 2;
    d.general.axes[0] = {0, {AxisMount::Table, {-1, 0, 0}}, -120, 30};
    d.general.axes[1] = {2, {AxisMount::Table, {0, 0, -1}}, -360, 360};
    return OwnMachine(d);
}

SolveRun RunOwn(const OwnMachine& machine, int method, const std::array<std::string, 3>& inputs,
                SolveSolutions* solutions = nullptr) {
    SolveRun run;
    const Field first = method == 0 ? Field::E1 : Field::E4;
    for (int axis = 0; axis < 3; ++axis)
        run.fields.SetText(static_cast<Field>(static_cast<int>(first) + axis), inputs[axis]);
    Solve(machine, method, run.fields, [&run](const std::string& line) { run.messages.push_back(line); },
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
                  [&messages](const std::string& line) { messages.push_back(line); });
    EXPECT_EQ(fields.Text(Field::E1), "-30.00000");
    EXPECT_EQ(fields.Text(Field::E3), "40.00000");
    EXPECT_EQ(fields.Text(Field::E4), "-0.32139380");
}

}  // namespace
}  // namespace kinecalc::test
