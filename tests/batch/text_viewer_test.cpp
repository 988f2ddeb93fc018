// The text viewer's launcher: started with the path as one argument, not
// waited for, and its exit status learnt once it has ended.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "batch/text_viewer.h"
#include "tests/batch/test_files.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace kinecalc {
namespace {

#ifndef _WIN32
// A stand-in for xdg-open first on the program search path: it writes the
// argument it got, waits until the test says go, and exits with `status`.
class FakeLauncher : public testing::ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        const char* path = std::getenv("PATH");
        savedPath_ = path != nullptr ? path : "";
    }
    void TearDown() override {
        setenv("PATH", savedPath_.c_str(), 1);
        ScratchFolderTest::TearDown();
    }

    void Install(int status) {
        const std::filesystem::path script = folder_ / "bin" / "xdg-open";
        std::filesystem::create_directories(script.parent_path());
        testing::WriteBytes(script,
                            "#!/bin/sh\n"
                            "printf '%s' \"$1\" > \"$1.seen\"\n"
                            "n=0\n"
                            "while [ ! -e \"$1.go\" ] && [ $n -lt 1000 ]; do sleep 0.01; n=$((n+1)); done\n"
                            "exit " + std::to_string(status) + "\n");
        chmod(script.c_str(), 0755);
        setenv("PATH", (script.parent_path().string() + ":" + savedPath_).c_str(), 1);
    }

    std::string savedPath_;
};

TEST_F(FakeLauncher, AFailingLauncherIsLearntOnlyOnceItHasEnded) {
    Install(3);
    const std::filesystem::path log = folder_ / "part one; rm x.up.log";
    TextViewerProcess viewer = TextViewerProcess::Start(log.string());
    ASSERT_EQ(viewer.StartError(), 0);
    // Started without waiting: the launcher still waits for its go.
    EXPECT_EQ(viewer.PollExit(), std::nullopt);
    for (int wait = 0; wait < 1000 && !std::filesystem::exists(log.string() + ".seen"); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    testing::WriteBytes(log.string() + ".go", "");
    EXPECT_EQ(viewer.WaitExit(), 3);
    EXPECT_EQ(viewer.PollExit(), 3);
    EXPECT_EQ(testing::ReadBytes(log.string() + ".seen"), log.string());  // one argument, as given
}

TEST_F(FakeLauncher, ALauncherThatSucceedsEndsWithZero) {
    Install(0);
    const std::filesystem::path log = folder_ / "a.cls.log";
    testing::WriteBytes(log.string() + ".go", "");
    TextViewerProcess viewer = TextViewerProcess::Start(log.string());
    ASSERT_EQ(viewer.StartError(), 0);
    EXPECT_EQ(viewer.WaitExit(), 0);
}

TEST_F(FakeLauncher, ALauncherThatCannotStartGivesItsErrorCode) {
    // With no program search path the launcher cannot be found; nothing runs.
    setenv("PATH", "", 1);
    TextViewerProcess viewer = TextViewerProcess::Start("some file; rm -rf ~.log");
    EXPECT_NE(viewer.StartError(), 0);
    EXPECT_EQ(viewer.PollExit(), 0);
}
#else
// Windows finds Notepad in its own folder whatever PATH holds, and a stand-in
// for it cannot be put first; what is checked is the command line Notepad is
// started with, which must name the whole file as one argument.
TEST(TextViewerCommandLine, GivesNotepadTheAbsolutePathInQuotes) {
    EXPECT_EQ(TextViewerCommandLine("C:\\Логи\\деталь 1 (копия).up.log"),
              L"notepad \"C:\\Логи\\деталь 1 (копия).up.log\"");
    EXPECT_EQ(TextViewerCommandLine("D:/Программы УП/вал.cls.log"), L"notepad \"D:\\Программы УП\\вал.cls.log\"");
    EXPECT_EQ(TextViewerCommandLine("деталь 1.up.log"),
              L"notepad \"" + (std::filesystem::current_path() / L"деталь 1.up.log").wstring() + L"\"");
}
#endif

TEST(ViewerFailureLine, CarriesTheCode) {
    EXPECT_EQ(ViewerFailureLine(3), "WinExec failed; error code = 3");
    EXPECT_EQ(ViewerFailureLine(-2), "WinExec failed; error code = -2");
}

}  // namespace
}  // namespace kinecalc
