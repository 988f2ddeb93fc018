/*
 * Tests three number-text helpers against the C library. ReadFieldNumber reads the leading decimal
 * number of a text as strtod would, but without the hexadecimal, infinity and NaN forms.
 * ScanNumbers reads up to a given count of numbers as sscanf with "%lf" would. FormatFixed must
 * give the same text as printf's "%.*f" at any length. Random texts from fixed seeds are compared
 * with testing::ReferenceStrtod and ReferenceSscanf, fixed cases pin the edges, and the last test
 * checks that a decimal-comma LC_NUMERIC locale changes neither formatting nor reading.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "number_text/decimal_parse.h"
#include "number_text/fixed_format.h"
#include "tests/c_library_reference.h"

namespace kinecalc {
namespace {

TEST(ReadFieldNumber, DecimalPrefixOnly) {
    struct Case {
        const char* text;
        double value;
    };
    // Only the longest decimal prefix counts, and a text with none gives 0. "12.5abc" gives 12.5,
    // "2e+x" gives 2 because an exponent without digits is left unread, and "1,5" gives 1 because
    // a comma is no point. A hexadecimal, infinity or NaN form gives 0 rather than its strtod
    // value, and "1e-400" underflows to 0.
    const Case cases[] = {
        {"", 0},          {"   ", 0},          {"abc", 0},       {"12.5abc", 12.5}, {"1,5", 1},
        {" \t-7", -7},    {"+.5", 0.5},        {"5.", 5},        {".", 0},          {"-", 0},
        {"+-1", 0},       {"1e3", 1000},       {"1E-2", 0.01},   {"2e", 2},         {"2e+", 2},
        {"2e+x", 2},      {"1.2.3", 1.2},      {"--1", 0},       {"0x10", 0},       {"0X1p3", 0},
        {"inf", 0},       {"-INFINITY", 0},    {"nan", 0},       {"NAN(1)", 0},     {"  90 deg", 90},
        {"007", 7},       {"1e-400", 0},       {"12 34", 12},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadFieldNumber(c.text), c.value) << '"' << c.text << '"';
}

// ±HUGE_VAL on overflow and a signed zero on underflow, as strtod gives. "0.00001e309" shows the
// exponent is weighed with the mantissa's digits before the range is judged: 1e-5 × 1e309 = 1e304,
// which is finite. A twenty-digit exponent must saturate rather than wrap.
TEST(ReadFieldNumber, OverflowGivesInfinityLikeStrtod) {
    EXPECT_EQ(ReadFieldNumber("1e400"), HUGE_VAL);
    EXPECT_EQ(ReadFieldNumber("-1e400"), -HUGE_VAL);
    EXPECT_EQ(ReadFieldNumber("0.00001e309"), 1e304);
    EXPECT_TRUE(std::signbit(ReadFieldNumber("-1e-400")));
    EXPECT_EQ(ReadFieldNumber("1e99999999999999999999"), HUGE_VAL);
    EXPECT_EQ(ReadFieldNumber("1e-99999999999999999999"), 0.0);
    EXPECT_EQ(ReadFieldNumber("4.9e-324"), 4.9e-324);
}

// On decimal text the reader must agree bit for bit with strtod; letters that
// would start hexadecimal, infinity or NaN forms are left out of the alphabet.
TEST(ReadFieldNumber, AgreesWithStrtodOnRandomDecimalText) {
    // A fixed seed makes a failing text come back on every run.
    std::mt19937 random(20261216);
    // The digits appear four times so that most texts hold a number; the signs, comma and blanks
    // exercise stopping and leading whitespace.
    const std::string alphabet = "0123456789012345678901234567890123456789.+-eE \t,";
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        const int length = static_cast<int>(random() % 14);
        for (int c = 0; c < length; ++c) text += alphabet[random() % alphabet.size()];
        const double expected = testing::ReferenceStrtod(text.c_str(), nullptr);
        const double actual = ReadFieldNumber(text);
        // memcmp compares the bits, so a -0 against a +0 fails here, which EXPECT_EQ would accept.
        ASSERT_EQ(std::memcmp(&expected, &actual, sizeof expected), 0) << '"' << text << '"';
    }
}

TEST(ScanNumbers, AgreesWithSscanfOnRandomDecimalText) {
    // No e and no x in the alphabet: sscanf implementations differ on a
    // dangling exponent, which this reader leaves unread, and read hexadecimal.
    std::mt19937 random(7);
    // The point appears twice and a newline is added, so "1..2" and line-separated numbers both
    // occur.
    const std::string alphabet = "0123456789012345678901234567890123456789..+- \t\n,";
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        const int length = static_cast<int>(random() % 16);
        for (int c = 0; c < length; ++c) text += alphabet[random() % alphabet.size()];
        double expected[3] = {0, 0, 0};
        double actual[3] = {0, 0, 0};
        const int expectedCount =
            testing::ReferenceSscanf(text.c_str(), "%lf %lf %lf", &expected[0], &expected[1], &expected[2]);
        const int actualCount = ScanNumbers(text, actual, 3);
        // sscanf returns EOF, a negative count, when input ends before the first conversion (for
        // example "" or " \t"), while ScanNumbers returns 0 for that text.
        ASSERT_EQ(actualCount, expectedCount < 0 ? 0 : expectedCount) << '"' << text << '"';
        for (int i = 0; i < actualCount; ++i) ASSERT_EQ(actual[i], expected[i]) << '"' << text << '"';
    }
}

TEST(ScanNumbers, StopsAtTheFirstTextThatIsNoNumber) {
    struct Case {
        const char* text;
        int count;
        double first, second, third;
    };
    // A minus starts a new number, so "1-2" gives 1 and -2. " 0x10 5" gives one 0 because reading
    // stops at the x. A dangling "1e" gives 1 and then ends the scan, and any other non-numeric
    // text such as "nan" or a Cyrillic letter also ends it.
    const Case cases[] = {
        {"1 2 3 4", 3, 1, 2, 3},  {"1-2", 2, 1, -2, 0},      {" 0x10 5", 1, 0, 0, 0},
        {"inf 1", 0, 0, 0, 0},    {"1e5 2", 2, 1e5, 2, 0},   {"1e 2", 1, 1, 0, 0},
        {"1 nan 2", 1, 1, 0, 0},  {"3 Б 4", 1, 3, 0, 0},     {"", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        double values[3] = {0, 0, 0};
        // Slots past the returned count must keep their prior zeros, which the next three checks
        // prove.
        EXPECT_EQ(ScanNumbers(c.text, values, 3), c.count) << c.text;
        EXPECT_EQ(values[0], c.first) << c.text;
        EXPECT_EQ(values[1], c.second) << c.text;
        EXPECT_EQ(values[2], c.third) << c.text;
    }
}

TEST(FormatFixed, IsPrintfSizedToContent) {
    // Random 64-bit patterns reach NaNs, infinities, subnormals and the largest magnitudes as well
    // as ordinary values.
    std::mt19937_64 random(99);
    for (int n = 0; n < 5000; ++n) {
        double value;
        const std::uint64_t bits = random();
        std::memcpy(&value, &bits, sizeof value);
        for (int decimals : {1, 3, 4, 5, 6, 8, 10}) {
            char expected[400];  // a double's %.10f is at most 321 characters
            std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
            ASSERT_EQ(FormatFixed(value, decimals), expected) << bits;
        }
    }
    // -0.0 keeps its sign, and 2.5 at no decimals gives "2", so ties are not rounded away from
    // zero. 1e300 at 5 decimals is 301 digits, a point and 5 digits, 307 characters in all.
    EXPECT_EQ(FormatFixed(-0.0, 5), "-0.00000");
    EXPECT_EQ(FormatFixed(2.5, 0), "2");
    EXPECT_EQ(FormatFixed(0.000005, 5), "0.00001");
    EXPECT_EQ(FormatFixed(HUGE_VAL, 5), "inf");
    EXPECT_EQ(FormatFixed(1e300, 5).size(), 307u);
}

TEST(FormatFixed, KeepsThePointUnderACommaLocale) {
    // The name is copied because the string setlocale returns may be overwritten by the next
    // setlocale call.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const char* comma = nullptr;
    // Glibc's names, then Windows' ones.
    for (const char* name : {"ru_RU.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "Russian_Russia.1251", "ru-RU"})
        if (std::setlocale(LC_NUMERIC, name)) {
            comma = name;
            break;
        }
    // Without such a locale the check would prove nothing, so the test is skipped rather than
    // passed.
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed";
    const std::string text = FormatFixed(-12.5, 5);
    const double read = ReadFieldNumber("3.25");
    // The locale is restored before any check runs, so a failure never leaves later tests in the
    // comma locale.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(text, "-12.50000");
    EXPECT_EQ(read, 3.25);
}

}  // namespace
}  // namespace kinecalc
