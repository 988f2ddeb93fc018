// Pole passages on every kind of machine: the poles come from the machine's
// own directions, so a general own machine, the A/B row and the spherical
// row pass them as the A/C rows do; and tool vectors a CAM system rounds to
// k = 1 near a pole do not turn the free axis.
#include <gtest/gtest.h>

#include <cmath>

#include "check_test_support.h"
#include "machines/machine_files.h"
#include "machines/own_machine.h"
#include "messages/machine_file_texts.h"

namespace kinecalc::check {
namespace {

using testing::FindingTexts;
using testing::Recorded;

constexpr double kAngle = 1e-4;
constexpr int kAbRow = 9;        // A -180..30, B -90..90
constexpr int kSpherical = 0;    // Theta 0..180, Phi 0..360

CheckResult CheckVectors(const Machine& machine, const std::vector<Vector>& vectors,
                         std::vector<Recorded>* recorded = nullptr, CheckOptions options = {}) {
    const CheckModel model(machine);
    VectorCheck check(model, options, [recorded](std::uint64_t line, const Pose& pose, const Vector& vector) {
        if (recorded != nullptr) recorded->push_back({line, pose, vector});
    });
    std::uint64_t line = 0;
    for (const Vector& vector : vectors) check.Add(++line, vector);
    return check.Finish();
}

Vector Along(const Machine& machine, const Pose& pose) { return machine.Forward(pose).vector; }

// Head A about X on a table C: the tool leans 20 degrees, so the pole
// (tool along C) is at A = 20.
OwnMachine GeneralHeadOnTable() {
    MachineLoad load;
    ParseMachineText(R"({"name": "Leaning head", "tool": [0, 0.342, 0.940], "rotary": [
        {"axis": "C", "on": "table", "direction": [0, 0, 1], "limits": [-99999, 99999]},
        {"axis": "A", "on": "head", "direction": [1, 0, 0], "limits": [-120, 120]}]})",
                     "leaning.json", load);
    EXPECT_TRUE(load.findings.empty()) << (load.findings.empty() ? "" : FormatFinding(Language::Russian, load.findings[0]));
    return OwnMachine(load.machines.at(0));
}

TEST(PolePassage, GeneralMachineKeepsTheFreeAxisThroughItsPole) {
    const OwnMachine machine = GeneralHeadOnTable();
    std::vector<Vector> vectors;
    for (const double a : {10.0, 15.0}) vectors.push_back(Along(machine, {a, 0, 60}));
    vectors.push_back({0, 0, 1});
    for (const double a : {25.0, 30.0}) vectors.push_back(Along(machine, {a, 0, 60}));
    std::vector<Recorded> recorded;
    const CheckResult result = CheckVectors(machine, vectors, &recorded);
    ASSERT_EQ(FindingTexts(result), (std::vector<std::string>{"pole@3 C"}));
    EXPECT_NEAR(result.findings[0].value, 0, kAngle);
    // Whichever branch is cheaper from the start, C stays where it is.
    for (const Recorded& motion : recorded) EXPECT_NEAR(motion.pose[2], recorded[0].pose[2], kAngle) << motion.line;
}

// ---- The A/B row: B is free along +Y (A = -90, within the travel) and -Y
// (A = 90, beyond it) ------------------------------------------------------

TEST(PolePassage, AbRowNcProgramThroughThePole) {
    const Machine& machine = BuiltInMachine(kAbRow);
    const CheckResult result =
        testing::CheckPoses(machine, {{-80, 0, 0}, {-89.8, 0, 0}, {-90, 45, 0}, {-89.8, 90, 0}, {-80, 90, 0}});
    // B turns at the pole; the tool hardly moves, so each turn is a flip.
    EXPECT_EQ(FindingTexts(result), (std::vector<std::string>{"pole@2..4 B", "jump/flip@3 B", "jump/flip@4 B"}));
    EXPECT_NEAR(result.findings[0].value, 90, kAngle);
}

TEST(PolePassage, AbRowClsfPassCloseToThePole) {
    const Machine& machine = BuiltInMachine(kAbRow);
    std::vector<Vector> vectors;
    const double degree = std::acos(-1.0) / 180;
    for (const double x : {-3.0, -2.0, -0.6, -0.3, 0.0, 0.3, 0.6, 2.0, 3.0})
        vectors.push_back(UnitVector({std::tan(x * degree), 1, std::tan(0.2 * degree)}));
    const CheckResult result = CheckVectors(machine, vectors);
    EXPECT_EQ(FindingTexts(result), (std::vector<std::string>{"pole@3..7 B", "jump/flip@5 B", "jump/flip@6 B"}));
}

TEST(PolePassage, AbRowExactPoleKeepsB) {
    const Machine& machine = BuiltInMachine(kAbRow);
    struct Case {
        Vector pole;
        std::vector<std::string> findings;
    };
    const Case cases[] = {
        {{0, 1, 0}, {"pole@2 B"}},
        // A would have to stand at +90: out of the travel, but B still stays.
        {{0, -1, 0}, {"jump/swing@2 A", "pole@2 B", "unreachable@2 A", "jump/swing@3 A"}},
    };
    for (const Case& c : cases) {
        std::vector<Recorded> recorded;
        const Vector before = Along(machine, {-80, 40, 0});
        const CheckResult result = CheckVectors(machine, {before, c.pole, before}, &recorded);
        EXPECT_EQ(FindingTexts(result), c.findings) << c.pole[1];
        ASSERT_EQ(recorded.size(), 3u);
        for (const Recorded& motion : recorded) EXPECT_NEAR(motion.pose[1], 40, kAngle) << c.pole[1];
    }
}

TEST(PolePassage, SphericalRowPassesThetaOneEighty) {
    const Machine& machine = BuiltInMachine(kSpherical);
    std::vector<Vector> vectors;
    for (const double theta : {178.0, 179.4, 179.7}) vectors.push_back(Along(machine, {theta, 30, 1}));
    vectors.push_back({0, 0, -1});
    for (const double theta : {179.7, 179.4, 178.0}) vectors.push_back(Along(machine, {theta, 210, 1}));
    std::vector<Recorded> recorded;
    const CheckResult result = CheckVectors(machine, vectors, &recorded);
    // Phi keeps its angle at the pole and turns once, on the way out.
    EXPECT_EQ(FindingTexts(result), (std::vector<std::string>{"pole@2..6 Phi", "jump/flip@5 Phi"}));
    EXPECT_NEAR(recorded[3].pose[1], 30, kAngle);
}

// ---- Tiny tilts ----------------------------------------------------------

// k written as 1.0000000 beside i and j of a few ten-thousandths: the engine
// gives A = 0 with C along the tiny tilt, and C kept reaches it as well.
TEST(PolePassage, TinyTiltKeepsTheTurnAxis) {
    const Machine& machine = BuiltInMachine(testing::kAcTable);
    CheckOptions options;
    options.start = {0, 0, -90};
    std::vector<Recorded> recorded;
    const CheckResult result =
        CheckVectors(machine, {{0, 0, 1}, {0.0005, 0.0005, 1.0}, {0, 0, 1}}, &recorded, options);
    ASSERT_EQ(FindingTexts(result), (std::vector<std::string>{"pole@1..3 C"}));
    EXPECT_NEAR(result.findings[0].value, 0, kAngle);
    for (const Recorded& motion : recorded) EXPECT_NEAR(motion.pose[2], -90, kAngle) << motion.line;
}

TEST(PolePassage, MovesThatRoundToNothingShowNoSign) {
    EXPECT_EQ(DegreesText(-0.0, true), "+0.00000");
    EXPECT_EQ(DegreesText(-0.000004, true), "+0.00000");
    EXPECT_EQ(DegreesText(-0.000006, true), "-0.00001");
    EXPECT_EQ(DegreesText(0.0, true), "+0.00000");
    EXPECT_EQ(DegreesText(45, true), "+45.00000");
    EXPECT_EQ(DegreesText(-45, true), "-45.00000");
    EXPECT_EQ(DegreesText(-0.0), "-0.00000");  // an unsigned value prints as it always did
}

}  // namespace
}  // namespace kinecalc::check
