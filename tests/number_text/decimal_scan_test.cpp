// The recoders read and write numbers with their own code, so that neither a
// locale nor an allocation gets into the hot path; these tests hold that code
// to the C library's results.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "number_text/decimal_parse.h"
#include "number_text/fixed_format.h"

namespace kinecalc {
namespace {

std::string Fixed8(double value) {
    char text[FixedTextCapacity];
    return std::string(text, FormatFixed8(text, value));
}

// A log is the same bytes on every system, so the reference is glibc's
// printf: Windows' C library prints a negative NaN without its sign.
std::string Printf8(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    char text[FixedTextCapacity];
    std::snprintf(text, sizeof text, "%.8f", value);
    return text;
}

TEST(FormatFixed8, MatchesPrintfOnEveryKindOfDouble) {
    const double unusual[] = {0.0, -0.0, 1e-9, -1e-9, 0.000000005, 0.000000015, -0.000000025, 0.001953125,
                              180.00000307, -180.00000307, 999999.999, -999999.999, 8.99999999999e10, 9e10,
                              1e300, -1e300, std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::max(), HUGE_VAL, -HUGE_VAL,
                              std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()};
    for (const double value : unusual) EXPECT_EQ(Fixed8(value), Printf8(value)) << value;

    // Random bit patterns, random values near the angles of a log, and exact
    // binary fractions whose ninth decimal is a tie printf breaks to even.
    std::mt19937_64 random(20261216);
    for (int n = 0; n < 300000; ++n) {
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        ASSERT_EQ(Fixed8(value), Printf8(value)) << value;
        value = static_cast<double>(random() % 720000000000ULL) / 1e9 - 360.0;
        ASSERT_EQ(Fixed8(value), Printf8(value)) << value;
        value = static_cast<double>(static_cast<std::int64_t>(random() % 2000000000) - 1000000000) /
                std::ldexp(1.0, static_cast<int>(random() % 40));
        ASSERT_EQ(Fixed8(value), Printf8(value)) << value;
    }
}

struct ScanCase {
    const char* text;
    int consumed;  // -1: no number
    double value;
};

TEST(ParseDecimal, ReadsDecimalNumbersAsStrtodDoes) {
    const ScanCase cases[] = {
        {"12.5", 4, 12.5},   {"-7", 2, -7},       {"+3", 2, 3},       {".5", 2, 0.5},
        {"5.", 2, 5},        {"-.25x", 4, -0.25}, {"1e2", 3, 100},    {"1E+2", 4, 100},
        {"2e-1", 4, 0.2},    {"1e", 1, 1},        {"1e+", 1, 1},      {"1ex", 1, 1},
        {"0x10", 1, 0},      {"1.2.3", 3, 1.2},   {"inf", -1, 0},     {"nan", -1, 0},
        {"-inf", -1, 0},     {".", -1, 0},        {"-", -1, 0},       {"+.e5", -1, 0},
        {" 5", -1, 0},       {"1e400", 5, HUGE_VAL}, {"-1e400", 6, -HUGE_VAL}, {"1e-400", 6, 0},
        // Decimals read four at a time: runs of 4, 8 and 12 and ones that end
        // inside a four-byte word, at a comma, a slash, a blank or an exponent.
        {"-269.4176,233.9856", 9, -269.4176}, {"0.77292575/1", 10, 0.77292575}, {"2.3456789 0", 9, 2.3456789},
        {"7.000012345678", 14, 7.000012345678}, {"1.2345e1x", 8, 12.345}, {"0.123,4", 5, 0.123},
    };
    for (const ScanCase& c : cases) {
        double value = 12345;
        const char* end = ParseDecimal(c.text, c.text + std::strlen(c.text), value);
        if (c.consumed < 0) {
            EXPECT_EQ(end, nullptr) << c.text;
            EXPECT_EQ(value, 12345) << c.text;
        } else {
            ASSERT_NE(end, nullptr) << c.text;
            EXPECT_EQ(end - c.text, c.consumed) << c.text;
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    double negativeZero = 1;
    const char minusZero[] = "-0.0";
    ParseDecimal(minusZero, minusZero + 4, negativeZero);
    EXPECT_TRUE(negativeZero == 0 && std::signbit(negativeZero));
}

TEST(ParseDecimal, GivesStrtodsDoubleForRandomDecimalTexts) {
    std::mt19937_64 random(7);
    char text[80];
    for (int n = 0; n < 200000; ++n) {
        // Up to 25 digits with or without a point, sometimes an exponent:
        // both the short exact path and the long one are taken.
        char* p = text;
        if (random() % 2) *p++ = '-';
        const int digits = 1 + static_cast<int>(random() % 25);
        const int point = static_cast<int>(random() % (digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point) *p++ = '.';
            *p++ = static_cast<char>('0' + random() % 10);
        }
        if (random() % 4 == 0) p += std::snprintf(p, 16, "e%d", static_cast<int>(random() % 700) - 350);
        *p = '\0';
        char* strtodEnd = nullptr;
        const double expected = std::strtod(text, &strtodEnd);
        double value = 0;
        const char* end = ParseDecimal(text, p, value);
        ASSERT_EQ(end, strtodEnd) << text;
        ASSERT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << text;
    }
}

TEST(ScanDecimals, CountsConversionsAsSscanfDoes) {
    double values[6];
    const auto scan = [&](const char* text, bool commaSlash) {
        return ScanDecimals(text, text + std::strlen(text), values, 6, commaSlash);
    };
    EXPECT_EQ(scan(" 1 2\t3\r\n4 5 6 7", false), 6);
    EXPECT_EQ(scan("1-2+3 4 5 6", false), 6);  // a sign begins the next number at once
    EXPECT_EQ(values[1], -2);
    EXPECT_EQ(scan("1,2,3,0,0,1", false), 1);
    EXPECT_EQ(scan("1,2,3,0,0,1", true), 6);
    EXPECT_EQ(scan("1/2,,3", true), 3);
    EXPECT_EQ(scan("1 2 x 4 5 6", false), 2);
    EXPECT_EQ(scan("", false), 0);
    const char withNul[] = "1 2\0 3";
    EXPECT_EQ(ScanDecimals(withNul, withNul + 6, values, 6), 2);
}

}  // namespace
}  // namespace kinecalc
