// Recoding input that a person would not write on purpose: numbers beyond the
// double range, vectors of huge components, lines longer than the log
// writer's pieces, line counts beyond 32 bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include "batch/batch_command.h"
#include "batch/log_text.h"
#include "batch/log_writer.h"
#include "batch/recoders.h"
#include "messages/batch_texts.h"
#include "tests/batch/test_files.h"

namespace kinecalc {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

bool HasNonFiniteText(const std::string& log) {
    return log.find("nan") != std::string::npos || log.find("inf") != std::string::npos;
}

// The annotation after a source line of the log: what follows "line " up to
// the line end.
std::string AnnotationOf(const std::string& log, const std::string& line) {
    const std::size_t at = log.find(line + " ");
    if (at == std::string::npos) return "<line missing>";
    const std::size_t begin = at + line.size();
    return log.substr(begin, log.find("\r\n", begin) - begin);
}

class HostileInput : public testing::ScratchFolderTest {};

// A value beyond the double range is a word that is not there; an
// incremental sum beyond it keeps the previous angle. An address value has
// no exponent (A1e400 is A1), so only digits reach that far.
TEST_F(HostileInput, NcWordsBeyondTheDoubleRangeKeepTheModalAngle) {
    const std::string beyond = "1" + std::string(400, '0');
    const std::string e308 = "1" + std::string(308, '0');
    WriteBytes(folder_ / "p.up", "A10 B20 C30\nA" + beyond + " C-" + beyond + "\nG91 A" + e308 + "\nA" + e308 +
                                     "\nB" + beyond + "\n");
    WriteBytes(folder_ / "q.up", "A10 B20 C30\nA10 B20 C30\nG91 A" + e308 + "\nA0\nB0\n");
    for (int scheme : {-1, 0, 1, 3, 4, 5, 6, 8}) {
        ASSERT_EQ(ConvertNcFile(scheme, 0, folder_ / "p.up", folder_ / "p.up.log"), 5) << scheme;
        ASSERT_EQ(ConvertNcFile(scheme, 0, folder_ / "q.up", folder_ / "q.up.log"), 5) << scheme;
        const std::string log = ReadBytes(folder_ / "p.up.log");
        const std::string same = ReadBytes(folder_ / "q.up.log");
        EXPECT_FALSE(HasNonFiniteText(log)) << log;
        EXPECT_EQ(AnnotationOf(log, "\nA" + beyond + " C-" + beyond), AnnotationOf(same, "A10 B20 C30")) << scheme;
        EXPECT_EQ(AnnotationOf(log, "\nA" + e308), AnnotationOf(same, "\nA0")) << scheme;
        EXPECT_EQ(AnnotationOf(log, "\nB" + beyond), AnnotationOf(same, "\nB0")) << scheme;
    }
}

// A statement with a number beyond the range is copied as it is, and its
// angles do not reach the summary.
TEST_F(HostileInput, ClsfStatementsBeyondTheDoubleRangeAreCopiedUnchanged) {
    const std::string hostile[] = {"GOTO/1,2,3,1e400,0,1", "GOTO/1e999,2,3,0,0,1", "FROM/1,2,3,0,-1e400,0"};
    std::string source = "GOTO/1,2,3,0,0.6,0.8\n";
    for (const std::string& line : hostile) source += line + "\n";
    WriteBytes(folder_ / "p.cls", source);
    WriteBytes(folder_ / "q.cls", "GOTO/1,2,3,0,0.6,0.8\n");
    for (int scheme : {-1, 0, 2, 4, 6}) {
        ASSERT_EQ(ConvertClsfFile(scheme, 1, folder_ / "p.cls", folder_ / "p.cls.log"), 4);
        ASSERT_EQ(ConvertClsfFile(scheme, 1, folder_ / "q.cls", folder_ / "q.cls.log"), 1);
        const std::string log = ReadBytes(folder_ / "p.cls.log");
        const std::string plain = ReadBytes(folder_ / "q.cls.log");
        for (const std::string& line : hostile) EXPECT_NE(log.find("\r\n" + line + "\r\n"), std::string::npos) << line;
        EXPECT_EQ(log.substr(log.find("$$ MIN")), plain.substr(plain.find("$$ MIN"))) << scheme;
    }
}

// (1e200, 1e200, 0) is the direction (1, 1, 0); squaring its components
// overflowed and made it the zero vector, which solved (0, 0, 1).
TEST_F(HostileInput, HugeVectorsSolveTheirDirection) {
    WriteBytes(folder_ / "p.cls", "GOTO/1,2,3,1e200,1e200,0\nGOTO/1,2,3,1,1,0\nGOTO/1,2,3,-4e300,0,3e300\n"
                                  "GOTO/1,2,3,-0.8,0,0.6\n");
    for (int scheme = -1; scheme <= 8; ++scheme) {
        ASSERT_EQ(ConvertClsfFile(scheme, 1, folder_ / "p.cls", folder_ / "p.cls.log"), 4);
        const std::string log = ReadBytes(folder_ / "p.cls.log");
        EXPECT_EQ(AnnotationOf(log, "GOTO/1,2,3,1e200,1e200,0"), AnnotationOf(log, "GOTO/1,2,3,1,1,0")) << scheme;
        EXPECT_EQ(AnnotationOf(log, "GOTO/1,2,3,-4e300,0,3e300"), AnnotationOf(log, "GOTO/1,2,3,-0.8,0,0.6"))
            << scheme;
    }
}

// Lines longer than one piece of the writer, with lone carriage returns on
// both sides of the piece borders, come out whole and in order.
TEST_F(HostileInput, LinesLongerThanAWriterPieceKeepEveryByte) {
    std::string line;
    for (std::size_t n = 0; line.size() < 3 * kLogPieceSize + 17; ++n) line += (n % 9973 == 0) ? '\r' : 'x';
    line[kLogPieceSize - 1] = '\r';
    line[kLogPieceSize] = '\r';
    std::string blanked = line;
    for (char& c : blanked)
        if (c == '\r') c = ' ';
    WriteBytes(folder_ / "p.up", "A10\n" + line + "\nB5\n");
    ASSERT_EQ(ConvertNcFile(0, 0, folder_ / "p.up", folder_ / "p.up.log"), 3);
    const std::string log = ReadBytes(folder_ / "p.up.log");
    const std::size_t at = log.find("\r\n") + 2;
    EXPECT_EQ(log.substr(at, blanked.size() + 1), blanked + " ");
    EXPECT_EQ(log.substr(at + blanked.size() + 1, 20), "                  $$");

    WriteBytes(folder_ / "p.cls", "GOTO/1,2,3,0,0,1 " + line + "\n");
    ASSERT_EQ(ConvertClsfFile(0, 1, folder_ / "p.cls", folder_ / "p.cls.log"), 1);
    const std::string clsf = ReadBytes(folder_ / "p.cls.log");
    EXPECT_NE(clsf.find("GOTO/1,2,3,0,0,1 " + blanked + "  $$  "), std::string::npos);
}

// A file may hold more than 2^31 lines: the count is 64 bits from the
// recoders to the text the person reads.
TEST(LineCountType, HoldsCountsBeyond32Bits) {
    static_assert(std::is_same_v<LineCount, std::int64_t>);
    static_assert(std::is_same_v<decltype(ConvertNcFile(0, 0, {}, {})), LineCount>);
    static_assert(std::is_same_v<decltype(ConvertClsfFile(0, 1, {}, {})), LineCount>);
    const LineCount lines = (LineCount{1} << 32) + 5;
    EXPECT_EQ(BatchText(Language::Russian, {BatchMessageCode::Recoded, "p.up.log", lines}),
              "Файл  ->\n p.up.log \n создан ... \n Число просмотренных строк =4294967301 ");
}

TEST(LogWriterReservation, AnAdvancePastTheReservationStopsTheProgram) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(
        {
            LogWriter writer;
            char* p = writer.Reserve(4);
            writer.Advance(p + 5);
        },
        "");
    EXPECT_DEATH(
        {
            LogWriter writer;
            char* p = writer.Reserve(4);
            writer.Advance(p + 4);
            writer.Advance(p + 4);  // a second advance without a reservation
        },
        "");
}

}  // namespace
}  // namespace kinecalc
