// Files named in UTF-8 with any letters, opened the same way on every system:
// the Windows build goes through the wide-character calls for them.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "program/path_text.h"
#include "tests/batch/test_files.h"

namespace kinecalc {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

class PathText : public testing::ScratchFolderTest {};

TEST_F(PathText, CyrillicNamesWithBlanksReachTheFileSystemWhole) {
    const std::string name = "Деталь №1 (копия) ёЁ.up.log";
    const std::filesystem::path path = folder_ / PathFromUtf8(name);
    EXPECT_EQ(PathToUtf8(path.filename()), name);

    std::FILE* file = OpenFile(path, "wbx");
    ASSERT_NE(file, nullptr);
    // Binary mode: a CR LF written is a CR LF on disk, never CR CR LF.
    const std::string bytes = "A10\r\nB20\nC30\r\r\n\x1a\xff";
    EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    EXPECT_EQ(std::fclose(file), 0);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
        names.push_back(PathToUtf8(entry.path().filename()));
    EXPECT_EQ(names, std::vector<std::string>{name});

    file = OpenFile(path, "rb");
    ASSERT_NE(file, nullptr);
    std::string read(bytes.size() + 1, '\0');
    read.resize(std::fread(read.data(), 1, read.size(), file));
    std::fclose(file);
    EXPECT_EQ(read, bytes);
}

TEST_F(PathText, ANewFileIsNeverOneAlreadyThere) {
    const std::filesystem::path path = folder_ / PathFromUtf8("занят.tmp");
    WriteBytes(path, "someone else's");
    errno = 0;
    std::FILE* file = OpenFile(path, "wbx");
    EXPECT_EQ(file, nullptr);
    if (file != nullptr) std::fclose(file);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(ReadBytes(path), "someone else's");
}

}  // namespace
}  // namespace kinecalc
