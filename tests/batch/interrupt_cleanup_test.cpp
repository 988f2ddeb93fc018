// A process that ends in the middle of a run leaves no temporary log: the
// window toolkit calls exit() when its display goes away, and the ending
// signals are handled alike (the command line is tested with real signals
// in the child-process tests).
#include <gtest/gtest.h>

// POSIX signals and exit handlers as the toolkit uses them on Linux: not
// built for Windows, which has neither.
#ifndef _WIN32
#include <csignal>
#include <cstdlib>
#include <new>

#include "batch/interrupt_cleanup.h"
#include "batch/log_writer.h"
#include "tests/batch/test_files.h"

namespace kinecalc {
namespace {

namespace fs = std::filesystem;
using testing::FolderEntries;
using testing::ReadBytes;
using testing::WriteBytes;

class EarlyEnd : public testing::ScratchFolderTest {
protected:
    // Starts a log over an older one and writes past the buffer, so that
    // the temporary file holds something when the process ends.
    void StartRun() {
        RemoveTemporaryLogOnEarlyEnd();
        // Never destroyed, as a writer deep in a run is not when the process
        // ends: nothing but the cleanup may remove its file.
        alignas(LogWriter) static unsigned char storage[sizeof(LogWriter)];
        LogWriter* writer = new (storage) LogWriter;
        if (!writer->Open(folder_ / "p.up.log", folder_ / "p.up")) std::abort();
        const std::string block(1 << 20, 'x');
        for (int n = 0; n < 3; ++n) writer->Append(block);
    }
};

TEST_F(EarlyEnd, ExitInTheMiddleOfARunRemovesTheTemporaryLog) {
    WriteBytes(folder_ / "p.up", "A10\n");
    WriteBytes(folder_ / "p.up.log", "older log\r\n");
    EXPECT_EXIT(
        {
            StartRun();
            std::exit(1);
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"p.up", "p.up.log"}));
    EXPECT_EQ(ReadBytes(folder_ / "p.up.log"), "older log\r\n");
}

TEST_F(EarlyEnd, SignalInTheMiddleOfARunRemovesTheTemporaryLogAndEndsByIt) {
    WriteBytes(folder_ / "p.up", "A10\n");
    WriteBytes(folder_ / "p.up.log", "older log\r\n");
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        EXPECT_EXIT(
            {
                StartRun();
                std::raise(signalNumber);
            },
            ::testing::KilledBySignal(signalNumber), "");
        EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"p.up", "p.up.log"}));
        EXPECT_EQ(ReadBytes(folder_ / "p.up.log"), "older log\r\n");
    }
}

}  // namespace
}  // namespace kinecalc
#endif
