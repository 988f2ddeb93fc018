#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>
#include <vector>

#include "messages/machine_file_texts.h"
#include "engine/catalogue.h"
#include "tests/expected_axis_summaries.h"

namespace kinecalc {
namespace {

TEST(Catalogue, RowsAreNumberedByTheirIndexAndCarryTheirSchemes) {
    const int schemes[MachineCount] = {99, 7, 0, 1, 0, 2, 2, 3, 3, 4, 4, 4, 3, 5, 6, 3, 8, -1};
    for (int row = 0; row < MachineCount; ++row) {
        EXPECT_EQ(MachineTable[row].Number, row);
        EXPECT_EQ(MachineTable[row].SchemeType, schemes[row]) << "row " << row;
    }
    EXPECT_EQ(MachineTable[0].SchemeType, SchemeSpherical);
    EXPECT_EQ(MachineTable[17].SchemeType, SchemeNone);
    EXPECT_TRUE(IsMachineIndex(0));
    EXPECT_TRUE(IsMachineIndex(17));
    EXPECT_FALSE(IsMachineIndex(18));
    EXPECT_FALSE(IsMachineIndex(-1));
}

TEST(Catalogue, MixedAlphabetNamesKeepTheirExactBytes) {
    struct Case {
        int row;
        const char* bytes;
        const char* utf8;
    };
    const Case cases[] = {
        {0, "\x43\xF4\xE5\xF0\xE8\xF7\xE5\xF1\xEA\xE8\x65", "Cферическиe"},
        {8, "\x42\xD4\x2D\x35\x42\x43", "BФ-5BC"},
        {11, "\x3E\xD4\xCF\x2D\x31\x34\xC2\x37", ">ФП-14В7"},
        {13, "\x50\xD4\xCF\x2D\x36\x4B", "PФП-6K"},
        {16, "\x4B\xEB\xE5\xEF\x2E\x20\xE0\xE2\xF2\x2E\x20\x49\x70\x61\x63", "Kлеп. авт. Ipac"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(MachineTable[c.row].Name, c.bytes) << "row " << c.row;
        EXPECT_EQ(MachineName(c.row), c.utf8) << "row " << c.row;
    }
    // The Latin letters stay Latin after the conversion: row 0 starts with
    // ASCII 'C' and ends with ASCII 'e', the Cyrillic ones are two bytes each.
    const std::string spherical = MachineName(0);
    EXPECT_EQ(spherical.front(), 'C');
    EXPECT_EQ(spherical.back(), 'e');
    EXPECT_EQ(spherical.size(), 2u + 9u * 2u);
}

TEST(Catalogue, ConversionCoversTheWholeCodePage) {
    EXPECT_EQ(Cp1251ToUtf8("\xC0\xDF\xE0\xFF"), "АЯая");
    EXPECT_EQ(Cp1251ToUtf8("\xA8\xB8\xB9\x88"), "Ёё№€");
    EXPECT_EQ(Cp1251ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(Cp1251ToUtf8("\x98"), "\xEF\xBF\xBD");  // unassigned byte still shows
}

const auto& kAxisSummaries = test::kExpectedAxisSummaries;

TEST(Catalogue, AxisSummariesOfEveryRow) {
    for (int row = 0; row < MachineCount; ++row) EXPECT_EQ(BuiltInMachineSummary(Language::Russian, row), kAxisSummaries[row]) << "row " << row;
}

// The desktop runs under the user's locale, whose decimal separator may be a
// comma; the limits keep their point.
TEST(Catalogue, AxisSummariesKeepThePointUnderACommaLocale) {
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // The Russian locale by its POSIX name, or by its Windows one.
    if (std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") == nullptr && std::setlocale(LC_NUMERIC, "Russian_Russia.1251") == nullptr)
        GTEST_SKIP() << "no Russian locale is installed";
    ASSERT_EQ(std::localeconv()->decimal_point, std::string(","));
    std::vector<std::string> summaries;
    for (int row = 0; row < MachineCount; ++row) summaries.push_back(BuiltInMachineSummary(Language::Russian, row));
    std::setlocale(LC_NUMERIC, previous.c_str());
    for (int row = 0; row < MachineCount; ++row) EXPECT_EQ(summaries[row], kAxisSummaries[row]) << "row " << row;
}

TEST(Catalogue, LabelsCaptionsAndPrefixes) {
    EXPECT_EQ(AxisLabelCaption(0, 0), "Theta=");
    EXPECT_EQ(AxisLabelCaption(0, 2), "r=");
    EXPECT_EQ(AxisLabelCaption(16, 1), "B*=");
    EXPECT_EQ(AxisLabelCaption(16, 2), "E*=");
    EXPECT_EQ(AxisLabelCaption(17, 0), "A=");
    EXPECT_EQ(WindowCaptionSuffix(5), "  Machine:( DMU-125PB )");
    EXPECT_EQ(WindowCaptionSuffix(17), "  Machine:( none )");
    EXPECT_EQ(MessagePrefix(3), "DMU-50ev>");
    EXPECT_EQ(MessagePrefix(13), "PФП-6K>");
    // Row 16 keeps limits for its absent slots; they are data, never shown.
    EXPECT_EQ(MachineTable[16].AxisPresent[1], 0);
    EXPECT_EQ(MachineTable[16].AxisLimit[1].Min, -12);
    EXPECT_EQ(MachineTable[16].AxisLimit[2].Max, 360);
}

}  // namespace
}  // namespace kinecalc
