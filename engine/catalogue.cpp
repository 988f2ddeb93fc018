/*
 * Holds the eighteen catalogue rows and derives every text shown for a row from them. Names pass
 * through Cp1251ToUtf8, which maps each byte to one code point and writes it as UTF-8: ASCII as
 * is, 0xC0..0xFF by offset, and 0x80..0xBF through a table. Limits are printed with one decimal
 * and an explicit sign, whatever the locale. The derived-text functions index MachineTable without
 * checking, so callers pass an index for which IsMachineIndex holds.
 */
#include "catalogue.h"

#include <charconv>

namespace kinecalc {

// Five names mix Latin and Cyrillic letters that look alike; they are kept as
// the exact Windows-1251 bytes so that nothing "tidies" a letter into the
// other alphabet.
const MachineInfo MachineTable[MachineCount] = {
    {0, SchemeSpherical, "\x43\xF4\xE5\xF0\xE8\xF7\xE5\xF1\xEA\xE8\x65", {1, 1, 0}, {"Theta", "Phi", "r"}, {{0, 180}, {0, 360}, {0, 0}}},
    {1, 7, "MAG3ex", {1, 0, 1}, {"A", "B", "C"}, {{-110, 110}, {0, 0}, {-360, 360}}},
    {2, 0, "Variaxis-630", {1, 0, 1}, {"A", "B", "C"}, {{-120, 30}, {0, 0}, {-360, 360}}},
    {3, 1, "DMU-50ev", {0, 1, 1}, {"A", "B", "C"}, {{0, 0}, {0, 180}, {-360, 360}}},
    {4, 0, "DMU-125PA", {1, 0, 1}, {"A", "B", "C"}, {{-120, 10}, {0, 0}, {-360, 360}}},
    {5, 2, "DMU-125PB", {0, 1, 1}, {"A", "B", "C"}, {{0, 0}, {0, 180}, {-360, 360}}},
    {6, 2, "DMU-200PT", {0, 1, 1}, {"A", "B", "C"}, {{0, 0}, {0, 180}, {-360, 360}}},
    {7, 3, "V-STAR (+POGO)", {0, 1, 1}, {"A", "B", "C"}, {{0, 0}, {-110, 110}, {-400, 400}}},
    {8, 3, "\x42\xD4\x2D\x35\x42\x43", {0, 1, 1}, {"A", "B", "C"}, {{0, 0}, {-110, 110}, {-360, 360}}},
    {9, 4, "FSQV-80KR", {1, 1, 0}, {"A", "B", "C"}, {{-180, 30}, {-90, 90}, {0, 0}}},
    {10, 4, "MA655c5", {1, 1, 0}, {"A", "B", "C"}, {{-21.5, 21.5}, {-21.5, 21.5}, {0, 0}}},
    {11, 4, "\x3E\xD4\xCF\x2D\x31\x34\xC2\x37", {1, 1, 0}, {"A", "B", "C"}, {{-21.5, 21.5}, {-21.5, 21.5}, {0, 0}}},
    {12, 3, "NC-1325IP", {0, 1, 1}, {"A", "B", "C"}, {{0, 0}, {-105, 105}, {-200, 200}}},
    {13, 5, "\x50\xD4\xCF\x2D\x36\x4B", {1, 0, 1}, {"A", "B", "C"}, {{-30, 30}, {0, 0}, {-270, 270}}},
    {14, 6, "AGP630-800b", {0, 1, 0}, {"A", "B", "C"}, {{0, 0}, {-360, 360}, {0, 0}}},
    {15, 3, "DMU-35M", {0, 1, 1}, {"A", "B", "C"}, {{0, 0}, {-15, 105}, {-360, 360}}},
    {16, 8, "\x4B\xEB\xE5\xEF\x2E\x20\xE0\xE2\xF2\x2E\x20\x49\x70\x61\x63", {1, 0, 0}, {"A", "B*", "E*"}, {{-180, 180}, {-12, 12}, {-360, 360}}},
    {17, SchemeNone, "none", {0, 0, 0}, {"A", "B", "C"}, {{0, 0}, {0, 0}, {0, 0}}},
};

bool IsMachineIndex(int index) { return index >= 0 && index < MachineCount; }

namespace {

// Unicode code points of Windows-1251 bytes 0x80..0xBF; 0xC0..0xFF are the
// contiguous Cyrillic block U+0410..U+044F. 0x98 is unassigned and maps to
// U+FFFD so that no byte is ever dropped.
constexpr char16_t kHighHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// Only one- to three-byte forms are needed, since every code point that reaches here is at most
// U+FFFD.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // Example: U+0415 gives 0xC0|0x10 = 0xD0, then 0x80|0x15 = 0x95.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// printf's "%+.1f", always with a point: the window toolkit switches the
// process to the user's locale, whose decimal separator may be a comma.
std::string SignedOneDecimal(double value) {
    // Fixed notation of the largest double runs to over 300 digits, so 400 bytes leaves to_chars
    // room for any value.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    std::string text(buffer, result.ptr);
    // Only a missing minus gets a plus: 115 becomes "+115.0", -110 stays "-110.0" and 0 becomes
    // "+0.0".
    if (text.front() != '-') text.insert(text.begin(), '+');
    return text;
}

std::string FormatLimits(const char* axisName, AxisRange limit) {
    return std::string(axisName) + " (" + SignedOneDecimal(limit.Min) + "," + SignedOneDecimal(limit.Max) + ")";
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view text) {
    std::string out;
    // Each byte becomes one to three UTF-8 bytes, and twice the input covers ASCII and the
    // Cyrillic block without regrowing.
    out.reserve(text.size() * 2);
    for (unsigned char byte : text) {
        if (byte < 0x80)
            out += static_cast<char>(byte);
        else if (byte >= 0xC0)
            AppendUtf8(out, 0x0410 + (byte - 0xC0));
        else
            AppendUtf8(out, kHighHalf[byte - 0x80]);
    }
    return out;
}

// The index is not checked and must be 0..MachineCount-1.
std::string MachineName(int index) { return Cp1251ToUtf8(MachineTable[index].Name); }

std::string AxisRanges(int index) {
    const MachineInfo& row = MachineTable[index];
    std::string text;
    bool first = true;
    for (int slot = 0; slot < 3; ++slot) {
        // Only slots marked exactly 1 are listed, joined by ", ". Row 1, with A and C present,
        // gives "A (-110.0,+110.0), C (-360.0,+360.0)".
        if (row.AxisPresent[slot] != 1) continue;
        if (!first) text += ", ";
        text += FormatLimits(row.AxisName[slot], row.AxisLimit[slot]);
        first = false;
    }
    return text;
}

std::string AxisLabelCaption(int index, int slot) {
    // The slot's name is returned even when that axis is absent from the row.
    return std::string(MachineTable[index].AxisName[slot]) + "=";
}

std::string WindowCaptionSuffix(int index) { return "  Machine:( " + MachineName(index) + " )"; }

std::string MessagePrefix(int index) { return MachineName(index) + ">"; }

}  // namespace kinecalc
