// kinecalc-cli interrupted in the middle of a large recoding, as Ctrl-C, a
// kill or a closed terminal does it: the process ends by that signal, the
// older log stays as it was and no temporary file is left beside it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "tests/batch/cli_child.h"
#include "tests/batch/test_files.h"

namespace kinecalc {
namespace {

namespace fs = std::filesystem;
using testing::CliChild;
using testing::FolderEntries;
using testing::ReadBytes;
using testing::WriteBytes;

// About 64 MB of blocks that both recoders annotate, with angles and vectors
// that change from line to line, so that every line reaches the engine: the
// recoding lasts (0.7 s and more) far longer than its first megabyte of log
// takes (under 0.1 s), so the signal comes well inside it.
std::string LargeSource() {
    std::string text;
    char line[96];
    for (int n = 0; text.size() < (64u << 20); ++n) {
        const double i = 0.001 * (n % 500);
        std::snprintf(line, sizeof line, "GOTO/1.5,2.5,3.5,%.3f,0.4,0.8 A%d B20 C%d\n", i, n % 90, n % 360);
        text += line;
    }
    return text;
}

// The size of the run's temporary file, or -1 while there is none.
std::intmax_t TemporaryLogSize(const fs::path& folder) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) {
            const auto size = fs::file_size(entry.path(), error);
            return error ? 0 : static_cast<std::intmax_t>(size);
        }
    }
    return -1;
}

// Waits until the child has written at least `bytes` of its temporary log;
// false when it ended or a minute passed first.
bool WaitForTemporaryLog(const CliChild& child, const fs::path& folder, std::intmax_t bytes) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
        if (TemporaryLogSize(folder) >= bytes) return true;
        siginfo_t ended{};
        if (waitid(P_PID, static_cast<id_t>(child.Pid()), &ended, WEXITED | WNOHANG | WNOWAIT) != 0 ||
            ended.si_pid != 0)
            return false;  // ended already, or cannot be watched
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

class CliInterrupt : public testing::ScratchFolderTest {};

TEST_F(CliInterrupt, EndsByTheSignalLeavingOnlyTheOlderLog) {
    struct Case {
        int signal;
        const char* name;
        const char* kind;
    };
    const Case cases[] = {{SIGINT, "SIGINT", "--nc"}, {SIGTERM, "SIGTERM", "--clsf"}, {SIGHUP, "SIGHUP", "--nc"}};
    WriteBytes(folder_ / "big.src", LargeSource());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(folder_ / "big.src.log", "older log\r\n");
        CliChild child({"recode", "--machine", "5", c.kind, "big.src", "--yes"}, folder_);
        ASSERT_TRUE(child.Started());
        // A megabyte of log on disk: the run is under way, far from its end.
        ASSERT_TRUE(WaitForTemporaryLog(child, folder_, 1 << 20)) << child.ErrorText();
        kill(child.Pid(), c.signal);
        const int status = child.Wait();
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status) << "\n" << child.ErrorText();
        EXPECT_EQ(WTERMSIG(status), c.signal);
        EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"big.src", "big.src.log"}));
        EXPECT_EQ(ReadBytes(folder_ / "big.src.log"), "older log\r\n");
    }
}

TEST_F(CliInterrupt, IgnoredHangUpLetsTheRunFinish) {
    // Started under nohup, a recoding outlives its terminal.
    const std::string source = LargeSource();
    WriteBytes(folder_ / "big.src", source);
    WriteBytes(folder_ / "big.src.log", "older log\r\n");
    CliChild child({"recode", "--machine", "5", "--nc", "big.src", "--yes"}, folder_, {.ignoreHangup = true});
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(WaitForTemporaryLog(child, folder_, 1 << 20)) << child.ErrorText();
    kill(child.Pid(), SIGHUP);
    const int status = child.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << child.ErrorText();
    EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"big.src", "big.src.log"}));
    EXPECT_GT(fs::file_size(folder_ / "big.src.log"), source.size());
}

}  // namespace
}  // namespace kinecalc
