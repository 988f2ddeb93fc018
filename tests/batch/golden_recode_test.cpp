// Each folder under golden/clsf and golden/nc holds a source, the log it must
// give (for the spherical scheme) and the line count; the logs are compared
// whole, byte for byte, except the CLSF date line, whose form is checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "batch/recoders.h"
#include "engine/transforms.h"
#include "tests/batch/test_files.h"

namespace kinecalc {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;

// Lists the case folders under golden/<kind> and sorts them, so the test instances come in a fixed
// order whatever order the directory iterator gives.
std::vector<std::string> CaseNames(const char* kind) {
    std::vector<std::string> names;
    const fs::path folder = fs::path(KINECALC_GOLDEN_DIR) / kind;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_directory()) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Test names may hold only letters, digits and underscores, so a folder such as "long-line"
// becomes "long_line"; other characters are left as they are.
std::string ParamName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

// If result.txt cannot be opened, -100 is returned and the ASSERT on the line count reports the
// mismatch.
int ExpectedResult(const fs::path& folder) {
    std::ifstream in(folder / "result.txt");
    int result = -100;
    in >> result;
    return result;
}

// Each instance gets its own scratch folder for the log and takes one case folder name as its
// parameter.
class GoldenRecode : public testing::ScratchFolderTest, public ::testing::WithParamInterface<std::string> {};

class GoldenClsf : public GoldenRecode {};
class GoldenNc : public GoldenRecode {};

// The spherical scheme is -1, with method 1 for CLSF.
TEST_P(GoldenClsf, WritesTheExpectedLog) {
    const fs::path golden = fs::path(KINECALC_GOLDEN_DIR) / "clsf" / GetParam();
    const fs::path log = folder_ / "source.cls.log";
    ASSERT_EQ(ConvertClsfFile(-1, 1, golden / "source.cls", log), ExpectedResult(golden));

    const std::string actual = ReadBytes(log);
    const std::string expected = ReadBytes(golden / "expected.log");
    // If the log has no LF, npos + 1 wraps to 0, the date line is empty and the regex check fails.
    const std::size_t actualDateEnd = actual.find('\n') + 1;
    const std::string dateLine = actual.substr(0, actualDateEnd);
    EXPECT_TRUE(std::regex_match(dateLine, std::regex(R"(\$\$ Current date : (Sun|Mon|Tue|Wed|Thu|Fri|Sat) )"
                                                      R"((Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) )"
                                                      R"(\d\d \d\d:\d\d:\d\d \d{4}\r\n)")))
        << dateLine;
    // The expected log's own date line is skipped as well. Using == keeps a mismatch report to the
    // path instead of printing both logs.
    EXPECT_TRUE(actual.substr(actualDateEnd) == expected.substr(expected.find('\n') + 1))
        << "the log differs from " << (golden / "expected.log").string();
}

// NC logs have no date line, so they are compared whole.
TEST_P(GoldenNc, WritesTheExpectedLog) {
    const fs::path golden = fs::path(KINECALC_GOLDEN_DIR) / "nc" / GetParam();
    const fs::path log = folder_ / "source.up.log";
    ASSERT_EQ(ConvertNcFile(-1, 0, golden / "source.up", log), ExpectedResult(golden));
    EXPECT_TRUE(ReadBytes(log) == ReadBytes(golden / "expected.log"))
        << "the log differs from " << (golden / "expected.log").string();
}

// One test per case folder; an empty kind folder yields no tests.
INSTANTIATE_TEST_SUITE_P(Cases, GoldenClsf, ::testing::ValuesIn(CaseNames("clsf")), ParamName);
INSTANTIATE_TEST_SUITE_P(Cases, GoldenNc, ::testing::ValuesIn(CaseNames("nc")), ParamName);

// For every scheme type the header names the code and direction it was
// given, a decoded statement shows slots 0 to 5 of the engine's answer in
// order, and an NC block shows the engine's vector of its angles.
class SchemeCodes : public testing::ScratchFolderTest {};

// For each scheme 0 to 8, the expected text is built by calling TransformScheme on the same inputs
// the recoders get, so the check follows the engine.
TEST_F(SchemeCodes, ReachTheEngineAndTheLog) {
    testing::WriteBytes(folder_ / "p.cls", "GOTO/1,2,3,0.3,-0.4,0.8660254\n");
    testing::WriteBytes(folder_ / "p.up", "A-20 B30 C40\n");
    for (int scheme = 0; scheme <= 8; ++scheme) {
        // The same log path is overwritten on each pass, and the return value 1 is the source line
        // count.
        ASSERT_EQ(ConvertClsfFile(scheme, 1, folder_ / "p.cls", folder_ / "p.cls.log"), 1);
        double angles[12] = {};
        double vector[3] = {0.3, -0.4, 0.8660254};
        // In CLSF the vector is the input and slots 0 to 5 of angles are the output.
        TransformScheme(scheme, 1, angles, vector);
        char annotated[512];
        std::snprintf(annotated, sizeof annotated,
                      "\r\nGOTO/1,2,3,0.3,-0.4,0.8660254  $$  %.8f  %.8f  %.8f  |  %.8f  %.8f  %.8f\r\n", angles[0],
                      angles[1], angles[2], angles[3], angles[4], angles[5]);
        const std::string log = ReadBytes(folder_ / "p.cls.log");
        EXPECT_NE(log.find("\r\n$$ Machine " + std::to_string(scheme) + " / Methods 1 \r\n"), std::string::npos);
        EXPECT_NE(log.find(annotated), std::string::npos) << scheme;

        ASSERT_EQ(ConvertNcFile(scheme, 0, folder_ / "p.up", folder_ / "p.up.log"), 1);
        // In NC the angles A=-20, B=30 and C=40 are the input and ncVector is the output, so it
        // starts zeroed.
        double ncAngles[12] = {-20, 30, 40};
        double ncVector[3] = {0, 0, 0};
        TransformScheme(scheme, 0, ncAngles, ncVector);
        char block[256];
        std::snprintf(block, sizeof block, "A-20 B30 C40                   $$  %.8f  %.8f  %.8f \r\n", ncVector[0],
                      ncVector[1], ncVector[2]);
        EXPECT_EQ(ReadBytes(folder_ / "p.up.log"), block) << scheme;
    }
}

}  // namespace
}  // namespace kinecalc
