// The linear axes and feeds of a machine with geometry: small programs with
// known positions and block times, one case each, and the impeller on an own
// A/C trunnion.
//
// The trunnion below (the one of the machine-file example): the part zero is
// 180 mm below the spindle's gauge point at Z = 0, 60 mm below A's line.
// With TCP on, a tip at (0, 0, z) sits on C's line, so C does not move it,
// and A at theta puts Z at -120 + (z - 60) cos(theta). With TCP off Z reads
// -180 + z whatever the tilt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "check/program_files.h"
#include "check_test_support.h"
#include "machines/machine_files.h"
#include "machines/own_machine.h"
#include "messages/machine_file_texts.h"

namespace kinecalc::check {
namespace {

using testing::FindingTexts;

constexpr const char* kTrunnion = R"({ "name": "Trunnion A/C 650", "tool": [0, 0, 1], "spindle": [0, 0, 0], "origin": [0, 0, -180],
  "linear": [ { "axis": "X", "limits": [XMIN, XMAX], "max_speed": 30000 },
              { "axis": "Y", "limits": [-300, 300], "max_speed": 30000 },
              { "axis": "Z", "limits": [-500, 0],   "max_speed": 20000 } ],
  "rotary": [
    { "axis": "A", "on": "table", "direction": [-1, 0, 0], "point": [0, 0, -120], "limits": [-120, 30], "max_speed": 5400 },
    { "axis": "C", "on": "table", "direction": [0, 0, -1], "point": [0, 0, 0], "limits": [-99999, 99999], "max_speed": 10800 } ] })";

std::unique_ptr<OwnMachine> LoadMachine(std::string text, const std::string& xMin = "-325",
                                        const std::string& xMax = "325") {
    text.replace(text.find("XMIN"), 4, xMin);
    text.replace(text.find("XMAX"), 4, xMax);
    MachineLoad load;
    ParseMachineText(text, "m.json", load);
    EXPECT_TRUE(load.findings.empty()) << (load.findings.empty() ? "" : FormatFinding(Language::Russian, load.findings[0]));
    if (load.machines.empty()) return nullptr;
    return std::make_unique<OwnMachine>(load.machines[0]);
}

std::filesystem::path WriteProgram(const std::string& name, const std::string& text) {
    // A folder of each test's own: ctest runs the tests side by side.
    const auto folder = std::filesystem::temp_directory_path() / "kinecalc_linear_check_tests" /
                        ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(folder);
    const auto path = folder / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Findings of the linear axes and the feeds only, with their worst value and
// limit: "travel@2 Z -510/-500".
std::vector<std::string> LinearFindings(const CheckResult& result) {
    std::vector<std::string> texts;
    for (const Finding& finding : result.findings) {
        if (finding.kind != FindingKind::Travel && finding.kind != FindingKind::Speed) continue;
        char numbers[64];
        std::snprintf(numbers, sizeof numbers, " %.6g/%.6g", finding.value, finding.limit);
        texts.push_back(testing::FindingText(result, finding) + numbers);
    }
    return texts;
}

struct LinearCase {
    const char* name;
    std::string program;
    bool tcpStart;
    std::vector<std::string> findings;
    std::vector<float> reachable;  // reachable feed of every motion, when given
};

class LinearPrograms : public ::testing::TestWithParam<LinearCase> {};

TEST_P(LinearPrograms, ProgramGivesItsLinearFindings) {
    const LinearCase& c = GetParam();
    const auto machine = LoadMachine(kTrunnion);
    ASSERT_NE(machine, nullptr);
    CheckOptions options;
    options.tcpStart = c.tcpStart;
    CheckResult result;
    ASSERT_EQ(CheckNcFile(*machine, WriteProgram(std::string(c.name) + ".nc", c.program), options, result), 0);
    ASSERT_TRUE(result.hasGeometry);
    ASSERT_EQ(result.travel.Size(), result.plot.Size());
    EXPECT_EQ(LinearFindings(result), c.findings);
    if (c.reachable.empty()) return;
    std::vector<float> reachable;
    for (std::uint64_t m = 0; m < result.travel.Size(); ++m) reachable.push_back(result.travel[m].reachableFeed);
    EXPECT_EQ(reachable, c.reachable);
}

// Z words that, with TCP off, put Z below -500 on lines 2, 5 and 6; with TCP
// on the tilt of 40 degrees shortens the 390 mm below A's line to 299 in Z,
// and only line 5 (A at 0) leaves the travel.
const char* const kTilt =
    "G94 G1 F1000 X0 Y0 Z0 A0 C0\n"
    "A-40 Z-330\n"
    "Z-300\n"
    "A0\n"
    "Z-330\n"
    "A-40 Z-340\n";

// The same Z word on lines 1, 3 and 5: off on line 1 (Z at -180 - 330), on
// from line 2 (the tip 390 mm below A's line at 40 degrees: Z at -419), off
// again from line 4.
std::string TcpSwitched(const char* on, const char* off) {
    return std::string("G94 G1 F1000 X0 Y0 Z-330 A-40 C0\n") + on + "\nZ-330\n" + off + "\nX100 Z-331\n";
}

INSTANTIATE_TEST_SUITE_P(Programs, LinearPrograms, ::testing::Values(
    LinearCase{"TiltTcpOff", kTilt, false, {"travel@2 Z -510/-500", "travel@5..6 Z -520/-500"}, {}},
    LinearCase{"TiltTcpOn", kTilt, true, {"travel@5 Z -510/-500"}, {}},
    LinearCase{"TcpSwitchedByM428", TcpSwitched("M428", "M429"), false,
               {"travel@1 Z -510/-500", "travel@5 Z -511/-500"}, {}},
    LinearCase{"TcpSwitchedByG43_4", TcpSwitched("G43.4 H1", "G49"), false,
               {"travel@1 Z -510/-500", "travel@5 Z -511/-500"}, {}},
    LinearCase{"TcpSwitchedByTraori", TcpSwitched("TRAORI", "TRAFOOF"), false,
               {"travel@1 Z -510/-500", "travel@5 Z -511/-500"}, {}},
    // 1/300 minute for A's 30 degrees: 9000 degrees/min against 5400; the
    // 10 mm at 3000 mm/min fall to 1800.
    LinearCase{"InverseTimeOverRotarySpeed", "G1 X0 Y0 Z0 A0 C0 F1000\nG93 X10 A-30 F300\n", false,
               {"speed@2 A 9000/5400"}, {1000, 1800}},
    // 10 mm at 6000 mm/min take 1/600 minute: A at 18000 degrees/min.
    LinearCase{"PerMinuteOverRotarySpeed", "G94 G1 X0 Y0 Z0 A0 C0 F6000\nX10 A-30\n", false,
               {"speed@2 A 18000/5400"}, {6000, 1800}},
    // No X, Y, Z move: the degrees over F. At 1000 A keeps its speed; at 9000
    // the reachable feed is A's own limit.
    LinearCase{"RotaryOnlyPerMinute", "G94 G1 X0 Y0 Z0 A0 C0 F1000\nA-30\nA0 F9000\n", false,
               {"speed@3 A 9000/5400"}, {1000, 1000, 5400}},
    // Past the pole (A near 0) C turns 90 degrees within 5 mm at 1000 mm/min:
    // 18000 degrees/min, so the feed there falls to 600.
    LinearCase{"PoleCutsTheFeed",
               "G94 G1 F1000 X-10 Y0 Z0 A-1 C0\nX-5 A-0.5\nX0 A-0.1 C90\nX5 A-0.5 C180\nX10 A-1\n", true,
               {"speed@3..4 C 18000/10800"}, {1000, 1000, 600, 600, 1000}},
    // A rapid takes what its slowest axis needs at full speed: no axis is
    // ever too fast there, and the plot's feed is 0.
    LinearCase{"RapidIsFastAndFine", "G94 G1 F1000 X0 Y0 Z0 A0 C0\nG0 X300 Y-250 Z-150 A-90 C180\n", false, {},
               {1000, 0}}),
    [](const ::testing::TestParamInfo<LinearCase>& info) { return std::string(info.param.name); });

// With TCP off the Z readings of kTilt are -180 (origin), -510, -480, -480,
// -510 and -520: the summary's smallest, largest and travel in mm.
TEST(LinearSummary, ReadingsOfEveryMotionGiveMinMaxAndTravel) {
    const auto machine = LoadMachine(kTrunnion);
    ASSERT_NE(machine, nullptr);
    CheckResult result;
    ASSERT_EQ(CheckNcFile(*machine, WriteProgram("summary.nc", kTilt), CheckOptions{}, result), 0);
    const AxisSummary& z = result.summary.linear[2];
    EXPECT_DOUBLE_EQ(z.min, -520);
    EXPECT_DOUBLE_EQ(z.max, -180);
    EXPECT_DOUBLE_EQ(z.travel, 400);
    const AxisSummary& x = result.summary.linear[0];
    EXPECT_EQ(x.min, 0);
    EXPECT_EQ(x.max, 0);
    EXPECT_EQ(x.travel, 0);
}

// A tool tilted 20 degrees reaches with A at -20 or at +20 and C turned
// half a turn: the two branches put a tip 100 mm off C's line on opposite
// sides in X. With X allowed only on one side, the choice takes the branch
// that stays there, whichever side it is.
TEST(LinearChoice, BranchThatKeepsTheLinearAxesInTravelWins) {
    const auto reference = LoadMachine(kTrunnion);
    ASSERT_NE(reference, nullptr);
    const Vector tilted = reference->Forward({-20, 0, 0}).vector;
    char motion[200];
    std::snprintf(motion, sizeof motion, "GOTO/100,0,0,%.17g,%.17g,%.17g\n", tilted[0], tilted[1], tilted[2]);
    const std::string program = std::string("MULTAX\nFEDRAT/MMPM,1000\n") + motion + motion;
    const auto path = WriteProgram("branch.cls", program);
    double chosenA[2] = {};
    const std::pair<const char*, const char*> sides[2] = {{"-50", "325"}, {"-325", "50"}};
    for (int s = 0; s < 2; ++s) {
        const auto machine = LoadMachine(kTrunnion, sides[s].first, sides[s].second);
        ASSERT_NE(machine, nullptr);
        CheckResult result;
        std::vector<Vec3> positions;
        const MotionSink sink = [&](std::uint64_t, const Pose& pose, const Vector&, const Vec3* position) {
            chosenA[s] = pose[0];
            positions.push_back(*position);
        };
        ASSERT_EQ(CheckClsfFile(*machine, path, {}, result, {}, sink), 0);
        EXPECT_EQ(LinearFindings(result), std::vector<std::string>{}) << sides[s].first;
        ASSERT_EQ(positions.size(), 2u);
        EXPECT_GT(positions[0][0] * (s == 0 ? 1 : -1), 50) << sides[s].first;
    }
    EXPECT_NEAR(chosenA[0], -chosenA[1], 1e-9);
    EXPECT_NEAR(std::fabs(chosenA[0]), 20, 1e-9);
}

// A CLSF check keeps every motion's vector, point and feed until its second
// walk; the walk frees them as it passes, so that they and the plot are
// never held whole at once: within 96 bytes per motion (109 if kept to the
// end).
TEST(LinearMemory, SecondWalkFreesTheKeptMotions) {
    const auto machine = LoadMachine(kTrunnion);
    ASSERT_NE(machine, nullptr);
    const CheckModel model(*machine);
    VectorCheck check(model, {});
    // Several blocks of every store (2 MB each, 65,536 kept motions to
    // 131,072 links), so that a last block partly filled weighs little.
    constexpr std::uint64_t kMotions = 4 * 65536;
    const Vector tilted = machine->Forward({-20, 0, 30}).vector;
    for (std::uint64_t m = 0; m < kMotions; ++m)
        check.Add(m + 1, tilted, MotionType::Feed, {static_cast<double>(m % 100), 0, 0}, 1000);
    const CheckResult result = check.Finish();
    ASSERT_EQ(result.travel.Size(), kMotions);
    EXPECT_LE(static_cast<double>(result.peakBytes) / kMotions, 96.0);
}

// The impeller (TCP on with M428, G93 throughout) on an A/C trunnion of
// 400 x 300 x 350 mm, A at 5400 and C at 10800 degrees/min
// (tests/check/machines/impeller_ac_200.json): every linear axis stays in
// its travel; at the start of each of the six blades (lines 494, 978, 1462,
// 1946, 2430, 2914) C swings 50.7 degrees in a block of 1/636 minute, which
// asks 32239 degrees/min of it: the feed there falls from 6300 to 2110
// mm/min.
TEST(LinearCorpus, ImpellerOnOwnTrunnion) {
    const auto path = std::filesystem::path(KINECALC_CORPUS_DIR) / "nc/linuxcnc_impeller_xyzac_g93.ngc";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample corpus not found: " << path;
    std::ifstream file(std::filesystem::path(KINECALC_SOURCE_DIR) / "tests/check/machines/impeller_ac_200.json");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    MachineLoad load;
    ParseMachineText(text, "impeller_ac_200.json", load);
    ASSERT_EQ(load.machines.size(), 1u);
    const OwnMachine machine(load.machines[0]);
    CheckResult result;
    ASSERT_EQ(CheckNcFile(machine, path, {}, result), 0);
    EXPECT_EQ(result.summary.motions, 4492u);
    EXPECT_EQ(result.summary.counts[static_cast<int>(FindingKind::Travel)], 0u);
    const std::vector<std::string> speeds = {"speed@494 C 32239.5/10800", "speed@978 C 32239.5/10800",
                                             "speed@1462 C 32239.5/10800", "speed@1946 C 32239.5/10800",
                                             "speed@2430 C 32239.5/10800", "speed@2914 C 32239.5/10800"};
    EXPECT_EQ(LinearFindings(result), speeds);
    float lowest = 1e30f;
    for (std::uint64_t m = 0; m < result.travel.Size(); ++m) {
        const PlotTravel& t = result.travel[m];
        if (t.feed > 0) lowest = std::min(lowest, t.reachableFeed / t.feed);
        EXPECT_TRUE(t.position[0] >= -200 && t.position[0] <= 200 && t.position[2] >= -350 && t.position[2] <= 0);
    }
    EXPECT_NEAR(lowest, 10800 / 32239.476, 1e-4);
}

}  // namespace
}  // namespace kinecalc::check
