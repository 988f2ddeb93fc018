// The recoders on several threads against the one-thread loop: the same log
// to the byte, with chunks down to a line each, so that every kind of state
// a line inherits (the G90/G91 mode, a G91 run's sums, the CLSF memo of the
// last answer, a pole run's kept angle, MIN/MAX) is cut between chunks, and
// a line is longer than a chunk.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "batch/recoders.h"
#include "engine/catalogue.h"
#include "machines/own_machine.h"
#include "tests/batch/test_files.h"
#include "tests/own_machine_examples.h"

namespace kinecalc {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::WriteBytes;

// A described machine: at the pole (tool along C) the free C keeps the angle
// before, which only such a machine does.
OwnMachine TrunnionAC() {
    return OwnMachine(GeneralDescription("Trunnion A/C", {{0, {AxisMount::Table, {-1, 0, 0}}, -120, 120},
                                                          {2, {AxisMount::Table, {0, 0, -1}}, -99999, 99999}}));
}

std::string Number(std::mt19937_64& random, double scale) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", std::uniform_real_distribution<double>(-scale, scale)(random));
    return text;
}

// Runs of G91 and G90 blocks, blocks without rotary words, lone carriage
// returns, a line far longer than the small chunks, LF and CR LF line ends
// and no line end at the very end.
std::string RandomNc(unsigned seed, int lines) {
    std::mt19937_64 random(seed);
    std::string text;
    for (int n = 0; n < lines; ++n) {
        switch (random() % 9) {
        case 0: text += random() % 2 ? "G91" : "G90 G1"; break;
        case 1: text += "N" + std::to_string(n) + " X1 Y2"; break;
        case 2: text += "A" + Number(random, 90) + " C" + Number(random, 400); break;
        case 3: text += "B" + Number(random, 3) + "\rC" + Number(random, 3); break;
        case 4: text += "G91 A" + Number(random, 5) + " B" + Number(random, 5); break;
        case 5: text += std::string(300, 'X') + " A" + Number(random, 30); break;
        case 6: text += "(A5) ;C7"; break;
        default: text += "C" + Number(random, 2); break;
        }
        text += random() % 3 ? "\n" : "\r\n";
    }
    return text + "A1 B2 C3";
}

// Statements with random tool axes and their repeats, runs at the poles
// (0,0,1) and (0,0,-1), vectors out of reach of the trunnion, lines that
// are no motion, a long comment and no line end at the very end.
std::string RandomClsf(unsigned seed, int lines) {
    std::mt19937_64 random(seed);
    std::normal_distribution<double> normal;
    std::string text = "TOOL PATH/RANDOM\n";
    std::string last = "GOTO/0,0,0,0,0,1";
    for (int n = 0; n < lines; ++n) {
        switch (random() % 8) {
        case 0:
        case 1: {
            char line[200];
            std::snprintf(line, sizeof line, "GOTO/%d,1,2,%.17g,%.17g,%.17g", n, normal(random), normal(random),
                          normal(random));
            last = line;
            break;
        }
        case 2: last = "GOTO/1,2,3,0,0,1"; break;
        case 3: last = "GOTO/1,2,3,0.0,0.0,-1.0"; break;
        case 4: last = "FROM/0,0,0,0,-1,-0.2"; break;
        case 5: text += "PAINT/COLOR,186\r\n"; continue;
        case 6: text += "$$ " + std::string(300, '-') + "\n"; continue;
        default: break;  // the statement before once more
        }
        text += last + (random() % 3 ? "\n" : "\r\n");
    }
    return text + "GOTO/1,2,3,0,0.6,0.8";
}

class ParallelRecode : public testing::ScratchFolderTest {
protected:
    void SetUp() override {
#ifndef KINECALC_HAVE_TBB
        GTEST_SKIP() << "built without oneTBB: the recoders run on one thread only";
#endif
        ScratchFolderTest::SetUp();
    }

    // The log without the CLSF date line, which tells the second it was
    // written in.
    static std::string WithoutDate(const std::string& log, bool clsf) {
        return clsf ? log.substr(log.find('\n') + 1) : log;
    }

    // Recodes the source on one thread, then on each number of jobs and
    // chunk size, and compares the logs and the line counts.
    void ExpectSameAsOneThread(const Machine& machine, bool clsf, const fs::path& source,
                               const std::vector<std::size_t>& chunkSizes) {
        const auto recode = [&](const fs::path& log, const RecodeJobs& jobs) {
            return clsf ? ConvertClsfFile(machine, source, log, {}, nullptr, jobs)
                        : ConvertNcFile(machine, source, log, {}, nullptr, jobs);
        };
        const fs::path reference = folder_ / "reference.log";
        const LineCount expectedCount = recode(reference, {1});
        const std::string expected = WithoutDate(ReadBytes(reference), clsf);
        for (const int jobs : {2, 3}) {
            for (const std::size_t chunk : chunkSizes) {
                SCOPED_TRACE("jobs " + std::to_string(jobs) + ", chunk " + std::to_string(chunk));
                const fs::path log = folder_ / "parallel.log";
                EXPECT_EQ(recode(log, {jobs, chunk}), expectedCount);
                EXPECT_TRUE(WithoutDate(ReadBytes(log), clsf) == expected) << "the logs differ";
            }
        }
    }
};

constexpr int kRows[] = {0, 1, 3, 4, 5, 7, 9, 12, 17};

TEST_F(ParallelRecode, RandomFilesGiveTheOneThreadLog) {
    const OwnMachine trunnion = TrunnionAC();
    const std::vector<std::size_t> chunkSizes = {1, 40, 700, std::size_t{1} << 18};
    for (const bool clsf : {false, true}) {
        const fs::path source = folder_ / (clsf ? "random.cls" : "random.nc");
        WriteBytes(source, clsf ? RandomClsf(21, 1500) : RandomNc(21, 1500));
        SCOPED_TRACE(clsf ? "CLSF" : "NC");
        ExpectSameAsOneThread(trunnion, clsf, source, chunkSizes);
        for (const int row : kRows) {
            SCOPED_TRACE("row " + std::to_string(row));
            ExpectSameAsOneThread(BuiltInMachine(row), clsf, source, {1, 700});
        }
    }
}

TEST_F(ParallelRecode, GoldenSourcesGiveTheOneThreadLog) {
    const OwnMachine trunnion = TrunnionAC();
    for (const bool clsf : {false, true}) {
        const fs::path kind = fs::path(KINECALC_GOLDEN_DIR) / (clsf ? "clsf" : "nc");
        for (const auto& entry : fs::directory_iterator(kind)) {
            const fs::path source = entry.path() / (clsf ? "source.cls" : "source.up");
            if (!fs::exists(source)) continue;
            SCOPED_TRACE(source.filename().string() + " of " + entry.path().filename().string());
            ExpectSameAsOneThread(BuiltInMachine(0), clsf, source, {1, 64});
            ExpectSameAsOneThread(trunnion, clsf, source, {1, 64});
        }
    }
}

TEST_F(ParallelRecode, CorpusGivesTheOneThreadLog) {
    const fs::path corpus = KINECALC_CORPUS_DIR;
    if (!fs::is_directory(corpus / "nc") || !fs::is_directory(corpus / "clsf"))
        GTEST_SKIP() << "no sample corpus at " << corpus;
    const OwnMachine trunnion = TrunnionAC();
    for (const bool clsf : {false, true}) {
        for (const auto& entry : fs::directory_iterator(corpus / (clsf ? "clsf" : "nc"))) {
            if (!entry.is_regular_file()) continue;
            SCOPED_TRACE(entry.path().filename().string());
            ExpectSameAsOneThread(BuiltInMachine(5), clsf, entry.path(), {100, 4096});
            ExpectSameAsOneThread(trunnion, clsf, entry.path(), {4096});
        }
    }
}

// The progress reaches the caller on its own thread (a window's dialog
// lives there), from 0 to the whole file; a cancel stops the run and leaves
// no log, even when it comes after the last byte was read.
TEST_F(ParallelRecode, ProgressOnTheCallersThreadAndCancel) {
    const fs::path source = folder_ / "random.nc";
    WriteBytes(source, RandomNc(5, 20000));
    const std::uint64_t size = fs::file_size(source);
    const std::thread::id caller = std::this_thread::get_id();
    for (const bool clsf : {false, true}) {
        SCOPED_TRACE(clsf ? "CLSF" : "NC");
        const auto recode = [&](const RecodeProgress& progress) {
            const fs::path log = folder_ / "random.log";
            return clsf ? ConvertClsfFile(BuiltInMachine(5), source, log, progress, nullptr, {2, 4096})
                        : ConvertNcFile(BuiltInMachine(5), source, log, progress, nullptr, {2, 4096});
        };
        std::uint64_t last = 0;
        bool sameThread = true;
        EXPECT_GT(recode([&](std::uint64_t done, std::uint64_t total) {
                      sameThread = sameThread && std::this_thread::get_id() == caller;
                      EXPECT_EQ(total, size);
                      last = done;
                      return true;
                  }),
                  0);
        EXPECT_TRUE(sameThread);
        EXPECT_EQ(last, size);
        fs::remove(folder_ / "random.log");
        for (const std::uint64_t stopAt : {std::uint64_t{0}, size}) {
            EXPECT_EQ(recode([&](std::uint64_t done, std::uint64_t) { return done < stopAt; }), RecodeCancelled);
            EXPECT_EQ(testing::FolderEntries(folder_), std::vector<std::string>{"random.nc"});
        }
    }
}

}  // namespace
}  // namespace kinecalc
