// The built-in machine catalogue: eighteen read-only rows, indexed by the
// machine tab index. Names are stored as the Windows-1251 bytes the catalogue
// has always carried; everything shown to a person goes through Cp1251ToUtf8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kinecalc {

inline constexpr int MachineCount = 18;
inline constexpr int SchemeSpherical = 99;
inline constexpr int SchemeNone = -1;
inline constexpr int MachineNoneIndex = 17;

struct AxisRange {
    double Min;
    double Max;
};

struct MachineInfo {
    std::int32_t Number;
    std::int32_t SchemeType;
    char Name[32];           // NUL-terminated Windows-1251
    std::int32_t AxisPresent[3];
    char AxisName[3][10];    // NUL-terminated ASCII
    AxisRange AxisLimit[3];  // degrees, Min then Max
};

extern const MachineInfo MachineTable[MachineCount];

// True for a valid row index 0..MachineCount-1.
bool IsMachineIndex(int index);

// Windows-1251 bytes to UTF-8; every byte maps to exactly one character.
std::string Cp1251ToUtf8(std::string_view text);

// Derived texts of a row, all UTF-8.
std::string MachineName(int index);            // tab caption
std::string AxisRanges(int index);             // "B (-115.0,+115.0), C (...)": the status bar's axes
std::string AxisLabelCaption(int index, int slot);  // "A=", "Theta=", ...
std::string WindowCaptionSuffix(int index);    // "  Machine:( name )"
std::string MessagePrefix(int index);          // "name>"

}  // namespace kinecalc
