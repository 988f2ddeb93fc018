// Findings over programs whose angles are given: each case a small program
// on a machine and the findings it must give, in order.
#include <gtest/gtest.h>

#include <cmath>

#include "check_test_support.h"

namespace kinecalc::check {
namespace {

using testing::CheckPoses;
using testing::FindingTexts;

struct PoseCase {
    const char* name;
    int row;
    std::vector<Pose> poses;
    std::vector<std::string> findings;
    // Default threshold: a 30-degree C move counts as no jump, while 20 degrees under a threshold
    // of 10 is a swing.
    double jumpDegrees = 30;
};

class PoseFindings : public ::testing::TestWithParam<PoseCase> {};

TEST_P(PoseFindings, FindsWhatTheProgramDoes) {
    const PoseCase& c = GetParam();
    CheckOptions options;
    options.jumpDegrees = c.jumpDegrees;
    const Machine& machine = BuiltInMachine(c.row);
    // The machine's own travels apply here; CheckPoses takes the given angles as they are and
    // solves no vectors.
    const CheckResult result = CheckPoses(machine, c.poses, options);
    EXPECT_EQ(FindingTexts(result), c.findings);
    // Every pose is one motion, whether or not it raised a finding.
    EXPECT_EQ(result.summary.motions, c.poses.size());
}

// Row 2: A -120..30, C -360..360; row 4: A -120..10.
INSTANTIATE_TEST_SUITE_P(
    Programs, PoseFindings,
    ::testing::Values(
        PoseCase{"LimitRunsMergeConsecutiveMotions", 4,
                 {{-5, 0, 0}, {15, 0, 0}, {20, 0, 0}, {12, 0, 0}, {-5, 0, 0}, {11, 0, 0}},
                 {"limit@2..4 A", "limit@6 A"}},
        PoseCase{"BothLimitsOfTwoAxes", 2,
                 {{-125, 0, 370}, {-121, 0, 365}, {-119, 0, 359}},
                 {"limit@1..2 A", "limit@1..2 C"}},
        PoseCase{"FlipKeepsTheToolDirection", 2, {{20, 0, 10}, {-20, 0, 190}}, {"jump/flip@2 C"}},
        PoseCase{"UnwindIsAWholeTurn", 2, {{-30, 0, 350}, {-30, 0, -10}}, {"jump/unwind@2 C"}},
        // Within the jump threshold of a whole turn: the table turns back
        // round to a pose 10 degrees on, an unwind and no swing.
        PoseCase{"UnwindIsNearAWholeTurn", 2, {{-30, 0, 355}, {-30, 0, 5}}, {"jump/unwind@2 C"}},
        PoseCase{"UnwindOfMoreThanATurn", 2, {{-30, 0, -10}, {-30, 0, 355}}, {"jump/unwind@2 C"}},
        PoseCase{"TurnFarFromWholeIsASwing", 2, {{-30, 0, 0}, {-30, 0, 300}}, {"jump/swing@2 C"}},
        PoseCase{"SwingTurnsTheTool", 2, {{-40, 0, 0}, {-40, 0, 90}}, {"jump/swing@2 C"}},
        PoseCase{"JumpThresholdIsAnOption", 2, {{-40, 0, 0}, {-40, 0, 20}}, {"jump/swing@2 C"}, 10},
        PoseCase{"MoveAtTheThresholdIsNoJump", 2, {{-40, 0, 0}, {-40, 0, 30}}, {}},
        PoseCase{"PolePassageWithItsFlip", 2,
                 {{-10, 0, 0}, {-0.3, 0, 0}, {-0.3, 0, 180}, {-10, 0, 180}},
                 {"pole@2..3 C", "jump/flip@3 C"}},
        // The pole passage tells the free axis's turn: C swinging as the
        // tool comes to the pole is no jump of its own; A is no free axis.
        PoseCase{"FreeAxisSwingIntoThePoleIsThePassage", 2, {{-20, 0, 0}, {0, 0, 90}, {-20, 0, 90}}, {"pole@2 C"}},
        PoseCase{"OtherAxisSwingIntoThePoleIsAJump", 2, {{-40, 0, 0}, {-0.5, 0, 0}}, {"jump/swing@2 A", "pole@2 C"}},
        // ... even while the free axis turns further than it.
        PoseCase{"OtherAxisSwingBesideAFreeAxisTurnIsAJump", 2, {{-40, 0, 0}, {-0.5, 0, 100}},
                 {"jump/swing@2 A", "pole@2 C"}},
        PoseCase{"SmoothProgramFindsNothing", 2, {{-10, 0, 0}, {-12, 0, 5}, {-14, 0, 10}, {-14, 0, 12}}, {}},
        PoseCase{"SingleAxisMachine", 14, {{0, 10, 0}, {0, 80, 0}, {0, 400, 0}}, {"jump/swing@2 B", "limit@3 B", "jump/swing@3 B"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PoseFindingsValues, LimitRunCarriesWorstValueAndLimit) {
    const Machine& machine = BuiltInMachine(4);
    const CheckResult result = CheckPoses(machine, {{-5, 0, 0}, {15, 0, 0}, {20, 0, 0}, {12, 0, 0}});
    ASSERT_EQ(result.findings.size(), 1u);
    const Finding& limit = result.findings[0];
    EXPECT_EQ(limit.value, 20);
    EXPECT_TRUE(limit.hasLimit);
    EXPECT_EQ(limit.limit, 10);
    EXPECT_EQ(limit.motion, 1u);
    EXPECT_EQ(limit.lastMotion, 3u);
    EXPECT_EQ(FindingDetail(Language::Russian, limit, result), "A выше предела 10.00000°, худшее значение 20.00000° (3 движения)");
}

// C stands at 0 before the tool comes within the pole cone and at 170 after it leaves, so the pole
// finding's value is 170. The flip inside the cone, from C 0 to C 180, is the second finding.
TEST(PoseFindingsValues, PoleTurnCountsFromBeforeToAfterTheCone) {
    const Machine& machine = BuiltInMachine(2);
    const CheckResult result =
        CheckPoses(machine, {{-10, 0, 0}, {-0.3, 0, 0}, {-0.3, 0, 180}, {-10, 0, 170}});
    ASSERT_EQ(result.findings.size(), 2u);
    EXPECT_EQ(result.findings[0].value, 170);
    EXPECT_EQ(result.findings[1].value, 180);
    EXPECT_EQ(FindingDetail(Language::Russian, result.findings[0], result),
              "инструмент в пределах 1.00000° от полюса (0.00000, 0.00000, 1.00000), 2 движения; C поворачивается на "
              "+170.00000°");
    // With A at -0.3 on both sides, C 0 and C 180 put the tool 0.3 degrees either side of the
    // pole, so it turns 0.6 degrees.
    EXPECT_EQ(FindingDetail(Language::Russian, result.findings[1], result), "A +0.00000°, C +180.00000°; инструмент поворачивается на 0.60000°");
}

// With no motion before the run, the turn is measured from the start option's C of 40 to the 100
// after the cone, which gives 60.
TEST(PoseFindingsValues, PoleRunAtTheFirstMotionTurnsFromTheStartPose) {
    const Machine& machine = BuiltInMachine(2);
    CheckOptions options;
    options.start = {-20, 0, 40};
    const CheckResult result = CheckPoses(machine, {{-0.2, 0, 100}, {-20, 0, 100}}, options);
    ASSERT_EQ(FindingTexts(result), (std::vector<std::string>{"pole@1 C"}));
    EXPECT_EQ(result.findings[0].value, 60);
}

// A moves -10 → -30 → -20, so it travels 20 + 10 = 30; C moves 5 → -5 → 15, so it travels 10 + 20
// = 30.
TEST(PoseFindingsValues, SummaryHoldsRangeAndTravelOfPresentAxes) {
    const Machine& machine = BuiltInMachine(2);
    const CheckResult result = CheckPoses(machine, {{-10, 0, 5}, {-30, 0, -5}, {-20, 0, 15}});
    const CheckSummary& summary = result.summary;
    EXPECT_EQ(summary.motions, 3u);
    EXPECT_EQ(summary.axes[0].min, -30);
    EXPECT_EQ(summary.axes[0].max, -10);
    EXPECT_EQ(summary.axes[0].travel, 30);
    EXPECT_EQ(summary.axes[2].min, -5);
    EXPECT_EQ(summary.axes[2].max, 15);
    EXPECT_EQ(summary.axes[2].travel, 30);
    // This program stays within both travels and makes no large move, so every finding count stays
    // zero.
    for (const std::uint64_t count : summary.counts) EXPECT_EQ(count, 0u);
}

TEST(PoseFindingsValues, PlotHoldsEveryMotionCompactly) {
    // The bound matches the 24-byte element that the block-store test uses.
    static_assert(sizeof(PlotMotion) <= 24);
    const Machine& machine = BuiltInMachine(2);
    const CheckResult result = CheckPoses(machine, {{-90, 0, 0}, {0, 0, 45}});
    ASSERT_EQ(result.plot.Size(), 2u);
    EXPECT_EQ(result.plot[0].line, 1u);
    EXPECT_FLOAT_EQ(result.plot[0].axis[0], -90.0f);
    // Tilt follows A alone: A -90 gives a tilt of 90, while the second pose has A at 0 and a tilt
    // of 0 despite C at 45.
    EXPECT_NEAR(result.plot[0].tilt, 90.0f, 1e-4);
    EXPECT_FLOAT_EQ(result.plot[1].axis[2], 45.0f);
    EXPECT_NEAR(result.plot[1].tilt, 0.0f, 1e-4);
}

}  // namespace
}  // namespace kinecalc::check
