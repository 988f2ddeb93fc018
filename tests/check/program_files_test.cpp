// Whole programs as files: small NC and CLSF programs with known findings,
// one case each, and the sample corpus on machines that fit it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "check/angles_csv.h"
#include "check/program_files.h"
#include "check_test_support.h"

namespace kinecalc::check {
namespace {

using testing::FindingTexts;

std::filesystem::path WriteProgram(const std::string& name, const std::string& text) {
    const auto folder = std::filesystem::temp_directory_path() / "kinecalc_check_tests";
    std::filesystem::create_directories(folder);
    const auto path = folder / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A CLSF program whose GOTOs carry the tool vectors of the given poses.
std::string ClsfOfPoses(const Machine& machine, const std::vector<Pose>& poses) {
    std::string text = "TOOL PATH/TEST,TOOL,MILL\nMULTAX\n";
    for (const Pose& pose : poses) {
        const Vector v = machine.Forward(pose).vector;
        char line[200];
        std::snprintf(line, sizeof line, "GOTO/10.0000,20.0000,30.0000,%.17g,%.17g,%.17g\n", v[0], v[1], v[2]);
        text += line;
    }
    return text + "END-OF-PATH\n";
}

struct ProgramCase {
    const char* name;
    const Machine& (*machine)();
    bool nc;
    std::string text;            // NC text; for CLSF built from poses
    std::vector<Pose> poses;     // CLSF only
    std::vector<std::string> findings;
    Pose start = {0, 0, 0};
};

const Machine& AcTable() { return BuiltInMachine(testing::kAcTable); }    // A -120..30
const Machine& AcOneWay() { return BuiltInMachine(testing::kAcOneWay); }  // A -120..10
const Machine& AcHalfTurnOneWay() {
    static const testing::LimitedMachine machine(testing::kAcTable, -120, 0, 0, 0, -180, 180);
    return machine;
}
const Machine& AcHalfTurnBothWays() {
    static const testing::LimitedMachine machine(testing::kAcTable, -120, 120, 0, 0, -180, 180);
    return machine;
}

std::vector<Pose> SweepAcross180() {
    std::vector<Pose> poses;
    for (double c = 155; c <= 205; c += 10) poses.push_back({-40, 0, c});
    return poses;
}

class ProgramFindings : public ::testing::TestWithParam<const ProgramCase*> {};

TEST_P(ProgramFindings, FileGivesItsFindings) {
    const ProgramCase& c = *GetParam();
    const Machine& machine = c.machine();
    const std::string text = c.nc ? c.text : ClsfOfPoses(machine, c.poses);
    const auto path = WriteProgram(std::string(c.name) + (c.nc ? ".nc" : ".cls"), text);
    CheckOptions options;
    options.start = c.start;
    CheckResult result;
    const int status = c.nc ? CheckNcFile(machine, path, options, result) : CheckClsfFile(machine, path, options, result);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(FindingTexts(result), c.findings);
    std::filesystem::remove(path);
}

// Line numbers are those of the source: comments, blank lines and blocks
// without an axis word are no motions but keep their lines.
const ProgramCase kCases[] = {
    {"NcLimitRun", AcOneWay, true,
     "%\n(LIMIT RUN)\nG90 G1 X0 A-5 C0\nX1 A15\nX2 A20\nF100\nX3 A12\nX4 A-5\nM30\n", {},
     {"limit@4..7 A"}},
    {"NcFlip", AcTable, true, "G90 G0 A20 C10\nG1 X5\nA-20 C190\n", {}, {"jump/flip@3 C"}},
    {"NcUnwind", AcTable, true, "G90 G0 A-30 C350\nG91 C-360\nG90 X1\n", {}, {"jump/unwind@2 C"}},
    {"NcSwing", AcTable, true, "N10 G90 G1 A-40 C0\nN20 C90\n", {}, {"jump/swing@2 C"}},
    {"NcPolePassage", AcTable, true, "G1 A-10 C0\nA-0.3\nC180\nA-10\n", {}, {"pole@2..3 C", "jump/flip@3 C"}},
    {"NcNothingFound", AcTable, true, "G90 G1 X0 Y0 Z5 A-10 C0\nX10\nA-12 C5\n(END)\nM30\n", {}, {}},
    {"ClsfUnreachableRun", AcOneWay, false, "", {{-20, 0, 0}, {-130, 0, 0}, {-135, 0, 10}, {-20, 0, 10}},
     {"jump/swing@4 A", "unreachable@4..5 A", "jump/swing@6 A"}},
    {"ClsfHalfTurnWithFullTravelStaysContinuous", AcTable, false, "", SweepAcross180(), {}},
    {"ClsfHalfTurnOneWayTiltJumpsOnce", AcHalfTurnOneWay, false, "", SweepAcross180(), {"jump/unwind@6 C"}},
    {"ClsfHalfTurnBothWaysTiltTakesOtherBranch", AcHalfTurnBothWays, false, "", SweepAcross180(), {}},
    // From 0 the program runs on the branch with A +40 and crosses nothing;
    // from the other branch too: the machine changes branch on its way to
    // the first motion rather than jump in the cut.
    {"ClsfStartPoseAtZero", AcHalfTurnBothWays, false, "", {{-40, 0, 170}, {-40, 0, 175}, {-40, 0, 185}, {-40, 0, 190}},
     {}},
    {"ClsfStartPoseOnTheOtherBranch", AcHalfTurnBothWays, false, "",
     {{-40, 0, 170}, {-40, 0, 175}, {-40, 0, 185}, {-40, 0, 190}}, {}, {-40, 0, 170}},
    {"ClsfPoleKeepsTheFreeAxis", AcOneWay, false, "", {{-20, 0, 30}, {0, 0, 0}, {-20, 0, 30}}, {"pole@4 C"}},
    {"ClsfNothingFound", AcTable, false, "", {{-20, 0, 30}, {-22, 0, 35}, {-25, 0, 40}}, {}},
};

INSTANTIATE_TEST_SUITE_P(Programs, ProgramFindings, ::testing::ValuesIn([] {
                             std::vector<const ProgramCase*> cases;
                             for (const ProgramCase& c : kCases) cases.push_back(&c);
                             return cases;
                         }()),
                         [](const auto& info) { return std::string(info.param->name); });

TEST(ProgramFiles, MissingFileCannotBeRead) {
    const Machine& machine = BuiltInMachine(2);
    CheckResult result;
    EXPECT_EQ(CheckNcFile(machine, "no/such/program.nc", {}, result), RecodeReadError);
    EXPECT_EQ(CheckClsfFile(machine, "no/such/program.cls", {}, result), RecodeReadError);
}

TEST(ProgramFiles, CancelStopsTheCheck) {
    const Machine& machine = BuiltInMachine(2);
    const auto path = WriteProgram("cancel.nc", "G1 A1\n");
    CheckResult result;
    EXPECT_EQ(CheckNcFile(machine, path, {}, result, [](std::uint64_t, std::uint64_t) { return false; }),
              RecodeCancelled);
}

TEST(ProgramFiles, SourceLinesComeBackFromTheIndex) {
    std::string text;
    for (int n = 1; n <= 10000; ++n) text += "N" + std::to_string(n) + (n % 3 == 0 ? " G1 A1\r\n" : " X1\n");
    const auto path = WriteProgram("index.nc", text);
    const Machine& machine = BuiltInMachine(2);
    CheckResult result;
    SourceIndex index;
    ASSERT_EQ(CheckNcFile(machine, path, {}, result, {}, {}, &index), 0);
    EXPECT_EQ(index.offsets.size(), 3u);
    EXPECT_EQ(ReadSourceLines(path, index, 4095, 3), (std::vector<std::string>{"N4095 G1 A1", "N4096 X1", "N4097 X1"}));
    EXPECT_EQ(ReadSourceLines(path, index, 9999, 5), (std::vector<std::string>{"N9999 G1 A1", "N10000 X1"}));
    EXPECT_EQ(ReadSourceLines(path, index, 1, 1), (std::vector<std::string>{"N1 X1"}));
}

TEST(ProgramFiles, AnglesCsvHoldsExactPosesOfPresentAxes) {
    const Machine& machine = BuiltInMachine(2);
    const auto path = WriteProgram("csv.nc", "(X)\nG1 A-30.25 C0.1\nC.0000001\n");
    const auto csvPath = path.string() + ".csv";
    std::FILE* file = std::fopen(csvPath.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    AnglesCsv csv(file, machine);
    CheckResult result;
    ASSERT_EQ(CheckNcFile(machine, path, {}, result, {},
                          [&](std::uint64_t line, const Pose& pose, const Vector& v) { csv.Write(line, pose, v); }),
              0);
    std::fclose(file);
    std::ifstream in(csvPath);
    std::string header, first, second;
    std::getline(in, header);
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(header, "line,A,C,i,j,k");
    const Vector v = machine.Forward({-30.25, 0, 0.1}).vector;
    EXPECT_EQ(first, "2,-30.25,0.1," + ExactText(v[0]) + "," + ExactText(v[1]) + "," + ExactText(v[2]));
    EXPECT_EQ(second.substr(0, 14), "3,-30.25,1e-07");
}

// ---- The sample corpus --------------------------------------------------

std::filesystem::path Corpus(const char* file) { return std::filesystem::path(KINECALC_CORPUS_DIR) / file; }

struct CorpusCase {
    const char* name;
    const char* file;
    int row;
    bool nc;
    std::uint64_t motions;
    std::vector<std::string> findings;  // the first few, in order
    std::uint64_t counts[4];            // limit, jump, pole, unreachable
};

class CorpusFindings : public ::testing::TestWithParam<CorpusCase> {};

TEST_P(CorpusFindings, SampleProgramOnAFittingMachine) {
    const CorpusCase& c = GetParam();
    const auto path = Corpus(c.file);
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample corpus not found: " << path;
    const Machine& machine = BuiltInMachine(c.row);
    CheckResult result;
    ASSERT_EQ(c.nc ? CheckNcFile(machine, path, {}, result) : CheckClsfFile(machine, path, {}, result), 0);
    EXPECT_EQ(result.summary.motions, c.motions);
    std::vector<std::string> first = FindingTexts(result);
    if (first.size() > c.findings.size()) first.resize(c.findings.size());
    EXPECT_EQ(first, c.findings);
    for (int kind = 0; kind < 4; ++kind) EXPECT_EQ(result.summary.counts[kind], c.counts[kind]) << kind;
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusFindings, ::testing::Values(
    // A/C table, A -120..10, C -360..360: C runs to -399.805 in three places
    // and turns +399.805 into the pole at the end (line 4504: 40 degrees off
    // a whole turn, so no unwind; the pole passage tells C's turn and A's
    // 46.6 degrees are the swing); every blade starts with a swing of C.
    CorpusCase{"ImpellerOnAcTable", "nc/linuxcnc_impeller_xyzac_g93.ngc", 4, true, 4492,
               {"jump/swing@494 C", "jump/swing@978 C", "jump/swing@1462 C"}, {3, 9, 1, 0}},
    // B/C table, B -110..110, C -360..360: 3+2 positionings pass the pole
    // (tool along k) with C turning there; the pole passage tells the turn,
    // no jump does. B swinging 75 degrees back out of the pole while C turns
    // (lines 743 and 1846) is a jump of B.
    CorpusCase{"HermleBcOnBcTable", "nc/linuxcnc_boat_xyzbc_hermle_g93.ngc", 8, true, 1821,
               {"pole@54 C", "pole@98 C", "jump/swing@154 C"}, {0, 11, 7, 0}},
    // 45-degree head: the file's tool axes are written in a coordinate system
    // whose z points down (k < 0 throughout), which such a head never
    // reaches: one unreachable run over every motion. B swinging 131 degrees
    // out of the pole at line 4424 (C turning further) is a jump of B; the
    // choice puts two pairs of jumps in a row (lines 5531-5532, 9758-9759)
    // into one each, since jumps now weigh before travel.
    CorpusCase{"VariableAxisClsfOnNutatingHead", "clsf/nx_varaxis_5axis_large_ust_a2.cls", 5, false, 4660,
               {"pole@11 C", "unreachable@11..21020 B", "jump/swing@4424 B"}, {0, 274, 12, 1}},
    // B swinging 40 degrees out of the pole at line 155 is a jump of B.
    CorpusCase{"SmallVariableAxisClsfOnNutatingHead", "clsf/nx_varaxis_5axis_ust_a.cls", 5, false, 120,
               {"pole@11 C", "unreachable@11..612", "jump/swing@155 B"}, {0, 10, 2, 1}},
    // Blanks before the slash ("GOTO  /") are no motion statement for the
    // recoder either.
    CorpusCase{"CatiaAptHasNoDecodedMotion", "clsf/catia_apt_5axis_peening_crlf.aptsource", 1, false, 0, {}, {0, 0, 0, 0}}
), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kinecalc::check
