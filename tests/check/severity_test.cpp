// How much each finding asks of the technologist, and the motion it sits
// at: a cut (feed) or a rapid.
#include <gtest/gtest.h>

#include "check_test_support.h"

namespace kinecalc::check {
namespace {

using testing::FindingText;

// F and R keep the case tables short: each motion is tagged as a cut (feed) or a rapid, and the
// severity of a finding depends on which one it sits at.
constexpr MotionType F = MotionType::Feed;
constexpr MotionType R = MotionType::Rapid;

// A pose with the kind of motion that reaches it, as PoseCheck::Add takes them.
struct TypedPose {
    Pose pose;
    MotionType type;
};

// One program of motions on a built-in machine row, with the findings it must give, in the order
// they come back in result.findings.
struct SeverityCase {
    const char* name;
    int row;
    std::vector<TypedPose> motions;
    std::vector<std::string> findings;  // "kind@line axis severity/motion"
    // The pose the machine stands at before the first motion. ReturnHomeToAnotherStart sets it to
    // {-10, 0, 90}, so its closing rapid to that pose counts as a return home.
    Pose start = {0, 0, 0};
};

class Severities : public ::testing::TestWithParam<SeverityCase> {};

TEST_P(Severities, EachFindingWeighsWhatItCosts) {
    const SeverityCase& c = GetParam();
    const Machine& machine = BuiltInMachine(c.row);
    const CheckModel model(machine);
    CheckOptions options;
    options.start = c.start;
    PoseCheck check(model, options);
    // Lines are numbered from 1 in case order, so "@2" in an expected text is the second motion.
    std::uint64_t line = 0;
    for (const TypedPose& motion : c.motions) check.Add(++line, motion.pose, motion.type);
    // Finish is called only after every Add. The cases show why: a rapid to the start pose counts
    // as a return home only when no cut follows it (HomeInTheMiddleIsNoEnd).
    const CheckResult result = check.Finish();
    std::vector<std::string> texts;
    // Severity and motion type are appended, e.g. "limit@2..3 A error/rapid". In these cases a run
    // reports the motion type of its first line, while any cut in the run raises its severity.
    for (const Finding& finding : result.findings)
        texts.push_back(FindingText(result, finding) + " " + SeverityName(finding.severity) + "/" +
                        MotionTypeName(finding.motionType));
    EXPECT_EQ(texts, c.findings);
}

// Row 2: A -120..30, C -360..360; row 4: A -120..10.
INSTANTIATE_TEST_SUITE_P(
    Programs, Severities,
    ::testing::Values(
        SeverityCase{"LimitIsAnError", 4, {{{-5, 0, 0}, F}, {{15, 0, 0}, R}, {{16, 0, 0}, F}},
                     {"limit@2..3 A error/rapid"}},
        SeverityCase{"JumpInTheCutIsAnError", 2, {{{-40, 0, 0}, F}, {{-40, 0, 90}, F}}, {"jump/swing@2 C error/feed"}},
        SeverityCase{"JumpAtARapidIsAWarning", 2, {{{-40, 0, 0}, F}, {{-40, 0, 90}, R}},
                     {"jump/swing@2 C warning/rapid"}},
        SeverityCase{"PoleInTheCutIsAWarning", 2, {{{-10, 0, 0}, F}, {{-0.3, 0, 0}, F}, {{-10, 0, 0}, F}},
                     {"pole@2 C warning/feed"}},
        SeverityCase{"PoleAtARapidIsANote", 2, {{{-10, 0, 0}, F}, {{-0.3, 0, 0}, R}, {{-10, 0, 0}, R}},
                     {"pole@2 C note/rapid"}},
        // Any cut within the cone makes the passage a warning.
        SeverityCase{"PoleRunWithACutIsAWarning", 2,
                     {{{-10, 0, 0}, F}, {{-0.3, 0, 0}, R}, {{-0.2, 0, 5}, F}, {{-10, 0, 5}, R}},
                     {"pole@2..3 C warning/rapid"}},
        // The closing rapid back to the start pose: the jump there is the
        // end of the program.
        SeverityCase{"ReturnHomeIsANote", 2, {{{-60, 0, 20}, F}, {{-60, 0, 25}, F}, {{0, 0, 0}, R}},
                     {"jump/swing@3 A note/rapid", "pole@3 C note/rapid"}},
        SeverityCase{"ReturnHomeOverTwoRapids", 2,
                     {{{-60, 0, 20}, F}, {{-60, 0, 200}, R}, {{-40, 0, 0}, R}, {{0, 0, 0}, R}},
                     {"jump/swing@2 C note/rapid", "jump/swing@3 C note/rapid", "jump/swing@4 A note/rapid",
                      "pole@4 C note/rapid"}},
        SeverityCase{"ReturnHomeToAnotherStart", 2, {{{-60, 0, 20}, F}, {{-10, 0, 90}, R}},
                     {"jump/swing@2 C note/rapid"}, {-10, 0, 90}},
        SeverityCase{"RapidElsewhereIsNoReturnHome", 2, {{{-60, 0, 20}, F}, {{-5, 0, 20}, R}},
                     {"jump/swing@2 A warning/rapid"}},
        SeverityCase{"HomeInTheMiddleIsNoEnd", 2, {{{-60, 0, 20}, F}, {{0, 0, 0}, R}, {{-0.5, 0, 0}, F}},
                     {"jump/swing@2 A warning/rapid", "pole@2..3 C warning/rapid"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SeverityTexts, ReturnHomeSaysSo) {
    const Machine& machine = BuiltInMachine(2);
    const CheckModel model(machine);
    PoseCheck check(model, {});
    check.Add(1, {-60, 0, 20}, F);
    check.Add(2, {-10, 0, 0}, R);
    check.Add(3, {0, 0, 0}, R);
    const CheckResult result = check.Finish();
    ASSERT_FALSE(result.findings.empty());
    EXPECT_EQ(FindingDetail(Language::Russian, result.findings[0], result),
              "A +50.00000°, C -20.00000°; инструмент поворачивается на 50.67501°; возврат в исходное положение");
}

}  // namespace
}  // namespace kinecalc::check
