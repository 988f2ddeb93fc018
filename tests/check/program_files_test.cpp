// Whole programs as files: small NC and CLSF programs with known findings,
// one case each, and the sample corpus on machines that fit it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "check/angles_csv.h"
#include "check/program_files.h"
#include "check_test_support.h"
#include "tests/batch/test_files.h"

namespace kinecalc::check {
namespace {

using testing::FindingTexts;

std::filesystem::path WriteProgram(const std::string& name, const std::string& text) {
    // A folder of each test's own: ctest runs the tests side by side.
    const auto folder = std::filesystem::temp_directory_path() / "kinecalc_check_tests" /
                        ::testing::UnitTest::GetInstance()->current_test_info()->name();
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
    // A comment holding a letter and a number is no motion and no angle; a
    // comment before the words hides none of them.
    {"NcCommentsHoldNoWords", AcTable, true, "(ROUGH A-30) G1 A-10 C0\n(A20 C300)\nG1 C20 ; C300\n", {}, {}},
    {"NcLowerCaseWords", AcOneWay, true, "g1 a-5 c0\na15\n", {}, {"limit@2 A"}},
    {"NcVariableIsNotedNotMisread", AcTable, true, "G1 A-10 C0\nG0 C=_C_HOME\nC10\n", {},
     {"unsupported@2", "unsupported@2"}},
    {"NcNumberBeyondTheRangeKeepsThePreviousAngle", AcTable, true, "G1 A-10 C0\nC1e400\nC10\n", {}, {"number@2"}},
    {"NcWithoutMotionIsEmpty", AcTable, true, "%\nM30\n", {}, {"empty@0"}},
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

TEST(ProgramFiles, ReaderFindingsCarryTheirSeverityCountAndText) {
    const auto path = WriteProgram("reader_findings.nc", "G1 A-10 C0\nC1e400\nG0 C=_C_HOME\nC1e999\nC5\n");
    CheckResult result;
    ASSERT_EQ(CheckNcFile(AcTable(), path, {}, result), 0);
    ASSERT_EQ(result.findings.size(), 3u);
    const Finding& number = result.findings[0];
    EXPECT_EQ(number.kind, FindingKind::Number);
    EXPECT_EQ(number.severity, Severity::Error);
    EXPECT_EQ(number.value, 2);
    EXPECT_EQ(FindingDetail(Language::Russian, number, result), "число вне диапазона «C1e400», всего: 2 строки; оставлено прежнее значение");
    EXPECT_EQ(result.findings[1].severity, Severity::Note);
    EXPECT_EQ(FindingDetail(Language::Russian, result.findings[1], result), "не распознано (выражение): «C=_C_HOME», всего: 1 строка");
    EXPECT_EQ(result.summary.counts[static_cast<int>(FindingKind::Number)], 1u);
    EXPECT_EQ(result.summary.counts[static_cast<int>(FindingKind::Unsupported)], 2u);
    EXPECT_EQ(result.summary.motions, 2u);
    std::filesystem::remove(path);
}

// The kind comes from the content: a CLSF file given as NC decodes no
// motion and says so; checked by its content it is read as CLSF, with a
// three-number GOTO keeping the tool axis.
TEST(ProgramFiles, FileOfTheOtherKind) {
    const auto path =
        WriteProgram("other_kind.cls", "TOOL PATH/T,TOOL,MILL\nGOTO/0,0,0,0.70710678,0,0.70710678\nGOTO/5,0,0\nRAPID\n"
                                       "GOTO/0,0,0,-0.70710678,0,0.70710678\nFEDRAT/MMPM,100\nGOTO/1,0,0\n");
    CheckResult asNc;
    ASSERT_EQ(CheckNcFile(AcTable(), path, {}, asNc), 0);
    // GOTO is a jump of a program's flow to the NC reader.
    EXPECT_EQ(FindingTexts(asNc), (std::vector<std::string>{"empty@0", "unsupported@2"}));
    EXPECT_EQ(asNc.findings[0].severity, Severity::Error);
    EXPECT_EQ(FindingDetail(Language::Russian, asNc.findings[0], asNc), "в файле не найдено ни одного движения: проверка ничего не подтверждает");

    CheckResult detected;
    ASSERT_EQ(CheckProgramFile(AcTable(), path, {}, detected), 0);
    EXPECT_EQ(detected.kind, ProgramKind::Clsf);
    EXPECT_EQ(detected.summary.motions, 4u);
    ASSERT_EQ(FindingTexts(detected), std::vector<std::string>{"jump/swing@5 C"});
    std::filesystem::remove(path);
}

#ifndef _WIN32
// In a child process: the check of the file with 64 MB of address space to
// spare; exits 0 when it ends with the out-of-memory code at line 2.
[[noreturn]] void CheckUnderAddressLimit(const std::filesystem::path& path) {
    long pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr || std::fscanf(statm, "%ld", &pages) != 1) std::_Exit(2);
    std::fclose(statm);
    const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (64u << 20);
    const rlimit space{limit, limit};
    setrlimit(RLIMIT_AS, &space);
    CheckResult result;
    RecodeDetails details;
    const int status = CheckNcFile(AcTable(), path, {}, result, {}, {}, nullptr, &details);
    if (status == RecodeOutOfMemory && details.failedLine == 2) std::_Exit(0);
    std::_Exit(10 + static_cast<int>(result.summary.motions));
}

// A line longer than the memory left ends the check with the out-of-memory
// code, never with a report of what came before it.
TEST(ProgramFiles, LineLargerThanMemoryIsOutOfMemory) {
    if (KINECALC_SANITIZED_BUILD) GTEST_SKIP() << "a sanitizer's own address space is larger than any limit";
    const auto path = WriteProgram("huge_line.nc", "G1 A-10\n");
    {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        const std::string chunk(1 << 20, '7');
        for (int i = 0; i < 160; ++i) out << chunk;
        out << "\nC10\n";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CheckUnderAddressLimit(path), ::testing::ExitedWithCode(0), "");
    std::filesystem::remove(path);
}
#endif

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
    // reaches: one unreachable run over every motion. B swinging out of the
    // pole while C turns is a jump of B (line 4424 of the large file, 155 of
    // the small one), and the choice puts pairs of jumps in a row into one
    // each, since jumps weigh before travel. Three-number GOTOs keep
    // the last tool axis and are motions (the recoder's reading skipped
    // them: 4660 and 120 motions), and the MSYS that turns the frame is a
    // note at its line.
    CorpusCase{"VariableAxisClsfOnNutatingHead", "clsf/nx_varaxis_5axis_large_ust_a2.cls", 5, false, 20057,
               {"frame@3", "pole@11..4421 C", "unreachable@11..22239 B"}, {0, 274, 12, 1}},
    CorpusCase{"SmallVariableAxisClsfOnNutatingHead", "clsf/nx_varaxis_5axis_ust_a.cls", 5, false, 546,
               {"frame@3", "pole@11..152 C", "unreachable@11..659"}, {0, 10, 2, 1}},
    // TRANS and AROT blocks are frame changes, not motions (65 blocks fewer
    // than the recoder's reading), and DEF, CYCLE800, the _X_HOME variables
    // and the X=_X_HOME values are noted as not understood, once per kind.
    CorpusCase{"SiemensFramesAndVariablesNoted", "nc/siemens_840d_spinner_u5_bc_traori.mpf", 5, true, 2542,
               {"unsupported@3", "unsupported@9", "unsupported@11", "unsupported@18", "pole@29..1015 C",
                "jump/swing@1030 B"},
               {0, 15, 2, 0}},
    // Lower-case words are read (the recoder's reading found no motion);
    // the g10 line's expressions and parameters are noted.
    CorpusCase{"LowerCaseDemoIsRead", "nc/linuxcnc_xyzab_tdr_demo_lowercase.ngc", 5, true, 30,
               {"pole@8 C", "unsupported@10", "unsupported@10", "jump/swing@21 B"}, {0, 5, 2, 0}},
    // Tilted-plane words are noted, the o-word loop too; the g0 moves are read.
    CorpusCase{"NutatingTiltedPlaneNoted", "nc/linuxcnc_nutating_g68_2_incremental.ngc", 5, true, 5,
               {"unsupported@4", "unsupported@6", "unsupported@6", "pole@9..13 C"}, {0, 0, 1, 0}},
    // Blanks before the slash ("GOTO  /") and numbers split by a '$'
    // continuation are read: the recoder's reading decoded no motion here.
    CorpusCase{"CatiaAptWithBlanksAndContinuations", "clsf/catia_apt_5axis_peening_crlf.aptsource", 1, false, 32,
               {"jump/swing@81 A", "jump/swing@89 A"}, {0, 5, 0, 0}}
), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kinecalc::check
