// kinecalc-cli under an address-space limit, given a source with a line
// larger than that limit: the run ends with its own code and a text naming
// the line, nothing is left behind and the older log stays as it was; a
// line that fits is recoded as ever.
#include <gtest/gtest.h>

#include "tests/batch/cli_child.h"
#include "tests/batch/test_files.h"

namespace kinecalc {
namespace {

namespace fs = std::filesystem;
using testing::CliChild;
using testing::FolderEntries;
using testing::ReadBytes;
using testing::WriteBytes;

constexpr rlim_t kAddressSpace = 32u << 20;

class CliOutOfMemory : public testing::ScratchFolderTest {
protected:
    void SetUp() override {
        if (KINECALC_SANITIZED_BUILD) GTEST_SKIP() << "a sanitizer's own address space is larger than any limit";
        ScratchFolderTest::SetUp();
    }

    // Two short lines, then one of `length` bytes, then one more.
    void WriteSource(const fs::path& path, std::size_t length) {
        WriteBytes(path, "GOTO/1,2,3,0,0,1\nA10\n" + std::string(length, '7') + "\nA20\n");
    }
};

TEST_F(CliOutOfMemory, LineLargerThanTheLimitEndsTheRunWithItsOwnCode) {
    for (const char* kind : {"--nc", "--clsf"}) {
        SCOPED_TRACE(kind);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        WriteSource(folder_ / "huge.src", kAddressSpace + (8u << 20));
        WriteBytes(folder_ / "huge.src.log", "older log\r\n");
        CliChild child({"recode", "--language", "ru", "--machine", "5", kind, "huge.src", "--yes"}, folder_,
                       {.addressSpace = kAddressSpace});
        ASSERT_TRUE(child.Started());
        const int status = child.Wait();
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << child.ErrorText();
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_NE(child.ErrorText().find("Недостаточно памяти для строки 3.\n Код ошибки=-4 \n Расчет прерван...."),
                  std::string::npos)
            << child.ErrorText();
        EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"huge.src", "huge.src.log"}));
        EXPECT_EQ(ReadBytes(folder_ / "huge.src.log"), "older log\r\n");
    }
}

TEST_F(CliOutOfMemory, LineThatFitsIsRecoded) {
    const std::string line(4u << 20, '7');
    for (const char* kind : {"--nc", "--clsf"}) {
        SCOPED_TRACE(kind);
        WriteSource(folder_ / "long.src", line.size());
        CliChild child({"recode", "--machine", "5", kind, "long.src", "--yes"}, folder_,
                       {.addressSpace = kAddressSpace});
        ASSERT_TRUE(child.Started());
        const int status = child.Wait();
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0) << child.ErrorText();
        EXPECT_NE(ReadBytes(folder_ / "long.src.log").find("\r\n" + line), std::string::npos);
    }
}

// The check ends the same way, never with a report of what it could not
// read: a line larger than the limit, and more motions than the limit holds
// (about 60 bytes each).
TEST_F(CliOutOfMemory, CheckThatRunsOutOfMemoryEndsWithTheRecodersMessage) {
    WriteSource(folder_ / "huge.cls", kAddressSpace + (8u << 20));
    std::string many;
    for (int n = 0; n < 2000000; ++n) many += n % 2 == 0 ? "GOTO/1,2,3,0,0.6,0.8\n" : "GOTO/1,2,3,0.6,0,0.8\n";
    WriteBytes(folder_ / "many.cls", many);
    for (const char* file : {"huge.cls", "many.cls"}) {
        SCOPED_TRACE(file);
        CliChild child({"check", "--language", "ru", "--machine", "5", "--clsf", file}, folder_,
                       {.addressSpace = kAddressSpace});
        ASSERT_TRUE(child.Started());
        const int status = child.Wait();
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << child.ErrorText();
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_NE(child.ErrorText().find("Недостаточно памяти для строки "), std::string::npos) << child.ErrorText();
    }
}

}  // namespace
}  // namespace kinecalc
