// Real part programs nobody on the team wrote, recoded and checked against
// expectations worked out here from the source text itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "batch/recoders.h"
#include "engine/transforms.h"
#include "tests/batch/test_files.h"

namespace kinecalc {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;

// Lines without their LF (the corpus files use LF alone).
std::vector<std::string> SplitLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Log lines without their CR LF.
std::vector<std::string> SplitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "every log line ends with CR LF";
    return lines;
}

std::string Fixed8(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.8f", value);
    return text;
}

fs::path CorpusFile(const char* relative) { return fs::path(KINECALC_CORPUS_DIR) / relative; }

class Corpus : public testing::ScratchFolderTest {
protected:
    void RequireCorpus(const fs::path& file) {
        if (!fs::exists(file)) GTEST_SKIP() << "the sample corpus is absent: " << file.string();
    }
};

// A five-axis CLSF file with a variable tool axis, on the nutating-head
// machine "DMU-125PB" (scheme 2): 120 six-number GOTOs get both solutions,
// the 426 three-number ones and everything else are copied, and the summary
// holds the extremes of the printed angles.
TEST_F(Corpus, VariableAxisClsfOnANutatingHead) {
    const fs::path source = CorpusFile("clsf/nx_varaxis_5axis_ust_a.cls");
    RequireCorpus(source);
    if (IsSkipped()) return;
    const fs::path log = folder_ / "ust_a.cls.log";
    ASSERT_EQ(ConvertClsfFile(2, 1, source, log), 662);

    const std::vector<std::string> in = SplitLf(ReadBytes(source));
    const std::vector<std::string> out = SplitCrLf(ReadBytes(log));
    ASSERT_EQ(in.size(), 662u);
    ASSERT_EQ(out.size(), 5u + 662u + 4u);
    EXPECT_EQ(out[1], "$$ Machine 2 / Methods 1 ");

    double low[6] = {999999.999, 999999.999, 999999.999, 999999.999, 999999.999, 999999.999};
    double high[6] = {-999999.999, -999999.999, -999999.999, -999999.999, -999999.999, -999999.999};
    int decoded = 0;
    const std::regex sixNumbers(R"(GOTO/([-0-9.]+),([-0-9.]+),([-0-9.]+),([-0-9.]+),([-0-9.]+),([-0-9.]+))");
    for (std::size_t n = 0; n < in.size(); ++n) {
        const std::string& logLine = out[5 + n];
        std::smatch words;
        if (!std::regex_match(in[n], words, sixNumbers)) {
            EXPECT_EQ(logLine, in[n]) << "line " << n + 1;
            continue;
        }
        ++decoded;
        double angles[12] = {};
        double vector[3] = {std::strtod(words[4].str().c_str(), nullptr), std::strtod(words[5].str().c_str(), nullptr),
                            std::strtod(words[6].str().c_str(), nullptr)};
        TransformScheme(2, 1, angles, vector);
        std::string expected = in[n] + "  $$  ";
        for (int slot = 0; slot < 6; ++slot) {
            expected += (slot == 0 ? "" : slot == 3 ? "  |  " : "  ") + Fixed8(angles[slot]);
            low[slot] = std::min(low[slot], angles[slot]);
            high[slot] = std::max(high[slot], angles[slot]);
        }
        EXPECT_EQ(logLine, expected) << "line " << n + 1;
    }
    EXPECT_EQ(decoded, 120);
    std::string minimum = "$$ MIN = ", maximum = "$$ MAX = ";
    for (int slot = 0; slot < 6; ++slot) {
        minimum += (slot == 0 ? "" : slot == 3 ? "  | " : " ") + Fixed8(low[slot]);
        maximum += (slot == 0 ? "" : slot == 3 ? "  | " : " ") + Fixed8(high[slot]);
    }
    EXPECT_EQ(out[5 + 662 + 1], minimum);
    EXPECT_EQ(out[5 + 662 + 2], maximum);
}

// Simultaneous five-axis A/C impeller roughing on "Variaxis-630" (scheme 0):
// every block is annotated, and each block with an A and a C word shows the
// vector of exactly those angles (blanks between address and number).
TEST_F(Corpus, FiveAxisImpellerProgramOnAnAcMachine) {
    const fs::path source = CorpusFile("nc/linuxcnc_impeller_xyzac_g93.ngc");
    RequireCorpus(source);
    if (IsSkipped()) return;
    const fs::path log = folder_ / "impeller.ngc.log";
    ASSERT_EQ(ConvertNcFile(0, 0, source, log), 4510);

    const std::vector<std::string> in = SplitLf(ReadBytes(source));
    const std::vector<std::string> out = SplitCrLf(ReadBytes(log));
    ASSERT_EQ(out.size(), in.size());
    const std::regex annotation(R"( {19}\$\$  -?\d+\.\d{8}  -?\d+\.\d{8}  -?\d+\.\d{8} )");
    const std::regex acWords(R"(A *(-?[0-9.]+) +C *(-?[0-9.]+))");
    int checked = 0;
    for (std::size_t n = 0; n < in.size(); ++n) {
        ASSERT_EQ(out[n].compare(0, in[n].size(), in[n]), 0) << "line " << n + 1;
        EXPECT_TRUE(std::regex_match(out[n].substr(in[n].size()), annotation)) << out[n];
        std::smatch words;
        if (!std::regex_search(in[n], words, acWords) || in[n].find('B') != std::string::npos) continue;
        double angles[12] = {std::strtod(words[1].str().c_str(), nullptr), 0,
                             std::strtod(words[2].str().c_str(), nullptr)};
        double vector[3] = {0, 0, 0};
        TransformScheme(0, 0, angles, vector);
        EXPECT_EQ(out[n].substr(in[n].size()), std::string(19, ' ') + "$$  " + Fixed8(vector[0]) + "  " +
                                                   Fixed8(vector[1]) + "  " + Fixed8(vector[2]) + " ")
            << "line " << n + 1;
        ++checked;
    }
    EXPECT_GT(checked, 4400);
}

// The B/C table machine's listing: a BOM and TABs are copied as they stand,
// and the incremental homing blocks "G91 G28 B0.0 C0.0" leave the angles where
// they were, as do the comments "( C-AXIS LOCK )" that follow in G91.
TEST_F(Corpus, HaasListingKeepsAnglesThroughIncrementalHoming) {
    const fs::path source = CorpusFile("nc/nx_haas_umc750_bc_inch_listing.txt");
    RequireCorpus(source);
    if (IsSkipped()) return;
    const fs::path log = folder_ / "haas.txt.log";
    ASSERT_EQ(ConvertNcFile(1, 0, source, log), 16121);
    const std::vector<std::string> in = SplitLf(ReadBytes(source));
    const std::vector<std::string> out = SplitCrLf(ReadBytes(log));
    ASSERT_EQ(out.size(), 16121u);
    EXPECT_EQ(out[0].substr(0, 3), "\xEF\xBB\xBF");
    const auto vectorOf = [&](std::size_t lineNumber) {
        const std::string& line = out[lineNumber - 1];
        return line.substr(line.find("$$  "));
    };
    EXPECT_EQ(in[16114], "N80185 G91 G28 B0.0 C0.0");
    EXPECT_EQ(vectorOf(16115), vectorOf(16113));
    EXPECT_EQ(vectorOf(16116), vectorOf(16113));
    EXPECT_NE(vectorOf(16113), "$$  0.00000000  0.00000000  1.00000000 ");
    EXPECT_EQ(vectorOf(28), vectorOf(26));
}

// The large variable-axis file streams through whole, line count and all.
TEST_F(Corpus, LargeClsfFileCountsEveryLine) {
    const fs::path source = CorpusFile("clsf/nx_varaxis_5axis_large_ust_a2.cls");
    RequireCorpus(source);
    if (IsSkipped()) return;
    ASSERT_EQ(ConvertClsfFile(-1, 1, source, folder_ / "a2.cls.log"), 22242);
    const std::vector<std::string> out = SplitCrLf(ReadBytes(folder_ / "a2.cls.log"));
    EXPECT_EQ(out.size(), 5u + 22242u + 4u);
}

}  // namespace
}  // namespace kinecalc
