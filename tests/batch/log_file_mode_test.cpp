// The mode of a written log: a replaced log keeps its own, a new log takes
// the read and write bits of its source under the umask.
#include <gtest/gtest.h>

// POSIX permission bits and the umask: not built for Windows, whose files
// carry no such mode.
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "batch/recoders.h"
#include "tests/batch/test_files.h"

namespace kinecalc {
namespace {

namespace fs = std::filesystem;
using testing::WriteBytes;

mode_t ModeOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// The umask of the process for one test, restored afterwards.
class Umask {
public:
    explicit Umask(mode_t mask) : previous_(umask(mask)) {}
    ~Umask() { umask(previous_); }

private:
    mode_t previous_;
};

struct ModeCase {
    const char* what;
    mode_t sourceMode;
    mode_t mask;
    int oldLogMode;  // -1: no log yet
    mode_t expected;
};

const ModeCase kCases[] = {
    {"a private log stays private", 0644, 022, 0600, 0600},
    {"a read-only log stays read-only", 0644, 022, 0444, 0444},
    {"a replaced log keeps bits the umask would clear", 0644, 022, 0666, 0666},
    {"a replaced log keeps its mode, not the source's", 0600, 077, 0664, 0664},
    {"a new log of a private source is private", 0600, 022, -1, 0600},
    {"a new log never gets execute bits", 0755, 022, -1, 0644},
    {"a new log is narrowed by the umask", 0666, 027, -1, 0640},
    {"a new log of a read-only source is read-only", 0444, 022, -1, 0444},
};

class LogFileMode : public testing::ScratchFolderTest {};

TEST_F(LogFileMode, ReplacedLogKeepsItsModeAndNewLogTakesTheSources) {
    using Recoder =
        LineCount (*)(int, int, const fs::path&, const fs::path&, const RecodeProgress&, RecodeDetails*);
    const std::pair<const char*, Recoder> recoders[] = {{"NC", ConvertNcFile}, {"CLSF", ConvertClsfFile}};
    for (const auto& [kind, recode] : recoders) {
        for (const ModeCase& c : kCases) {
            SCOPED_TRACE(std::string(kind) + ": " + c.what);
            const fs::path source = folder_ / "part.src";
            const fs::path log = folder_ / "part.src.log";
            fs::remove(source);
            fs::remove(log);
            WriteBytes(source, "A10\nGOTO/1,2,3,0,0,1\n");
            ASSERT_EQ(chmod(source.c_str(), c.sourceMode), 0);
            if (c.oldLogMode >= 0) {
                WriteBytes(log, "older log\r\n");
                ASSERT_EQ(chmod(log.c_str(), static_cast<mode_t>(c.oldLogMode)), 0);
            }
            {
                Umask mask(c.mask);
                ASSERT_EQ(recode(2, 0, source, log, {}, nullptr), 2);
            }
            EXPECT_EQ(ModeOf(log), c.expected);
        }
    }
}

TEST_F(LogFileMode, DanglingLinkAtTheLogNameCountsAsNoLog) {
    const fs::path source = folder_ / "part.up";
    WriteBytes(source, "A10\n");
    ASSERT_EQ(chmod(source.c_str(), 0640), 0);
    fs::create_symlink(folder_ / "nowhere", folder_ / "part.up.log");
    Umask mask(022);
    ASSERT_EQ(ConvertNcFile(2, 0, source, folder_ / "part.up.log"), 1);
    EXPECT_EQ(fs::symlink_status(folder_ / "part.up.log").type(), fs::file_type::regular);
    EXPECT_EQ(ModeOf(folder_ / "part.up.log"), 0640u);
}

}  // namespace
}  // namespace kinecalc
#endif
