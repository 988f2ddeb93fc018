// The file kind from the file's content, on strings and on every sample file.
#include <gtest/gtest.h>

#include <filesystem>

#include "program/program_kind.h"

namespace kinecalc {
namespace {

// Each case pairs a text with the kind expected: two CLSF texts (one led by TOOL PATH, one by a $$
// line and PARTNO), three NC texts (a % and O number, lower-case addresses after a comment-only
// line, a block with DEF), and prose and an empty text, both Unknown.
TEST(ProgramKind, ToldFromTheContent) {
    const std::pair<const char*, ProgramContent> cases[] = {
        {"TOOL PATH/X,TOOL,MILL\nMSYS/0,0,0,1,0,0,0,1,0\nRAPID\nGOTO/1,2,3,0,0,1\n", ProgramContent::Clsf},
        {"$$ header\nPARTNO PART\nMULTAX\nFROM  / 1,2,3,0,0,1\n", ProgramContent::Clsf},
        {"%\nO1234\nN10 G0 X1 Y2\nN20 M30\n", ProgramContent::Nc},
        {"(comment only X1)\ng0 x50y50z100\n", ProgramContent::Nc},
        {"N10 ;Start\nN20 DEF REAL _X\nN30 G0 B0 C0\n", ProgramContent::Nc},
        {"hello world\nthis is a letter\n", ProgramContent::Unknown},
        {"", ProgramContent::Unknown},
    };
    // The text is streamed into the failure message, so a failing case names itself.
    for (const auto& [text, kind] : cases) EXPECT_EQ(DetectProgramContent(text), kind) << text;
}

TEST(ProgramKind, EverySampleFileIsToldRight) {
    const std::filesystem::path corpus(KINECALC_CORPUS_DIR);
    // Without the corpus folder the test is skipped rather than failed.
    if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no sample corpus at " << corpus;
    int files = 0;
    // The folder sets the expected kind: every file under nc must read as NC and every file under
    // clsf as CLSF.
    for (const auto& [folder, kind] : {std::pair{"nc", ProgramContent::Nc}, std::pair{"clsf", ProgramContent::Clsf}}) {
        for (const auto& entry : std::filesystem::directory_iterator(corpus / folder)) {
            EXPECT_EQ(DetectProgramFileContent(entry.path()), kind) << entry.path().filename();
            ++files;
        }
    }
    // Guards against empty folders, which would otherwise let the loop pass without checking
    // anything.
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace kinecalc
