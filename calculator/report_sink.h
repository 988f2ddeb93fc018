// Where every report line goes: the message window in the program, a list in
// the tests, the terminal in the command-line front. A line is a code with its
// numbers; the words are made where it is shown (messages/calculator_texts.h),
// in the language of the window or the terminal.
#pragma once

#include <functional>
#include <string>

namespace kinecalc {

enum class CalculatorNote {
    InputCheck,           // the first line of every input finding
    OutOfRange,           // name: a typed number beyond the double range, taken as 0
    ZeroVector,           // the typed vector is zero: (0, 0, 1) is taken
    VectorScaled,         // values[0]: the factor that brought the typed vector to unit length
    LineZeroVector,       // the same two, found by the one-line input
    LineVectorScaled,     // values[0]: the factor
    ZeroK,                // machine: k = 0 is an error for the machine, k = 1 is taken
    NegativeK,            // machine: k < 0 is an error, |k| is taken
    MustBeJZero,          // machine: the machine swings in the XZ plane only
    MustBeIZero,          // machine: the YZ plane only
    OutsideTravel,        // machine, name (the axis), values[0..1]: its travel range
    Unreachable,          // machine, values[0..2]: the nearest direction reached, values[3]: degrees to it
    Solution,             // machine, number, axes, values[0..2], freeSlot, withinLimits
    Alternative,          // machine, number (1 or 2), values[0..1]: the B and C of that pair
    Unique,               // machine: the vector gives one pair of angles
    SphericalNotation,    // machine: the four notes of the spherical angles, one line each
    SphericalPhi,
    SphericalTheta,
    SphericalSingle,
};

struct CalculatorLine {
    CalculatorNote note = CalculatorNote::InputCheck;
    std::string machine;      // the machine's name the line begins with, where it names one
    std::string name;         // the field or axis
    int number = 0;           // the solution's number, from 1
    double values[4] = {};
    std::string axes[3];      // a listed solution's axis names, empty for an absent axis
    int freeSlot = -1;        // the axis of a listed solution that takes any angle
    bool withinLimits = true;
};

using LogMessageSink = std::function<void(const CalculatorLine& line)>;

// The marker a field holds for an angle that may take any value (at a pole):
// the fields are read back by the field rule, which takes it as 0. The edge
// shows it in its language.
inline constexpr const char* kFreeAngleText = "любое";

}  // namespace kinecalc
