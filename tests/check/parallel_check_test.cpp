// The check on several threads against the one-thread walk: every field of
// the result (findings, summary, plot, travel) and every motion the sink
// sees, bit for bit, with chunks small enough to cut each decoder's state
// (modal G-codes, G91 sums, a pending CLSF motion, a kept angle at a pole).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "check/program_files.h"
#include "check_test_support.h"
#include "machines/machine_files.h"
#include "machines/own_machine.h"

namespace kinecalc::check {
namespace {

// Doubles by their bits: a report prints rounded numbers, the identity
// must hold before the rounding.
void Put(std::ostream& out, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    out << std::hex << bits << std::dec << ' ';
}

// Everything a report, the plot or the angles CSV is made of.
struct CheckRun {
    int status = 0;
    std::string text;
};

CheckRun CheckWith(const Machine& machine, const std::filesystem::path& path, bool nc, int jobs, std::size_t chunkBytes) {
    CheckOptions options;
    options.jobs = jobs;
    options.chunkBytes = chunkBytes;
    std::ostringstream out;
    const MotionSink sink = [&out](std::uint64_t line, const Pose& pose, const Vector& vector, const Vec3* position) {
        out << "sink " << line << ' ';
        for (int n = 0; n < 3; ++n) Put(out, pose[n]), Put(out, vector[n]);
        if (position != nullptr) Put(out, (*position)[0]), Put(out, (*position)[1]), Put(out, (*position)[2]);
        out << '\n';
    };
    CheckResult result;
    SourceIndex index;
    CheckRun run;
    run.status = nc ? CheckNcFile(machine, path, options, result, {}, sink, &index)
                    : CheckClsfFile(machine, path, options, result, {}, sink, &index);
    out << "motions " << result.summary.motions << '\n';
    for (const AxisSummary& axis : result.summary.axes) Put(out, axis.min), Put(out, axis.max), Put(out, axis.travel);
    for (std::uint64_t count : result.summary.counts) out << count << ' ';
    out << '\n';
    for (const Finding& f : result.findings) {
        out << static_cast<int>(f.kind) << ' ' << static_cast<int>(f.jumpClass) << ' ' << f.line << ' ' << f.lastLine
            << ' ' << f.motion << ' ' << f.lastMotion << ' ' << f.axis << ' ' << f.hasLimit << ' '
            << static_cast<int>(f.severity) << ' ' << static_cast<int>(f.motionType) << ' ';
        Put(out, f.value);
        Put(out, f.limit);
        out << FindingDetail(Language::Russian, f, result) << '\n';
    }
    for (std::uint64_t m = 0; m < result.plot.Size(); ++m) {
        const PlotMotion& p = result.plot[m];
        out << p.line << ' ' << p.axis[0] << ' ' << p.axis[1] << ' ' << p.axis[2] << ' ' << p.tilt << '\n';
    }
    for (std::uint64_t m = 0; m < result.travel.Size(); ++m) {
        const PlotTravel& t = result.travel[m];
        out << t.position[0] << ' ' << t.position[1] << ' ' << t.position[2] << ' ' << t.feed << ' '
            << t.reachableFeed << '\n';
    }
    for (std::uint64_t offset : index.offsets) out << offset << ' ';
    run.text = out.str();
    return run;
}

std::unique_ptr<OwnMachine> ImpellerMachine() {
    std::ifstream file(std::filesystem::path(KINECALC_SOURCE_DIR) / "tests/check/machines/impeller_ac_200.json");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    MachineLoad load;
    ParseMachineText(text, "impeller_ac_200.json", load);
    if (load.machines.size() != 1) return nullptr;
    return std::make_unique<OwnMachine>(load.machines[0]);
}

std::filesystem::path WriteProgram(const std::string& name, const std::string& text) {
    const auto folder = std::filesystem::temp_directory_path() / "kinecalc_parallel_check_tests" /
                        ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(folder);
    const auto path = folder / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// An NC program whose meaning runs across lines: modal G0/G1, G90/G91 runs,
// G93 and G94 feeds, TCP on and off, axes left out of blocks, a C that
// turns over and over, A into the pole, unsupported constructs, a number
// out of range and a long comment.
std::string NcProgram(int blocks) {
    std::string text = "%\nG90 G94 G17\n";
    unsigned seed = 12345;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    char line[200];
    for (int b = 0; b < blocks; ++b) {
        switch (next() % 12) {
        case 0: text += "G91\n"; break;
        case 1: text += "G90\n"; break;
        case 2: text += next() % 2 ? "G93\n" : "G94 F1200\n"; break;
        case 3: text += next() % 2 ? "M428\n" : "M429\n"; break;
        case 4: text += "#1 = [#2 + 3]\n"; break;
        case 5: text += "G0 Z" + std::to_string(static_cast<int>(next() % 50)) + "\n"; break;
        case 6: text += "(" + std::string(next() % 300, 'x') + ")\n"; break;
        case 7: text += "G1 A0 C" + std::to_string(static_cast<int>(next() % 720) - 360) + "\n"; break;
        case 8: text += "G1 X1e999\n"; break;
        case 9: text += next() % 2 ? "G20\n" : "G21\n"; break;
        default:
            std::snprintf(line, sizeof line, "G1 X%.3f Y%.3f A%.3f C%.3f F%d\n", (next() % 20000) / 100.0 - 100,
                          (next() % 20000) / 100.0 - 100, -((next() % 9000) / 100.0), (next() % 72000) / 100.0 - 360,
                          100 + static_cast<int>(next() % 5000));
            text += line;
        }
    }
    return text + "M30\n%\n";
}

// A CLSF file with vectors on and near the pole (the kept angle), zero and
// three-number GOTOs, rapids, feeds, an MSYS, statements the reader notes,
// '$' continuations that split a number, inch runs and a number out of
// range, CRLF line ends throughout.
std::string ClsfProgram(int motions) {
    std::string text = "TOOL PATH/T1\r\nMSYS/0,0,0,1,0,0,0,1,0\r\nMULTAX\r\nFEDRAT/MMPM,800\r\n";
    unsigned seed = 777;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    char line[200];
    for (int m = 0; m < motions; ++m) {
        const double x = (next() % 20000) / 100.0 - 100, y = (next() % 20000) / 100.0 - 100, z = -(next() % 300) / 1.0;
        switch (next() % 13) {
        case 0: std::snprintf(line, sizeof line, "GOTO/%.4f,%.4f,%.4f,0.000000,0.000000,1.000000\r\n", x, y, z); break;
        case 1: std::snprintf(line, sizeof line, "GOTO/%.4f,%.4f,%.4f,0.000010,0.000000,1.000000\r\n", x, y, z); break;
        case 2: std::snprintf(line, sizeof line, "GOTO/%.4f,%.4f,%.4f\r\n", x, y, z); break;
        case 3: std::snprintf(line, sizeof line, "RAPID\r\nGOTO/%.4f,%.4f,%.4f,0,0,0\r\n", x, y, z); break;
        case 4: std::snprintf(line, sizeof line, "FEDRAT/MMPM,%d\r\nPAINT/COLOR,3\r\n", 100 + static_cast<int>(next() % 900)); break;
        case 5: std::snprintf(line, sizeof line, "GOTO/%.4f,%.4f,%.4f,0.0,-1.0,0.0\r\n", x, y, z); break;
        case 10: std::snprintf(line, sizeof line, "GOTO/%.4f,%.4f,%.4f,0.000010,0$\r\n.000000,$ \r\n1.0\r\n", x, y, z); break;
        case 11: std::snprintf(line, sizeof line, "UNITS/INCHES\r\nGOTO/%.4f,%.4f,%.4f\r\nUNITS/MM\r\n", x, y, z); break;
        case 12: std::snprintf(line, sizeof line, "GOTO/1e400,0,0,0,0,1\r\nGOTO/%.4f,%.4f,%.4f $$ %d\r\n", x, y, z, m); break;
        default: {
            const double a = (next() % 1000) / 1000.0 * 1.4, c = (next() % 6283) / 1000.0;
            std::snprintf(line, sizeof line, "GOTO/%.4f,%.4f,%.4f,%.7f,%.7f,%.7f\r\n", x, y, z,
                          std::sin(a) * std::cos(c), std::sin(a) * std::sin(c), std::cos(a));
        }
        }
        text += line;
    }
    return text + "END-OF-PATH\r\n";
}

struct IdentityCase {
    const char* name;
    bool nc;
    bool geometry;  // the own machine with geometry, else catalogue row 4 (A/C table)
};

class ParallelCheck : public ::testing::TestWithParam<IdentityCase> {};

// Every chunk size from a line each to many lines, on 2 and 3 threads.
TEST_P(ParallelCheck, SameAsOneThread) {
    const IdentityCase& c = GetParam();
    const auto own = ImpellerMachine();
    ASSERT_NE(own, nullptr);
    const Machine& machine = c.geometry ? static_cast<const Machine&>(*own) : BuiltInMachine(4);
    const auto path = WriteProgram(c.nc ? "p.nc" : "p.cls", c.nc ? NcProgram(3000) : ClsfProgram(3000));
    const CheckRun reference = CheckWith(machine, path, c.nc, 1, 1 << 15);
    ASSERT_EQ(reference.status, 0);
    for (const std::size_t chunkBytes : {std::size_t{1}, std::size_t{37}, std::size_t{500}, std::size_t{1} << 15})
        for (const int jobs : {2, 3}) {
            const CheckRun run = CheckWith(machine, path, c.nc, jobs, chunkBytes);
            EXPECT_EQ(run.status, 0);
            EXPECT_TRUE(run.text == reference.text) << "jobs " << jobs << ", chunks of " << chunkBytes << " bytes";
        }
}

INSTANTIATE_TEST_SUITE_P(Programs, ParallelCheck,
                         ::testing::Values(IdentityCase{"Nc", true, false}, IdentityCase{"NcGeometry", true, true},
                                           IdentityCase{"Clsf", false, false},
                                           IdentityCase{"ClsfGeometry", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sample corpus on the A/C table and on the own machine with geometry.
TEST(ParallelCheckCorpus, SameAsOneThread) {
    const std::filesystem::path corpus(KINECALC_CORPUS_DIR);
    if (!std::filesystem::exists(corpus / "nc")) GTEST_SKIP() << "sample corpus not found: " << corpus;
    const auto own = ImpellerMachine();
    ASSERT_NE(own, nullptr);
    const Machine* machines[2] = {&BuiltInMachine(4), own.get()};
    for (const char* folder : {"nc", "clsf"}) {
        for (const auto& entry : std::filesystem::directory_iterator(corpus / folder)) {
            for (const Machine* machine : machines) {
                const bool nc = std::string(folder) == "nc";
                const CheckRun reference = CheckWith(*machine, entry.path(), nc, 1, 1 << 15);
                for (const std::size_t chunkBytes : {std::size_t{100}, std::size_t{1} << 15}) {
                    const CheckRun run = CheckWith(*machine, entry.path(), nc, 2, chunkBytes);
                    EXPECT_EQ(run.status, reference.status) << entry.path().filename();
                    EXPECT_TRUE(run.text == reference.text)
                        << entry.path().filename() << " on " << machine->Name() << ", chunks of " << chunkBytes;
                }
            }
        }
    }
}

// Cancelled and unreadable as on one thread.
TEST(ParallelCheckStatus, CancelAndMissingFile) {
    const auto path = WriteProgram("p.cls", ClsfProgram(20000));
    CheckOptions options;
    options.jobs = 2;
    options.chunkBytes = 256;
    CheckResult result;
    EXPECT_EQ(CheckClsfFile(BuiltInMachine(4), path, options, result, [](std::uint64_t, std::uint64_t) { return false; }),
              RecodeCancelled);
    EXPECT_EQ(CheckNcFile(BuiltInMachine(4), "no/such/program.nc", options, result), RecodeReadError);
}

}  // namespace
}  // namespace kinecalc::check
