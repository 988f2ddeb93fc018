// The comparison of an NC program with its CLSF file: a program posted here
// from CL data (angles through the machine's solutions, TCP on, X, Y, Z the
// CL points), then each fault a post-processor makes put into a copy.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "check/check_model.h"
#include "check/motion_check.h"
#include "compare/compare_files.h"
#include "engine/machine.h"
#include "messages/compare_texts.h"
#include "program/clsf_reader.h"

namespace kinecalc::compare {
namespace {

constexpr int kAcTable = 2;  // A/C table, A -120..30, C -360..360

std::filesystem::path WriteFile(const std::string& name, const std::string& text) {
    // A folder of each test's own: ctest runs the tests side by side.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto folder = std::filesystem::temp_directory_path() / "kinecalc_compare_tests" / info->name();
    std::filesystem::create_directories(folder);
    const auto path = folder / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

struct ClMotion {
    std::uint64_t line;
    bool rapid;
    double point[3];
    ToolVector vector;
};

struct Block {
    bool rapid;
    double xyz[3];
    AxisAngles angles;
};

// The CL motions of a file as the comparison reads them.
std::vector<ClMotion> ReadCl(const std::filesystem::path& path, ClsfFrame frame) {
    std::vector<ClMotion> motions;
    ClsfReader reader(frame);
    std::ifstream in(path, std::ios::binary);
    std::string text;
    std::uint64_t line = 0;
    auto add = [&] {
        const ClsfMove& m = reader.Motion();
        motions.push_back({m.line, m.type == MoveType::Rapid, {m.point[0], m.point[1], m.point[2]}, m.vector});
    };
    while (std::getline(in, text)) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (reader.Read(++line, text)) add();
    }
    if (reader.Finish()) add();
    return motions;
}

// The post: angles chosen over the whole program as the check chooses them,
// one block for each CL motion.
std::vector<Block> Post(const Machine& machine, const std::vector<ClMotion>& cl) {
    const check::CheckModel model(machine);
    std::vector<AxisAngles> poses;
    check::VectorCheck check(model, {}, [&poses](std::uint64_t, const check::Pose& pose, const check::Vector&) {
        poses.push_back(pose);
    });
    for (const ClMotion& m : cl)
        check.Add(m.line, m.vector, m.rapid ? check::MotionType::Rapid : check::MotionType::Feed);
    check.Finish();
    EXPECT_EQ(poses.size(), cl.size());
    std::vector<Block> blocks;
    for (std::size_t n = 0; n < cl.size() && n < poses.size(); ++n)
        blocks.push_back({cl[n].rapid, {cl[n].point[0], cl[n].point[1], cl[n].point[2]}, poses[n]});
    return blocks;
}

// Line 1 switches TCP on; block n is on line n + 2.
constexpr std::uint64_t kFirstBlockLine = 2;

std::string Render(const std::vector<Block>& blocks, bool inch = false) {
    std::string text = inch ? "G90 G20 G43.4 H1\n" : "G90 G21 G43.4 H1\n";
    const double scale = inch ? 1 / 25.4 : 1;
    for (const Block& b : blocks) {
        char line[200];
        std::snprintf(line, sizeof line, "%s X%.6f Y%.6f Z%.6f A%.5f C%.5f\n", b.rapid ? "G0" : "G1 F1000",
                      b.xyz[0] * scale, b.xyz[1] * scale, b.xyz[2] * scale, b.angles[0], b.angles[2]);
        text += line;
    }
    return text + "M30\n";
}

// "deviation 10-12 clsf 12-14 error", "missing clsf 20 error", ...
std::string Describe(const CompareFinding& f) {
    auto range = [](std::uint64_t first, std::uint64_t last) {
        return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
    };
    std::string text = CompareKindName(f.kind);
    if (f.kind != CompareKind::Missing) text += " " + range(f.line, f.lastLine);
    if (f.kind != CompareKind::Extra) text += " clsf " + range(f.clsfLine, f.clsfLastLine);
    return text + " " + check::SeverityName(f.severity);
}

std::vector<std::string> Describe(const CompareResult& result) {
    std::vector<std::string> texts;
    for (const CompareFinding& f : result.findings) texts.push_back(Describe(f));
    return texts;
}

CompareResult Compare(const Machine& machine, const std::filesystem::path& nc, const std::filesystem::path& cl,
                      ClsfFrame frame = ClsfFrame::AsWritten) {
    check::CheckOptions read;
    read.frame = frame;
    CompareResult result;
    EXPECT_EQ(CompareFiles(machine, nc, cl, read, {}, result), 0);
    return result;
}

// A bent pass of 80 points 0.5 mm apart, the tool leaning 10 to 20 degrees
// and turning its lean from 30 to 100 degrees about Z.
constexpr int kPoints = 80;
constexpr std::uint64_t kFirstGotoLine = 4;  // after TOOL PATH, MULTAX and FEDRAT

std::string PassClsf(int points = kPoints) {
    std::string text = "TOOL PATH/PASS,TOOL,MILL\nMULTAX/ON\nFEDRAT/MMPM,1000\n";
    for (int n = 0; n < points; ++n) {
        const double t = n / double(points - 1);
        const double tilt = (15 + 5 * std::sin(6 * t)) * std::numbers::pi / 180;
        const double turn = (30 + 70 * t) * std::numbers::pi / 180;
        char line[200];
        std::snprintf(line, sizeof line, "GOTO/%.4f,%.4f,%.4f,%.9f,%.9f,%.9f\n", 0.5 * n, 10 + 2 * std::sin(3 * t),
                      -5 + std::cos(4 * t), std::sin(tilt) * std::cos(turn), std::sin(tilt) * std::sin(turn),
                      std::cos(tilt));
        text += line;
    }
    return text + "END-OF-PATH\n";
}

struct FaultCase {
    const char* name;
    std::function<void(std::vector<Block>&)> fault;
    bool inch;
    std::vector<std::string> findings;
};

TEST(Compare, EachFaultOfAPostIsReportedAloneAndNothingElse) {
    const Machine& machine = BuiltInMachine(kAcTable);
    const auto cl = WriteFile("pass.cls", PassClsf());
    const std::vector<Block> posted = Post(machine, ReadCl(cl, ClsfFrame::AsWritten));
    ASSERT_EQ(posted.size(), static_cast<std::size_t>(kPoints));
    auto nc = [](int block) { return std::to_string(kFirstBlockLine + block); };
    auto gl = [](int motion) { return std::to_string(kFirstGotoLine + motion); };

    const std::vector<FaultCase> cases = {
        {"as posted", [](std::vector<Block>&) {}, false, {}},
        {"C's sign flipped on blocks 30 to 34",
         [](std::vector<Block>& b) {
             for (int n = 30; n <= 34; ++n) b[n].angles[2] = -b[n].angles[2];
         },
         false, {"deviation " + nc(30) + "-" + nc(34) + " clsf " + gl(30) + "-" + gl(34) + " error"}},
        {"block 40 dropped", [](std::vector<Block>& b) { b.erase(b.begin() + 40); }, false,
         {"missing clsf " + gl(40) + " error"}},
        // Up from block 20, across above block 21, which then comes down onto the path.
        {"a retract and an approach after block 20",
         [](std::vector<Block>& b) {
             Block up = b[20], across = b[21];
             up.rapid = across.rapid = true;
             up.xyz[2] = across.xyz[2] = 50;
             b.insert(b.begin() + 21, {up, across});
         },
         false, {"extra " + nc(21) + "-" + nc(22) + " note"}},
        {"0.5 degrees of tilt on block 50", [](std::vector<Block>& b) { b[50].angles[0] += 0.5; }, false,
         {"deviation " + nc(50) + " clsf " + gl(50) + " error"}},
        {"0.2 mm off the tip on block 60", [](std::vector<Block>& b) { b[60].xyz[1] += 0.2; }, false,
         {"deviation " + nc(60) + " clsf " + gl(60) + " error"}},
        {"the other branch throughout",
         [&machine](std::vector<Block>& b) {
             for (Block& block : b) {
                 const AxisAngles other = {-block.angles[0], 0, block.angles[2] + 180};
                 const ToolVector v = machine.Forward(block.angles).vector, w = machine.Forward(other).vector;
                 for (int k = 0; k < 3; ++k) ASSERT_NEAR(v[k], w[k], 1e-7) << "the other branch, same direction";
                 block.angles = other;
             }
         },
         false, {}},
        {"in inches against the CL data in mm", [](std::vector<Block>&) {}, true, {}},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Block> blocks = posted;
        c.fault(blocks);
        const auto path = WriteFile("pass.nc", Render(blocks, c.inch));
        const CompareResult result = Compare(machine, path, cl);
        EXPECT_EQ(Describe(result), c.findings);
        EXPECT_EQ(result.summary.clsfMotions, static_cast<std::uint64_t>(kPoints));
    }
}

// More dropped motions in a row than the band holds: the path is found
// again further on, and the run is one missing finding.
TEST(Compare, LongRunsOfDroppedMotionsAreOneMissingRun) {
    const Machine& machine = BuiltInMachine(kAcTable);
    const auto cl = WriteFile("long.cls", PassClsf(400));
    const std::vector<Block> posted = Post(machine, ReadCl(cl, ClsfFrame::AsWritten));
    ASSERT_EQ(posted.size(), 400u);
    auto gl = [](int motion) { return std::to_string(kFirstGotoLine + motion); };
    struct Case {
        const char* name;
        int first, last;  // blocks dropped
    };
    for (const Case& c : {Case{"100 in the middle", 100, 199}, Case{"the first 150", 0, 149},
                          Case{"the last 120", 280, 399}}) {
        SCOPED_TRACE(c.name);
        std::vector<Block> blocks = posted;
        blocks.erase(blocks.begin() + c.first, blocks.begin() + c.last + 1);
        const CompareResult result = Compare(machine, WriteFile("long.nc", Render(blocks)), cl);
        EXPECT_EQ(Describe(result), std::vector<std::string>{"missing clsf " + gl(c.first) + "-" + gl(c.last) + " error"});
        EXPECT_EQ(result.summary.matched, static_cast<std::uint64_t>(400 - (c.last - c.first + 1)));
    }
}

// The worst angle and distance of a deviation are the fault's size.
TEST(Compare, ADeviationGivesTheSizeOfTheFault) {
    const Machine& machine = BuiltInMachine(kAcTable);
    const auto cl = WriteFile("pass.cls", PassClsf());
    std::vector<Block> blocks = Post(machine, ReadCl(cl, ClsfFrame::AsWritten));
    ASSERT_EQ(blocks.size(), static_cast<std::size_t>(kPoints));
    blocks[50].angles[0] += 0.5;
    blocks[60].xyz[1] += 0.2;
    const CompareResult result = Compare(machine, WriteFile("sizes.nc", Render(blocks)), cl);
    ASSERT_EQ(result.findings.size(), 2u);
    // A table A turn of 0.5 degrees tilts a tool leaning off X by up to that.
    EXPECT_GT(result.findings[0].angle, 0.4);
    EXPECT_LE(result.findings[0].angle, 0.5 + 1e-4);
    EXPECT_NEAR(result.findings[1].distance, 0.2, 1e-4);
    EXPECT_LT(result.findings[1].angle, 0.01);
    EXPECT_EQ(result.summary.matched, static_cast<std::uint64_t>(kPoints));
    EXPECT_NEAR(result.summary.maxDistance, 0.2, 1e-4);
}

// What a reader could not follow is told, led by its file, at the NC motion
// where it stands, beside what the comparison finds; the plot's records
// are one for each NC motion.
TEST(Compare, WhatTheReadersCouldNotFollowIsReported) {
    const Machine& machine = BuiltInMachine(kAcTable);
    const std::string passText = PassClsf();
    const auto cl = WriteFile("pass.cls", passText);
    std::vector<Block> blocks = Post(machine, ReadCl(cl, ClsfFrame::AsWritten));
    ASSERT_EQ(blocks.size(), static_cast<std::size_t>(kPoints));
    blocks[60].xyz[1] += 0.2;
    const std::string nc = Render(blocks);
    // Line n (1-based) of a text inserted before its old line n.
    auto insert = [](const std::string& text, int line, const std::string& what) {
        std::size_t at = 0;
        for (int n = 1; n < line; ++n) at = text.find('\n', at) + 1;
        return text.substr(0, at) + what + "\n" + text.substr(at);
    };
    const std::string deviation = "deviation " + std::to_string(kFirstBlockLine + 60);
    const std::string wideNumber = "F" + std::string(400, '9');
    struct Case {
        const char* name;
        std::string nc, cl;
        std::vector<std::string> findings;
        const char* detailStart;  // of the reading finding
    };
    const std::vector<Case> cases = {
        {"subprogram", insert(nc, 22, "M98 P1000"), passText,
         {"unsupported 22 clsf 0 note", "deviation " + std::to_string(kFirstBlockLine + 61) + " clsf 64 error"},
         "УП: не распознано (подпрограмма"},
        {"number", insert(nc, 22, wideNumber), passText,
         {"number 22 clsf 0 error", "deviation " + std::to_string(kFirstBlockLine + 61) + " clsf 64 error"},
         "УП: число вне диапазона"},
        {"frame", nc, insert(passText, 44, "MSYS/0,0,0,0,1,0,-1,0,0"),
         {"frame 0 clsf 44 note", deviation + " clsf 65 error"},
         "CLSF: MSYS поворачивает систему координат файла: движения прочитаны как записаны"},
        {"empty", "G90 G21\nM30\n", passText, {"empty 0 clsf 0 error", "missing clsf 4-83 error"},
         "УП: в файле не найдено ни одного движения"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        check::CheckOptions read;
        CompareOptions options;
        options.keepMotions = true;
        CompareResult result;
        ASSERT_EQ(CompareFiles(machine, WriteFile("faulted.nc", c.nc), WriteFile("faulted.cls", c.cl), read, options,
                               result),
                  0);
        EXPECT_EQ(Describe(result), c.findings);
        ASSERT_FALSE(result.findings.empty());
        const std::string detail = CompareDetail(Language::Russian, result.findings[0]);
        EXPECT_EQ(detail.rfind(c.detailStart, 0), 0u) << detail;
        EXPECT_EQ(result.motions.Size(), result.summary.ncMotions);
    }
}

// The large variable-axis sample in the absolute frame, posted for the
// Variaxis row (an A/C table that reaches every motion of it): the post
// compares clean, 20057 motions to 20057, the worst pair 2.3e-5 degrees
// apart (single-precision directions) and 2.3e-13 mm. A copy with block 10000 tilted by 2 degrees
// in A reports that block alone as a deviation, against its CL statement.
TEST(Compare, CorpusProgramPostedAndFaultedInTheMiddle) {
    const std::filesystem::path cl =
        std::filesystem::path(KINECALC_CORPUS_DIR) / "clsf" / "nx_varaxis_5axis_large_ust_a2.cls";
    if (!std::filesystem::exists(cl)) GTEST_SKIP() << "the sample corpus is not here: " << cl.string();
    const Machine& machine = BuiltInMachine(kAcTable);
    const std::vector<ClMotion> motions = ReadCl(cl, ClsfFrame::Absolute);
    std::vector<Block> blocks = Post(machine, motions);
    ASSERT_EQ(blocks.size(), 20057u);

    // Its MSYS swaps X and Y: the reading says so, and nothing else is found.
    const CompareResult clean = Compare(machine, WriteFile("corpus.nc", Render(blocks)), cl, ClsfFrame::Absolute);
    EXPECT_EQ(Describe(clean), std::vector<std::string>{"frame 0 clsf 3 note"});
    EXPECT_EQ(clean.summary.ncMotions, 20057u);
    EXPECT_EQ(clean.summary.clsfMotions, 20057u);
    EXPECT_EQ(clean.summary.matched, 20057u);
    EXPECT_LT(clean.summary.maxAngle, 1e-3);
    EXPECT_LT(clean.summary.maxDistance, 1e-5);

    blocks[10000].angles[0] += 2;
    const CompareResult faulted = Compare(machine, WriteFile("corpus.nc", Render(blocks)), cl, ClsfFrame::Absolute);
    EXPECT_EQ(Describe(faulted), (std::vector<std::string>{"frame 0 clsf 3 note",
                                                           "deviation " + std::to_string(kFirstBlockLine + 10000) +
                                                               " clsf " + std::to_string(motions[10000].line) + " error"}));
    ASSERT_EQ(faulted.findings.size(), 2u);
    std::printf("corpus: clean max angle %.3g deg, max distance %.3g mm; fault %.5f deg at CL line %llu\n",
                clean.summary.maxAngle, clean.summary.maxDistance, faulted.findings[1].angle,
                static_cast<unsigned long long>(motions[10000].line));
}

}  // namespace
}  // namespace kinecalc::compare
