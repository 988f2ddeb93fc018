// The calculator commands of kinecalc-cli, parsed as main() parses them, with
// the standard streams captured.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/output_language.h"
#include "engine/catalogue.h"

namespace kinecalc::cli {
namespace {

// What one run left behind: the status RunCli settled on and everything written to the standard
// output and error while the command ran, starting from ExitOk.
struct CliRun {
    int status = ExitOk;
    std::string out;
    std::string err;
};

// Runs the calculator commands the way main() does. It puts a program name in front of the
// arguments, points argv into the strings, sends std::cout and std::cerr into string streams,
// parses, and puts the old buffers back before reading the text. A CLI::ParseError is reported
// through app.exit and always gives ExitUsage. Otherwise the status is whatever the command
// callbacks stored in exitCode.
CliRun RunCli(std::vector<std::string> args) {
    // CLI11 takes the first argv entry as the program name, so the first real argument must come
    // second.
    args.insert(args.begin(), "kinecalc-cli");
    std::vector<char*> argv;
    // data() gives writable char pointers into args, which stays unchanged and in scope until
    // parse has returned, so the pointers stay valid.
    for (std::string& arg : args) argv.push_back(arg.data());

    std::ostringstream out, err;
    // From here until the buffers are put back, all output of the commands lands in out and err;
    // the old buffers are kept so they can be restored.
    std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
    std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
    CliRun run;
    CLI::App app{"kinecalc-cli"};
    // Exactly one subcommand must be given, so an argument list with none, or with only options,
    // is a parse error.
    app.require_subcommand(1);
    // The commands hold a reference to exitCode and set it while they run inside parse, so it must
    // outlive the parse call.
    int exitCode = ExitOk;
    AddLanguageOption(app);
    AddCalculatorCommands(app, exitCode);
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
        // Read only after parse returns, because the command callbacks that set exitCode run
        // inside parse.
        run.status = exitCode;
    } catch (const CLI::ParseError& e) {
        // app.exit writes the error or help text for e to the redirected streams; its own return
        // value is not used, since every parse error counts as ExitUsage here.
        app.exit(e);
        run.status = ExitUsage;
    }
    // Restored before the strings are read and before any assertion, so gtest's own messages reach
    // the real streams.
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    run.out = out.str();
    run.err = err.str();
    return run;
}

TEST(CliSolve, VectorToAnglesAsJson) {
    const CliRun run = RunCli({"--language", "ru", "solve", "--machine", "DMU-125PB", "--vector", "0", "0.6", "0.8", "--json"});
    ASSERT_EQ(run.status, ExitOk) << run.err;
    // The output must be one JSON document; parse throws on anything else and the test fails.
    nlohmann::json result = nlohmann::json::parse(run.out);
    // The engine's four solutions as the fields and the further-solution
    // lines show them, each with its limit test (B travels 0..180).
    const double shown[4][3] = {{53.13010, 70.52878, 1}, {53.13010, -289.47123, 1}, {-53.13010, 289.47123, 0},
                                {-53.13010, -70.52878, 0}};
    // The four solutions are compared within 5e-6 of the shown values because the fields round to
    // five decimals.
    ASSERT_EQ(result["solutions"].size(), 4u);
    for (int n = 0; n < 4; ++n) {
        const nlohmann::json& solution = result["solutions"][n];
        EXPECT_EQ(solution.size(), 3u) << "B, C and the limit test";
        EXPECT_NEAR(solution["B"].get<double>(), shown[n][0], 5e-6);
        EXPECT_NEAR(solution["C"].get<double>(), shown[n][1], 5e-6);
        EXPECT_EQ(solution["within_limits"].get<bool>(), shown[n][2] == 1);
    }
    // The floating-valued keys are checked by tolerance and then erased, so the rest can be
    // compared exactly as a whole object.
    result.erase("solutions");
    EXPECT_EQ(result["reachable"], true);
    // The deviation is compared with a bound because it is near zero but not exactly zero.
    EXPECT_LT(result["deviation"].get<double>(), 1e-5) << "the degree factor's offset only";
    result.erase("reachable");
    result.erase("deviation");
    const nlohmann::json expected = nlohmann::json::parse(R"({
        "machine": 5, "method": 1,
        "fields": {"E1": "0.00000", "E2": "53.13010", "E3": "70.52878",
                   "E4": "0.00000000", "E5": "0.60000000", "E6": "0.80000000",
                   "E11": "0.00000", "E22": "53.13010", "E33": "-289.47123"},
        "aux_hidden": false,
        "messages": ["DMU-125PB>Доп. решение 1: B3=-53.1301  С3=289.4712 ",
                     "DMU-125PB>Доп. решение 2: B4=-53.1301  С4=-70.5288 "]})");
    // nlohmann::json objects compare without regard to key order, which is why the field order is
    // checked below in the raw text.
    EXPECT_EQ(result, expected);
    // Fields in their window order, not sorted by name.
    EXPECT_LT(run.out.find("\"E6\""), run.out.find("\"E11\""));
}

// The minus signs after --angles must be read as values, not options. The vector fields agree with
// 0.5 × 0.70711 ≈ 0.35355 and cos 30° ≈ 0.86603.
TEST(CliSolve, NegativeAnglesAreValues) {
    const CliRun run = RunCli({"--language", "ru", "solve", "--machine", "2", "--angles", "-30", "0", "-45"});
    ASSERT_EQ(run.status, ExitOk) << run.err;
    EXPECT_EQ(run.out,
              "E1 = -30.00000\nE2 = 0.00000\nE3 = -45.00000\n"
              "E4 = 0.35355338\nE5 = 0.35355339\nE6 = 0.86602541\n");
}

// The vector (0, 0, -0.5) has length 0.5, so it is scaled by koef=2. This machine turns k<0 into
// +k, which is why E6 = 1. The shown fields are printed first, then the messages, one per line.
TEST(CliSolve, PlainOutputListsShownFieldsThenMessages) {
    const CliRun vector = RunCli({"--language", "ru", "solve", "--machine", "3", "--vector", "0", "0", "-0.5"});
    ASSERT_EQ(vector.status, ExitOk) << vector.err;
    EXPECT_EQ(vector.out,
              "E1 = 0.00000\nE2 = 0.00000\nE3 = любое\nE4 = 0.00000000\nE5 = 0.00000000\nE6 = 1.00000000\n"
              "E11 = 0.00000\nE22 = 0.00000\nE33 = любое\n"
              "Проверка ввода :\n\t !! вектор={i,j,k} - не нормирован->нормируем... koef=2.000 \n"
              "DMU-50ev>Предупреждение! k<0 - ошибка! - исправляем....\n"
              "DMU-50ev>Доп. решение 1: B3=-0.0000  С3=180.0000 \n"
              "DMU-50ev>Доп. решение 2: B4=-0.0000  С4=-180.0000 \n");

    // The spherical machine hides the auxiliary angles.
    const CliRun spherical = RunCli({"--language", "ru", "solve", "--machine", "Cферическиe", "--vector", "0", "0", "1", "--json"});
    ASSERT_EQ(spherical.status, ExitOk) << spherical.err;
    // Machine 0 found by name here and by index below; its JSON keeps the auxiliary fields but
    // marks them hidden.
    const nlohmann::json json = nlohmann::json::parse(spherical.out);
    EXPECT_EQ(json["machine"], 0);
    EXPECT_EQ(json["aux_hidden"], true);
    EXPECT_EQ(json["fields"]["E11"], "0.00000");  // written, but hidden
    EXPECT_EQ(json["messages"].size(), 4u);
    const CliRun plain = RunCli({"--language", "ru", "solve", "--machine", "0", "--vector", "0", "0", "1"});
    // The plain output leaves the hidden auxiliary fields out altogether.
    EXPECT_EQ(plain.out.find("E11"), std::string::npos);
}

TEST(CliLine, KeysAndNegativeNumbers) {
    // line takes a single text argument; keyed values set B and C by name, so they land in E2 and
    // E3.
    const CliRun keys = RunCli({"--language", "ru", "line", "--machine", "3", "--method", "0", "B=30 C=40"});
    ASSERT_EQ(keys.status, ExitOk) << keys.err;
    EXPECT_NE(keys.out.find("E2 = 30.00000\nE3 = 40.00000\n"), std::string::npos) << keys.out;

    // "--" ends option parsing, so "-30 45" is taken as the line rather than an option. The 42
    // characters are the three field lines: 15 + 14 + 13.
    const CliRun negative = RunCli({"--language", "ru", "line", "--machine", "3", "--method", "0", "--", "-30 45"});
    ASSERT_EQ(negative.status, ExitOk) << negative.err;
    EXPECT_EQ(negative.out.substr(0, 42), "E1 = -30.00000\nE2 = 45.00000\nE3 = 0.00000\n");

    // With k=2 the vector is scaled by koef=0.5, giving E6 = 1.
    const CliRun vector = RunCli({"--language", "ru", "line", "--machine", "17", "--method", "1", "--json", "i=0 j=0 k=2"});
    ASSERT_EQ(vector.status, ExitOk) << vector.err;
    const nlohmann::json json = nlohmann::json::parse(vector.out);
    EXPECT_EQ(json["method"], 1);
    EXPECT_EQ(json["fields"]["E6"], "1.00000000");
    EXPECT_EQ(json["messages"],
              nlohmann::json::array({"Проверка ввода: !! вектор={i,j,k} - не нормирован->нормируем... koef=0.5000 "}));
}

// Each bad input must give ExitUsage, print nothing on the standard output, and have errorPart
// somewhere in the error text. An empty errorPart is found in any text, so those cases check only
// the status and the output.
TEST(CliUsage, BadInputGivesStatusTwo) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* errorPart;
    };
    const std::vector<Case> cases = {
        {"unknown machine", {"solve", "--machine", "DMU-999", "--angles", "0", "0", "0"}, "DMU-125PB"},
        {"index beyond the catalogue", {"line", "--machine", "18", "--method", "0", "1"}, "17  none"},
        {"missing number", {"solve", "--machine", "3", "--angles", "1", "2"}, "--angles"},
        {"no input", {"solve", "--machine", "3"}, "--vector"},
        {"both inputs", {"solve", "--machine", "3", "--angles", "1", "2", "3", "--vector", "0", "0", "1"}, ""},
        {"bad method", {"line", "--machine", "3", "--method", "2", "1 2 3"}, "--method"},
        {"unknown option", {"solve", "--machine", "3", "--angels", "1", "2", "3"}, ""},
        // An empty argument once sent the parser into an endless loop here.
        {"empty number, unknown option", {"solve", "--machine", "3", "--angles", "1", "", "-x"}, "--angles"},
        {"empty extra, unknown option", {"solve", "--machine", "3", "", "-x"}, ""},
    };
    for (const Case& c : cases) {
        // Names the case in every failure raised inside this iteration.
        SCOPED_TRACE(c.name);
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.status, ExitUsage);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.errorPart), std::string::npos) << run.err;
    }
}

TEST(CliMachines, OneRowPerMachine) {
    // Each row is index, name, scheme and description, separated by tabs.
    const CliRun plain = RunCli({"--language", "ru", "machines"});
    ASSERT_EQ(plain.status, ExitOk);
    EXPECT_NE(plain.out.find("5\tDMU-125PB\t2\tDMU-125PB - оси B (+0.0,+180.0), C (-360.0,+360.0)\n"),
              std::string::npos);
    // Row 17 is "none", with scheme -1 and no axes.
    EXPECT_NE(plain.out.find("17\tnone\t-1\tnone - оси \n"), std::string::npos);

    const CliRun json = RunCli({"--language", "ru", "machines", "--json"});
    const nlohmann::json rows = nlohmann::json::parse(json.out);
    // Eighteen built-in rows, indices 0 to 17.
    ASSERT_EQ(rows.size(), 18u);
    EXPECT_EQ(rows[11]["name"], ">ФП-14В7");
    EXPECT_EQ(rows[0]["scheme"], 99);
    EXPECT_EQ(rows[14]["axes"], "AGP630-800b - оси B (-360.0,+360.0)");
}

// Gives each test a folder of its own for machine files, emptied before the test and removed after
// it.
class CliOwnMachines : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of each test's own: ctest runs the tests side by side.
        folder_ = std::filesystem::path(::testing::TempDir()) / "kinecalc_cli_own_machines" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    // Returns the path as text, ready to pass after --machine-file.
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / name) << text;
        return (folder_ / name).string();
    }
    std::filesystem::path folder_;
};

// An own machine given by rotary axes on the table instead of a scheme number; the listing shows
// it with scheme 100.
constexpr const char* kTrunnion = R"({ "name": "Trunnion A/C",
  "rotary": [
    { "axis": "A", "on": "table", "direction": [-1, 0, 0], "limits": [-120, 30] },
    { "axis": "C", "on": "table", "direction": [0, 0, -1], "limits": [-360, 360] } ] })";

// Under --language en the report lines, the free angle, the machine list's
// descriptions and the machine files' findings are English.
TEST_F(CliOwnMachines, EnglishOutput) {
    const std::string trunnion = Write("trunnion.json", kTrunnion);
    const std::string broken = Write("broken.json", "{ \"name\": ");
    // The name differs from the built-in DMU-50ev only in letter case and is refused as already
    // taken.
    const std::string taken = Write("taken.json", R"({"name": "dmu-50EV", "scheme": 3, "axes": {"B": [0, 1], "C": [0, 1]}})");
    // When part is set, out need only be found within the output; err is always compared whole.
    struct Case {
        std::vector<std::string> args;
        std::string out;  // the whole output, or a part of it when `part`
        std::string err;
        bool part = false;
    };
    // 1e400 overflows a double, so A is refused and 0 taken. -400 lies outside C's travel of
    // -360..360.
    const Case cases[] = {
        {{"solve", "--machine", "3", "--vector", "0", "0", "-0.5"},
         "E1 = 0.00000\nE2 = 0.00000\nE3 = any\nE4 = 0.00000000\nE5 = 0.00000000\nE6 = 1.00000000\n"
         "E11 = 0.00000\nE22 = 0.00000\nE33 = any\n"
         "Input check:\n\t!! tool vector {i,j,k} is not a unit vector, normalised: factor=2.000\n"
         "DMU-50ev>Warning: k<0 is not valid for this machine, -k taken.\n"
         "DMU-50ev>Alternative solution 1: B3=-0.0000  C3=180.0000 \n"
         "DMU-50ev>Alternative solution 2: B4=-0.0000  C4=-180.0000 \n",
         ""},
        {{"solve", "--machine", "2", "--angles", "1e400", "0", "-400"},
         "Input check:\n\t!! A: number out of range, 0 taken.\nVariaxis-630>! outside travel limits: C -360.0°..360.0°\n",
         "", true},
        {{"line", "--machine", "17", "--method", "1", "0 0 0"}, "Input check: !! tool vector {i,j,k} is zero: 0,0,1 taken.\n",
         "", true},
        {{"solve", "--machine-file", trunnion, "--machine", "Trunnion A/C", "--vector", "0", "0", "1"},
         "Trunnion A/C>Solution 1: A=0.00000  C=any  within limits\n", "", true},
        {{"machines", "--machine-file", trunnion, "--machine-file", broken, "--machine-file", taken},
         "18\tTrunnion A/C\t100\tTrunnion A/C - axes A (-120.0,+30.0), C (-360.0,+360.0)\n",
         broken + ":1:11: not JSON: the text breaks here (check quotes, commas and brackets).\n" + taken +
             ": /name: name \"dmu-50EV\" is already taken by built-in machine \"DMU-50ev\".\n",
         true},
    };
    for (const Case& c : cases) {
        // Every case runs under --language en, put in front of the case's own arguments.
        std::vector<std::string> args = {"--language", "en"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun run = RunCli(args);
        if (c.part)
            EXPECT_NE(run.out.find(c.out), std::string::npos) << c.args[0] << "\n" << run.out;
        else
            EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err) << c.args[0];
    }
}

TEST_F(CliOwnMachines, ListedSolvedAndExported) {
    const std::string trunnion = Write("trunnion.json", kTrunnion);
    const std::string shop = Write("shop.json", R"({"name": "Shop B/C", "scheme": 3, "axes": {"B": [-115, 115], "C": [-99999, 99999]}})");
    const std::string broken = Write("broken.json", "{ \"name\": ");

    // The broken file takes no index: trunnion is 18 and shop 19. The listing is still printed,
    // but the status is ExitFailed.
    const CliRun list = RunCli({"--language", "ru", "machines", "--machine-file", trunnion, "--machine-file", broken, "--machine-file", shop});
    EXPECT_EQ(list.status, ExitFailed) << "a file it was given did not load";
    EXPECT_NE(list.out.find("18\tTrunnion A/C\t100\tTrunnion A/C - оси A (-120.0,+30.0), C (-360.0,+360.0)\n"),
              std::string::npos) << list.out;
    EXPECT_NE(list.out.find("19\tShop B/C\t3\tShop B/C - оси B (-115.0,+115.0), C (-99999.0,+99999.0)\n"),
              std::string::npos);
    EXPECT_EQ(list.err, broken + ":1:11: это не JSON: запись нарушена здесь (проверьте кавычки, запятые и скобки).\n");

    // The vector (0, 0.5, 0.866) tilts 30° from Z, so A = -30.
    const CliRun solve = RunCli({"--language", "ru", "solve", "--machine-file", trunnion, "--machine", "Trunnion A/C", "--vector", "0",
                                 "0.5", "0.8660254", "--json"});
    ASSERT_EQ(solve.status, ExitOk) << solve.err;
    const nlohmann::json json = nlohmann::json::parse(solve.out);
    EXPECT_EQ(json["machine"], "Trunnion A/C");
    EXPECT_EQ(json["fields"]["E1"], "-30.00000");
    // A of the second branch lies 3e-7 degrees beyond its travel's end at 30
    // (0.8660254 is not exactly cos 30): within the one travel tolerance, so
    // that branch and its other turn of C count as inside.
    ASSERT_EQ(json["solutions"].size(), 5u);
    EXPECT_TRUE(json["solutions"][1]["within_limits"].get<bool>());
    EXPECT_EQ(json["solutions"][0].size(), 3u) << "A, C and the limit test";
    EXPECT_NEAR(json["solutions"][0]["A"].get<double>(), -30, 1e-6);
    EXPECT_TRUE(json["solutions"][3]["within_limits"].get<bool>());

    const CliRun pole = RunCli({"--language", "ru", "solve", "--machine-file", trunnion, "--machine", "Trunnion A/C", "--vector", "0",
                                "0", "1", "--json"});
    // Along (0, 0, 1), C has no effect on the direction, so it is reported as the free axis.
    EXPECT_EQ(nlohmann::json::parse(pole.out)["free_axis"], "C");
    EXPECT_EQ(nlohmann::json::parse(pole.out)["reachable"], true);

    // A vector no angle reaches is marked, with the angle to the direction
    // solved instead; on a catalogue row as on an own machine.
    const nlohmann::json aside = nlohmann::json::parse(
        RunCli({"--language", "ru", "solve", "--machine", "14", "--vector", "0", "0.6", "0.8", "--json"}).out);
    EXPECT_EQ(aside["reachable"], false);
    EXPECT_GT(aside["deviation"].get<double>(), 36.8) << "at least the angle to the nearest direction (0, 0, 1)";

    // With B=30 and C=40: E4 = 0.5 × cos 40 ≈ 0.38302, E5 = 0.5 × sin 40 ≈ 0.32139, and E6 = cos
    // 30 ≈ 0.86603.
    const CliRun line = RunCli({"--language", "ru", "line", "--machine-file", shop, "--machine", "Shop B/C", "--method", "0", "B=30 C=40"});
    ASSERT_EQ(line.status, ExitOk) << line.err;
    EXPECT_NE(line.out.find("E4 = 0.38302222\nE5 = 0.32139380\nE6 = 0.86602541\n"), std::string::npos) << line.out;

    // The export adds the default tool direction and writes every number with a decimal point.
    const CliRun exported = RunCli({"--language", "ru", "machines", "--machine-file", trunnion, "--export", "Trunnion A/C"});
    EXPECT_EQ(exported.out, "{\n  \"name\": \"Trunnion A/C\",\n  \"tool\": [0.0, 0.0, 1.0],\n  \"rotary\": [\n"
                            "    { \"axis\": \"A\", \"on\": \"table\", \"direction\": [-1.0, 0.0, 0.0], \"limits\": [-120.0, 30.0] },\n"
                            "    { \"axis\": \"C\", \"on\": \"table\", \"direction\": [0.0, 0.0, -1.0], \"limits\": [-360.0, 360.0] }\n"
                            "  ]\n}\n");
    // A built-in row exports under its name plus " (копия)", so loading it back does not clash
    // with the row itself.
    const CliRun builtIn = RunCli({"--language", "ru", "machines", "--export", "16"});
    EXPECT_EQ(builtIn.out, "{\n  \"name\": \"Kлеп. авт. Ipac (копия)\",\n  \"scheme\": 8,\n  \"axes\": { \"A\": [-180.0, 180.0] }\n}\n");
    // The "none" row has nothing to export, which is a usage error.
    EXPECT_EQ(RunCli({"--language", "ru", "machines", "--export", "none"}).status, ExitUsage);

    // Names are matched with case, so "trunnion a/c" is unknown; the error lists the rows, own
    // machines included.
    const CliRun unknown = RunCli({"--language", "ru", "solve", "--machine-file", trunnion, "--machine", "trunnion a/c", "--angles", "0", "0", "0"});
    EXPECT_EQ(unknown.status, ExitUsage);
    EXPECT_NE(unknown.err.find("\n  18  Trunnion A/C"), std::string::npos) << unknown.err;
}

TEST_F(CliOwnMachines, ExitStatusTellsWhetherEveryGivenFileLoaded) {
    const std::string good = Write("good.json", kTrunnion);
    // The limit 1e300 is beyond ±99999, so the file is refused and its machine not listed.
    const std::string bad = Write("bad.json", R"({"name": "Wide", "scheme": 6, "axes": {"B": [-1e300, 1e300]}})");
    EXPECT_EQ(RunCli({"--language", "ru", "machines", "--machine-file", good}).status, ExitOk);
    const CliRun refused = RunCli({"--language", "ru", "machines", "--machine-file", bad});
    EXPECT_EQ(refused.status, ExitFailed);
    EXPECT_EQ(refused.err, bad + ": /axes/B/0: предел оси B должен быть от -99999 до 99999 градусов.\n");
    EXPECT_EQ(refused.out.find("Wide"), std::string::npos);
    // A file that does not exist also counts as not loaded.
    EXPECT_EQ(RunCli({"--language", "ru", "machines", "--json", "--machine-file", (folder_ / "absent.json").string()}).status, ExitFailed);
    // A failed file gives ExitFailed even when the export it was run for succeeds.
    EXPECT_EQ(RunCli({"--language", "ru", "machines", "--export", "3", "--machine-file", bad}).status, ExitFailed);
}

TEST_F(CliOwnMachines, EveryExportedRowLoadsBack) {
    // Every row except the last, "none", which cannot be exported.
    for (int row = 0; row < MachineCount - 1; ++row) {
        SCOPED_TRACE(row);
        const CliRun exported = RunCli({"--language", "ru", "machines", "--export", std::to_string(row)});
        ASSERT_EQ(exported.status, ExitOk) << exported.err;
        const std::string file = Write("row" + std::to_string(row) + ".json", exported.out);
        const CliRun list = RunCli({"--language", "ru", "machines", "--json", "--machine-file", file});
        EXPECT_EQ(list.status, ExitOk);
        EXPECT_EQ(list.err, "");
        const nlohmann::json rows = nlohmann::json::parse(list.out);
        // The built-in rows plus the copy, which takes index MachineCount.
        ASSERT_EQ(rows.size(), MachineCount + 1u);
        // The same axes and limits as the row, under the copy's name.
        const std::string builtIn = rows[row]["name"];
        EXPECT_EQ(rows[MachineCount]["name"], builtIn + " (копия)");
        EXPECT_EQ(rows[MachineCount]["scheme"], rows[row]["scheme"]);
        // The description starts with the name, so substr drops it. For example, "DMU-125PB - оси
        // B ..." leaves " - оси B ...", which must follow the copy's name.
        EXPECT_EQ(rows[MachineCount]["axes"],
                  builtIn + " (копия)" + rows[row]["axes"].get<std::string>().substr(builtIn.size()));
    }
}

TEST_F(CliOwnMachines, GeometryIsExportedAndLoadsBack) {
    const std::string file = Write("trunnion650.json", R"({ "name": "Trunnion A/C 650", "spindle": [0, 0, 25], "origin": [0, 0, -180],
      "linear": [ { "axis": "Z", "limits": [-500, 0], "max_speed": 20000 }, { "axis": "X", "max_speed": 30000 } ],
      "rotary": [
        { "axis": "A", "on": "table", "direction": [-1, 0, 0], "point": [0, 0, -120], "limits": [-120, 30], "max_speed": 5400 },
        { "axis": "C", "on": "table", "direction": [0, 0, -1], "limits": [-360, 360] } ] })");
    const CliRun exported = RunCli({"--language", "ru", "machines", "--machine-file", file, "--export", "Trunnion A/C 650"});
    ASSERT_EQ(exported.status, ExitOk) << exported.err;
    // The export lists linear axes X before Z, though the file gave Z first, and gives C the
    // default point [0, 0, 0].
    EXPECT_EQ(exported.out,
              "{\n  \"name\": \"Trunnion A/C 650\",\n  \"tool\": [0.0, 0.0, 1.0],\n"
              "  \"spindle\": [0.0, 0.0, 25.0],\n  \"origin\": [0.0, 0.0, -180.0],\n  \"linear\": [\n"
              "    { \"axis\": \"X\", \"max_speed\": 30000.0 },\n"
              "    { \"axis\": \"Z\", \"limits\": [-500.0, 0.0], \"max_speed\": 20000.0 }\n  ],\n  \"rotary\": [\n"
              "    { \"axis\": \"A\", \"on\": \"table\", \"direction\": [-1.0, 0.0, 0.0], \"point\": [0.0, 0.0, -120.0], "
              "\"limits\": [-120.0, 30.0], \"max_speed\": 5400.0 },\n"
              "    { \"axis\": \"C\", \"on\": \"table\", \"direction\": [0.0, 0.0, -1.0], \"point\": [0.0, 0.0, 0.0], "
              "\"limits\": [-360.0, 360.0] }\n  ]\n}\n");
    // Exported under another name, it loads and exports to the same text.
    std::string copy = exported.out;
    // "A/C 650" is seven characters; replacing it gives the name "Trunnion copy". The re-export
    // must match the text exactly.
    copy.replace(copy.find("A/C 650"), 7, "copy");
    const std::string copied = Write("copy.json", copy);
    const CliRun again = RunCli({"--language", "ru", "machines", "--machine-file", copied, "--export", "Trunnion copy"});
    EXPECT_EQ(again.status, ExitOk) << again.err;
    EXPECT_EQ(again.out, copy);
}

TEST_F(CliOwnMachines, SearchFolderIsRead) {
    // The program reads kinecalc/machines under the configuration folder without any
    // --machine-file.
    std::filesystem::create_directories(folder_ / "kinecalc" / "machines");
    Write("kinecalc/machines/t.json", kTrunnion);
    // The folder the program looks in: under XDG_CONFIG_HOME, or APPDATA on Windows.
#ifdef _WIN32
    const wchar_t* variable = L"APPDATA";
    const wchar_t* saved = _wgetenv(variable);
    const std::wstring keep = saved ? saved : L"";
    // On Windows, path::c_str() is a wide string, matching _wputenv_s.
    _wputenv_s(variable, folder_.c_str());
    const CliRun list = RunCli({"--language", "ru", "machines", "--json"});
    _wputenv_s(variable, keep.c_str());
#else
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string keep = saved ? saved : "";
    ::setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    const CliRun list = RunCli({"--language", "ru", "machines", "--json"});
    // Unset when it was unset before, so an empty value is not left behind for later tests.
    if (saved) ::setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
#endif
    const nlohmann::json rows = nlohmann::json::parse(list.out);
    // The file in the search folder is listed after the 18 built-in rows, at index 18.
    ASSERT_EQ(rows.size(), 19u);
    EXPECT_EQ(rows[18]["name"], "Trunnion A/C");
    EXPECT_EQ(rows[18]["scheme"], 100);
    EXPECT_TRUE(rows[18]["index"] == 18);
}

}  // namespace
}  // namespace kinecalc::cli
