// Where the chosen angles put the jumps a program of tool vectors needs:
// at a rapid rather than in a cut, nowhere when the start of the program
// can avoid them; and what the choice does with a travel of many turns and
// with tool vectors of no direction.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "check_test_support.h"
#include "engine/tolerance.h"

namespace kinecalc::check {
namespace {

using testing::FindingTexts;

struct Motion {
    Vector vector;
    MotionType type = MotionType::Feed;
};

// The tool tilted from k towards the given azimuth (degrees from +i).
Vector Tilted(double tiltDegrees, double azimuthDegrees) {
    const double t = tiltDegrees * std::numbers::pi / 180, a = azimuthDegrees * std::numbers::pi / 180;
    return {std::sin(t) * std::cos(a), std::sin(t) * std::sin(a), std::cos(t)};
}

// A pass of small steps round the azimuth at a fixed tilt, the first motion
// reached at rapid when asked.
void AddPass(std::vector<Motion>& motions, double from, double to, bool rapidFirst) {
    for (double a = from; a <= to + 1e-9; a += 5)
        motions.push_back({Tilted(30, a), rapidFirst && a == from ? MotionType::Rapid : MotionType::Feed});
}

CheckResult CheckMotions(const Machine& machine, const std::vector<Motion>& motions,
                         std::vector<testing::Recorded>* recorded = nullptr, CheckOptions options = {}) {
    const CheckModel model(machine);
    VectorCheck check(model, options, [recorded](std::uint64_t line, const Pose& pose, const Vector& vector) {
        if (recorded != nullptr) recorded->push_back({line, pose, vector});
    });
    std::uint64_t line = 0;
    for (const Motion& motion : motions) check.Add(++line, motion.vector, motion.type);
    return check.Finish();
}

// Two passes whose azimuth runs on from the first into the second, with a
// rapid between them.
std::vector<Motion> TwoPasses(double first, double second) {
    std::vector<Motion> motions;
    AddPass(motions, 0, first, false);
    AddPass(motions, first, first + second, true);
    return motions;
}

// The line of the pass's first motion, the rapid.
std::uint64_t RapidLine(const std::vector<Motion>& motions) {
    for (std::size_t m = 0; m < motions.size(); ++m)
        if (motions[m].type == MotionType::Rapid) return m + 1;
    return 0;
}

struct PlacementCase {
    const char* name;
    int row;
    double cMin, cMax;  // the turn axis's travel (C on these B/C rows)
    double first, second;
    bool jumpAtRapid;   // else no jump at all
};

class JumpPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(JumpPlacement, JumpsGoWhereTheyCostLeast) {
    const PlacementCase& c = GetParam();
    const testing::LimitedMachine machine(c.row, 0, 0, -110, 110, c.cMin, c.cMax);
    const std::vector<Motion> motions = TwoPasses(c.first, c.second);
    std::vector<testing::Recorded> recorded;
    const CheckResult result = CheckMotions(machine, motions, &recorded);
    if (c.jumpAtRapid) {
        ASSERT_EQ(result.findings.size(), 1u) << ::testing::PrintToString(FindingTexts(result));
        EXPECT_EQ(result.findings[0].kind, FindingKind::Jump);
        EXPECT_EQ(result.findings[0].line, RapidLine(motions));
        EXPECT_EQ(result.findings[0].motionType, MotionType::Rapid);
        EXPECT_EQ(result.findings[0].severity, Severity::Warning);
    } else {
        EXPECT_TRUE(result.findings.empty()) << ::testing::PrintToString(FindingTexts(result));
    }
    for (const testing::Recorded& motion : recorded) EXPECT_TRUE(WithinTravel(motion.pose[2], c.cMin, c.cMax));
}

INSTANTIATE_TEST_SUITE_P(
    Programs, JumpPlacement,
    ::testing::Values(
        // 600 degrees of azimuth in all: starting a turn down, C runs on
        // through both passes.
        PlacementCase{"RowSevenStartsATurnDown", 7, -400, 400, 300, 300, false},
        PlacementCase{"RowEightStartsAtTheEndOfItsTravel", 8, -360, 360, 300, 300, false},
        // 540 degrees do not fit 400 of travel: the one jump is the rapid's.
        PlacementCase{"ShortTravelJumpsAtTheRapid", 12, -200, 200, 270, 270, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JumpPlacementCost, AJumpInTheCutStaysWhereNoRapidCanTakeIt) {
    // Without the rapid the forced jump is a jump in the cut: an error.
    const testing::LimitedMachine machine(12, 0, 0, -110, 110, -200, 200);
    std::vector<Motion> motions = TwoPasses(270, 270);
    for (Motion& motion : motions) motion.type = MotionType::Feed;
    const CheckResult result = CheckMotions(machine, motions);
    ASSERT_EQ(result.findings.size(), 1u) << ::testing::PrintToString(FindingTexts(result));
    EXPECT_EQ(result.findings[0].severity, Severity::Error);
    EXPECT_EQ(result.findings[0].motionType, MotionType::Feed);
}

// ---- A travel of many turns -------------------------------------------

TEST(WideTravel, TurnsNearestTheMotionBeforeAsTheCatalogueRowChooses) {
    const Machine& row = BuiltInMachine(2);
    const testing::LimitedMachine wide(2, -120, 30, 0, 0, -99999, 99999);
    // Azimuth on down past the half turn: -90, -115, ... -215.
    const std::vector<Pose> poses = {{-40, 0, -90}, {-40, 0, -115}, {-40, 0, -140},
                                     {-40, 0, -165}, {-40, 0, 170}, {-40, 0, 145}};
    std::vector<testing::Recorded> catalogue, widely;
    testing::CheckVectorsOfPoses(row, {poses[0]}, &catalogue);
    const CheckResult result = testing::CheckVectorsOfPoses(wide, poses, &widely);
    EXPECT_NEAR(widely[0].pose[2], catalogue[0].pose[2], 1e-6);
    EXPECT_NEAR(widely[0].pose[2], -90, 1e-4);
    // Each next turn is the one nearest the motion before: C follows the
    // program without a jump.
    for (std::size_t m = 0; m < poses.size(); ++m) EXPECT_NEAR(widely[m].pose[2], -90 - 25.0 * m, 1e-4) << m;
    EXPECT_TRUE(result.findings.empty()) << ::testing::PrintToString(FindingTexts(result));
    // Angles near zero keep their precision (near -97290 the vector was off
    // by 1.5e-5).
    for (std::size_t m = 0; m < poses.size(); ++m)
        EXPECT_LT(AngleBetweenDegrees(widely[m].vector, row.Forward(poses[m]).vector), 1e-5) << m;
}

// ---- Tool vectors of no direction ----------------------------------------

struct DegenerateCase {
    const char* name;
    Vector vector;
    bool degenerate;
};

class DegenerateVectors : public ::testing::TestWithParam<DegenerateCase> {};

TEST_P(DegenerateVectors, KeepThePoseAndAreTheirOwnFinding) {
    const DegenerateCase& c = GetParam();
    const Machine& machine = BuiltInMachine(testing::kAcTable);
    const Vector before = machine.Forward({-30, 0, 40}).vector;
    const Vector after = machine.Forward({-31, 0, 42}).vector;
    std::vector<testing::Recorded> recorded;
    const CheckResult result = CheckMotions(machine, {{before}, {c.vector}, {c.vector}, {after}}, &recorded);
    if (!c.degenerate) {
        EXPECT_EQ(result.summary.counts[static_cast<int>(FindingKind::Degenerate)], 0u);
        return;
    }
    ASSERT_EQ(FindingTexts(result), (std::vector<std::string>{"degenerate@2..3"}));
    const Finding& finding = result.findings[0];
    EXPECT_EQ(finding.severity, Severity::Error);
    EXPECT_EQ(FindingDetail(Language::Russian, finding, result),
              "вектор инструмента короче 0.00100: направления нет, станок остаётся в прежнем "
              "положении (2 движения)");
    for (int m : {1, 2})
        for (int slot : {0, 2}) EXPECT_EQ(recorded[m].pose[slot], recorded[0].pose[slot]) << m;
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, DegenerateVectors,
    ::testing::Values(DegenerateCase{"Zero", {0, 0, 0}, true},
                      // Was taken as 45 degrees and called out of reach.
                      DegenerateCase{"NearZero", {1e-7, 0, 1e-7}, true},
                      DegenerateCase{"JustShort", {0, 0, 9.9e-4}, true},
                      DegenerateCase{"NotANumber", {std::nan(""), 0, 1}, true},
                      DegenerateCase{"ShortButPointing", {2e-3, 0, 2e-3}, false},
                      DegenerateCase{"UnitLength", {0, 0, 1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DegenerateVectorsAtStart, FirstMotionKeepsTheStartPose) {
    const Machine& machine = BuiltInMachine(testing::kAcTable);
    CheckOptions options;
    options.start = {-20, 0, 15};
    std::vector<testing::Recorded> recorded;
    const CheckResult result =
        CheckMotions(machine, {{{0, 0, 0}}, {machine.Forward({-21, 0, 16}).vector}}, &recorded, options);
    EXPECT_EQ(FindingTexts(result), (std::vector<std::string>{"degenerate@1"}));
    EXPECT_EQ(recorded[0].pose[0], -20);
    EXPECT_EQ(recorded[0].pose[2], 15);
}

// ---- Unreachable motions ----------------------------------------------

TEST(UnreachableShown, AtTheNearestPoseWithinTheTravel) {
    const Machine& machine = BuiltInMachine(testing::kAcOneWay);  // A -120..10
    std::vector<testing::Recorded> recorded;
    const CheckResult result = testing::CheckVectorsOfPoses(machine, {{-20, 0, 0}, {-135, 0, 10}}, &recorded);
    ASSERT_EQ(result.summary.counts[static_cast<int>(FindingKind::Unreachable)], 1u);
    EXPECT_NEAR(recorded[1].pose[0], -120, 1e-9);
    EXPECT_NEAR(result.findings.back().value, -135, 1e-4);  // the finding tells how far it would go
    EXPECT_EQ(result.plot[1].axis[0], -120.0f);
}

TEST(UnreachableShown, OutOfReachSaysHowFarOff) {
    const Machine& machine = BuiltInMachine(testing::kNutating);
    const CheckModel model(machine);
    VectorCheck check(model, {});
    check.Add(1, {0.6, 0, 0.8});
    check.Add(2, {0.6, 0, -0.8});
    const CheckResult result = check.Finish();
    ASSERT_EQ(FindingTexts(result), (std::vector<std::string>{"unreachable@2"}));
    EXPECT_EQ(FindingDetail(Language::Russian, result.findings[0], result), "вектор инструмента вне досягаемости, отклонение до 106.26020° (1 движение)");
    EXPECT_EQ(result.findings[0].severity, Severity::Error);
}

}  // namespace
}  // namespace kinecalc::check
