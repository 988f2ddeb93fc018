// The calculator commands of kinecalc-cli, parsed as main() parses them, with
// the standard streams captured.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/commands.h"

namespace kinecalc::cli {
namespace {

struct CliRun {
    int status = ExitOk;
    std::string out;
    std::string err;
};

CliRun RunCli(std::vector<std::string> args) {
    args.insert(args.begin(), "kinecalc-cli");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());

    std::ostringstream out, err;
    std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
    std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
    CliRun run;
    CLI::App app{"kinecalc-cli"};
    app.require_subcommand(1);
    int exitCode = ExitOk;
    AddCalculatorCommands(app, exitCode);
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
        run.status = exitCode;
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        run.status = ExitUsage;
    }
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    run.out = out.str();
    run.err = err.str();
    return run;
}

TEST(CliSolve, VectorToAnglesAsJson) {
    const CliRun run = RunCli({"solve", "--machine", "DMU-125PB", "--vector", "0", "0.6", "0.8", "--json"});
    ASSERT_EQ(run.status, ExitOk) << run.err;
    const nlohmann::json expected = nlohmann::json::parse(R"({
        "machine": 5, "method": 1,
        "fields": {"E1": "0.00000", "E2": "53.13010", "E3": "70.52878",
                   "E4": "0.00000000", "E5": "0.60000000", "E6": "0.80000000",
                   "E11": "0.00000", "E22": "53.13010", "E33": "-289.47123"},
        "aux_hidden": false,
        "messages": ["DMU-125PB>Доп. решение 1: B3=-53.1301  С3=289.4712 ",
                     "DMU-125PB>Доп. решение 2: B4=-53.1301  С4=-70.5288 "]})");
    EXPECT_EQ(nlohmann::json::parse(run.out), expected);
    // Fields in their window order, not sorted by name.
    EXPECT_LT(run.out.find("\"E6\""), run.out.find("\"E11\""));
}

TEST(CliSolve, NegativeAnglesAreValues) {
    const CliRun run = RunCli({"solve", "--machine", "2", "--angles", "-30", "0", "-45"});
    ASSERT_EQ(run.status, ExitOk) << run.err;
    EXPECT_EQ(run.out,
              "E1 = -30.00000\nE2 = 0.00000\nE3 = -45.00000\n"
              "E4 = 0.35355338\nE5 = 0.35355339\nE6 = 0.86602541\n");
}

TEST(CliSolve, PlainOutputListsShownFieldsThenMessages) {
    const CliRun vector = RunCli({"solve", "--machine", "3", "--vector", "0", "0", "-0.5"});
    ASSERT_EQ(vector.status, ExitOk) << vector.err;
    EXPECT_EQ(vector.out,
              "E1 = 0.00000\nE2 = 0.00000\nE3 = любое\nE4 = 0.00000000\nE5 = 0.00000000\nE6 = 1.00000000\n"
              "E11 = 0.00000\nE22 = 0.00000\nE33 = любое\n"
              "Проверка ввода :\n\t !! вектор={i,j,k} - не нормирован->нормируем... koef=2.000 \n"
              "DMU-50ev>Предупреждение! k<0 - ошибка! - исправляем....\n"
              "DMU-50ev>Доп. решение 1: B3=-0.0000  С3=180.0000 \n"
              "DMU-50ev>Доп. решение 2: B4=-0.0000  С4=-180.0000 \n");

    // The spherical machine hides the auxiliary angles.
    const CliRun spherical = RunCli({"solve", "--machine", "Cферическиe", "--vector", "0", "0", "1", "--json"});
    ASSERT_EQ(spherical.status, ExitOk) << spherical.err;
    const nlohmann::json json = nlohmann::json::parse(spherical.out);
    EXPECT_EQ(json["machine"], 0);
    EXPECT_EQ(json["aux_hidden"], true);
    EXPECT_EQ(json["fields"]["E11"], "0.00000");  // written, but hidden
    EXPECT_EQ(json["messages"].size(), 4u);
    const CliRun plain = RunCli({"solve", "--machine", "0", "--vector", "0", "0", "1"});
    EXPECT_EQ(plain.out.find("E11"), std::string::npos);
}

TEST(CliLine, KeysAndNegativeNumbers) {
    const CliRun keys = RunCli({"line", "--machine", "3", "--method", "0", "B=30 C=40"});
    ASSERT_EQ(keys.status, ExitOk) << keys.err;
    EXPECT_NE(keys.out.find("E2 = 30.00000\nE3 = 40.00000\n"), std::string::npos) << keys.out;

    const CliRun negative = RunCli({"line", "--machine", "3", "--method", "0", "--", "-30 45"});
    ASSERT_EQ(negative.status, ExitOk) << negative.err;
    EXPECT_EQ(negative.out.substr(0, 42), "E1 = -30.00000\nE2 = 45.00000\nE3 = 0.00000\n");

    const CliRun vector = RunCli({"line", "--machine", "17", "--method", "1", "--json", "i=0 j=0 k=2"});
    ASSERT_EQ(vector.status, ExitOk) << vector.err;
    const nlohmann::json json = nlohmann::json::parse(vector.out);
    EXPECT_EQ(json["method"], 1);
    EXPECT_EQ(json["fields"]["E6"], "1.00000000");
    EXPECT_EQ(json["messages"],
              nlohmann::json::array({"Проверка ввода: !! вектор={i,j,k} - не нормирован->нормируем... koef=0.5000 "}));
}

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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.status, ExitUsage);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.errorPart), std::string::npos) << run.err;
    }
}

TEST(CliMachines, OneRowPerMachine) {
    const CliRun plain = RunCli({"machines"});
    ASSERT_EQ(plain.status, ExitOk);
    EXPECT_NE(plain.out.find("5\tDMU-125PB\t2\tDMU-125PB - оси B (+0.0,+180.0), C (-360.0,+360.0)\n"),
              std::string::npos);
    EXPECT_NE(plain.out.find("17\tnone\t-1\tnone - оси \n"), std::string::npos);

    const CliRun json = RunCli({"machines", "--json"});
    const nlohmann::json rows = nlohmann::json::parse(json.out);
    ASSERT_EQ(rows.size(), 18u);
    EXPECT_EQ(rows[11]["name"], ">ФП-14В7");
    EXPECT_EQ(rows[0]["scheme"], 99);
    EXPECT_EQ(rows[14]["axes"], "AGP630-800b - оси B (-360.0,+360.0)");
}

}  // namespace
}  // namespace kinecalc::cli
