// What a recoder leaves behind when it cannot finish: the right code, the
// standard-error text, no partial log and no temporary file, and an older
// log exactly as it was.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#endif

#include "batch/log_writer.h"
#include "batch/open_failure_report.h"
#include "batch/recoders.h"
#include "messages/batch_texts.h"
#include "tests/batch/test_files.h"

namespace kinecalc {
namespace {

namespace fs = std::filesystem;
using testing::FolderEntries;
using testing::ReadBytes;
using testing::WriteBytes;

using Recoder = std::function<int(const fs::path&, const fs::path&, const RecodeProgress&)>;

struct RecoderKind {
    const char* name;
    Recoder recode;
};

const RecoderKind kRecoders[] = {
    {"CLSF", [](const fs::path& s, const fs::path& l, const RecodeProgress& p) { return ConvertClsfFile(2, 1, s, l, p); }},
    {"NC", [](const fs::path& s, const fs::path& l, const RecodeProgress& p) { return ConvertNcFile(2, 0, s, l, p); }},
};

// A source whose log is far larger than the read and write buffers' worth of
// a small limit: both recoders annotate every one of its lines.
std::string LargeSource() {
    std::string text;
    for (int n = 0; n < 20000; ++n) text += "GOTO/1.5,2.5,3.5,0.3,0.4,0.8660254 A10 B20 C30\n";
    return text;
}

// The fronts tell a file that cannot be opened on the standard error stream
// in their language; these tests stand in for a Russian one.
void ReportInRussian(const fs::path& path, FileAccess access) {
    std::fputs(OpenFailureText(Language::Russian, path, access).c_str(), stderr);
}

class RecoderFailure : public testing::ScratchFolderTest {
protected:
    void SetUp() override {
        testing::ScratchFolderTest::SetUp();
        SetOpenFailureReport(ReportInRussian);
    }
    void TearDown() override {
        SetOpenFailureReport(nullptr);
        testing::ScratchFolderTest::TearDown();
    }
};

TEST_F(RecoderFailure, MissingSourceGivesMinusOneAndCreatesNoLog) {
    for (const RecoderKind& recoder : kRecoders) {
        const fs::path source = folder_ / "absent.cls";
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(recoder.recode(source, folder_ / "absent.cls.log", {}), RecodeReadError) << recoder.name;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "Невозможно открыть файл:\n " + source.string() + " \n на 'чтение' \n");
        EXPECT_TRUE(FolderEntries(folder_).empty()) << recoder.name;
    }
}

TEST_F(RecoderFailure, ReadErrorGivesMinusOneAndKeepsTheOlderLog) {
    // A folder opens for reading on POSIX systems, but reading it fails.
    fs::create_directory(folder_ / "folder.up");
    WriteBytes(folder_ / "folder.up.log", "older log\r\n");
    for (const RecoderKind& recoder : kRecoders) {
        ::testing::internal::CaptureStderr();
        const int result = recoder.recode(folder_ / "folder.up", folder_ / "folder.up.log", {});
        const std::string text = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, RecodeReadError) << recoder.name;
        EXPECT_NE(text.find("на 'чтение'"), std::string::npos);
        EXPECT_EQ(ReadBytes(folder_ / "folder.up.log"), "older log\r\n");
        EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"folder.up", "folder.up.log"}));
    }
}

TEST_F(RecoderFailure, UncreatableLogGivesMinusTwo) {
    WriteBytes(folder_ / "p.up", "A10\n");
    WriteBytes(folder_ / "plain-file", "x");
    fs::create_directory(folder_ / "folder-as-log");
    const fs::path logs[] = {
        folder_ / "no-such-folder" / "p.up.log",  // the folder does not exist
        folder_ / "plain-file" / "p.up.log",      // the parent is a regular file
        folder_ / "folder-as-log",                // a folder is in the way of the rename
    };
    for (const RecoderKind& recoder : kRecoders) {
        for (const fs::path& log : logs) {
            ::testing::internal::CaptureStderr();
            EXPECT_EQ(recoder.recode(folder_ / "p.up", log, {}), RecodeWriteError) << recoder.name << " " << log;
            EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                      "Невозможно открыть файл:\n " + log.string() + " \n на 'запись' \n");
        }
        EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"folder-as-log", "p.up", "plain-file"}));
        EXPECT_TRUE(fs::is_empty(folder_ / "folder-as-log"));
    }
}

#ifndef _WIN32
// A file-size limit makes the system refuse writes past a few kilobytes, as a
// full disk does, for root too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(RecoderFailure, WriteFailingMidwayGivesMinusTwoAndKeepsTheOlderLog) {
    WriteBytes(folder_ / "big.cls", LargeSource());
    for (const RecoderKind& recoder : kRecoders) {
        WriteBytes(folder_ / "big.cls.log", "older log\r\n");
        int result = 0;
        ::testing::internal::CaptureStderr();
        {
            FileSizeLimit limit(64 * 1024);
            result = recoder.recode(folder_ / "big.cls", folder_ / "big.cls.log", {});
        }
        const std::string text = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, RecodeWriteError) << recoder.name;
        EXPECT_NE(text.find("на 'запись'"), std::string::npos);
        EXPECT_EQ(ReadBytes(folder_ / "big.cls.log"), "older log\r\n");
        EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"big.cls", "big.cls.log"}));
    }
}
#else
// Windows has no limit on the size of a process's files. A write fails there
// when another program holds the older log open without letting it be
// deleted: the finished log cannot take its place.
TEST_F(RecoderFailure, OlderLogHeldOpenGivesMinusTwoAndStaysAsItWas) {
    WriteBytes(folder_ / "big.cls", LargeSource());
    for (const RecoderKind& recoder : kRecoders) {
        WriteBytes(folder_ / "big.cls.log", "older log\r\n");
        const HANDLE held = CreateFileW((folder_ / "big.cls.log").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        ::testing::internal::CaptureStderr();
        const int result = recoder.recode(folder_ / "big.cls", folder_ / "big.cls.log", {});
        const std::string text = ::testing::internal::GetCapturedStderr();
        CloseHandle(held);
        EXPECT_EQ(result, RecodeWriteError) << recoder.name;
        EXPECT_NE(text.find("на 'запись'"), std::string::npos);
        EXPECT_EQ(ReadBytes(folder_ / "big.cls.log"), "older log\r\n");
        EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"big.cls", "big.cls.log"}));
    }
}
#endif

TEST_F(RecoderFailure, CancelledRunGivesItsCodeAndKeepsTheOlderLog) {
    const std::string source = LargeSource() + LargeSource() + LargeSource();
    WriteBytes(folder_ / "big.up", source);
    for (const RecoderKind& recoder : kRecoders) {
        WriteBytes(folder_ / "big.up.log", "older log\r\n");
        std::vector<std::uint64_t> seen;
        const RecodeProgress stopAfterFirstPiece = [&](std::uint64_t done, std::uint64_t total) {
            EXPECT_EQ(total, source.size());
            seen.push_back(done);
            return done == 0;
        };
        EXPECT_EQ(recoder.recode(folder_ / "big.up", folder_ / "big.up.log", stopAfterFirstPiece), RecodeCancelled);
        ASSERT_EQ(seen.size(), 2u) << recoder.name;
        EXPECT_GT(seen[1], 0u);
        EXPECT_EQ(ReadBytes(folder_ / "big.up.log"), "older log\r\n");
        EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"big.up", "big.up.log"}));
    }
}

#if !KINECALC_SANITIZED_BUILD
// A line longer than the memory can hold fails the writer with its own flag,
// and the run then leaves nothing on disk. (The whole run under a memory
// limit is tested through the command line.)
TEST_F(RecoderFailure, ReserveBeyondTheMemoryFailsTheWriterAndLeavesNothing) {
    if (sizeof(std::size_t) < 8) GTEST_SKIP() << "a quarter of the address space may be had here";
    LogWriter writer;
    ASSERT_TRUE(writer.Open(folder_ / "p.up.log", folder_ / "p.up"));
    writer.Append("first line\r\n");
    EXPECT_EQ(writer.Reserve(std::numeric_limits<std::size_t>::max() / 4), nullptr);
    EXPECT_TRUE(writer.Failed());
    EXPECT_TRUE(writer.OutOfMemory());
    EXPECT_NE(writer.Reserve(100), nullptr);  // room within the buffer is still there, to be dropped
    EXPECT_FALSE(writer.Commit());
    EXPECT_TRUE(FolderEntries(folder_).empty());
}
#endif

TEST_F(RecoderFailure, LogNameAtTheLengthLimitIsWritten) {
    // 250 characters of source name give a log name of 254, within the
    // usual limit of 255 for one name.
    const std::string name = std::string(247, 'a') + ".up";
    WriteBytes(folder_ / name, "A10\n");
    for (const RecoderKind& recoder : kRecoders) {
        EXPECT_EQ(recoder.recode(folder_ / name, folder_ / (name + ".log"), {}), 1) << recoder.name;
    }
    EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{name, name + ".log"}));
}

TEST_F(RecoderFailure, FinishedRunReplacesTheOlderLogAndReportsProgressToTheEnd) {
    const std::string source = LargeSource();
    WriteBytes(folder_ / "p.up", source);
    for (const RecoderKind& recoder : kRecoders) {
        WriteBytes(folder_ / "p.up.log", std::string(3000000, 'x'));
        std::uint64_t last = 0;
        const RecodeProgress follow = [&](std::uint64_t done, std::uint64_t) {
            EXPECT_GE(done, last);
            last = done;
            return true;
        };
        EXPECT_EQ(recoder.recode(folder_ / "p.up", folder_ / "p.up.log", follow), 20000) << recoder.name;
        EXPECT_EQ(last, source.size());
        const std::string log = ReadBytes(folder_ / "p.up.log");
        EXPECT_EQ(log.find('x'), std::string::npos) << recoder.name;  // nothing of the older log is left
        EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"p.up", "p.up.log"}));
    }
}

}  // namespace
}  // namespace kinecalc
