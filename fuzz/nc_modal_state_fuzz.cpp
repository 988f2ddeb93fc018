// The NC modal state over the lines of the input, against a model written
// from its rules with strtod: the positioning mode and the pose after every
// block match bit for bit (the sign of a zero shows in the log), and the
// pose is always finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "program/nc_modal_state.h"
#include "fuzz/fuzz_check.h"

using namespace kinecalc;
using namespace kinecalc::fuzz;

namespace {

bool IsValueChar(char c) { return IsDigit(c) || c == ' ' || c == '+' || c == '-' || c == '.'; }

// The first number of the value after the letter at `at` (the digits,
// blanks, signs and points right after it), as "%lf" reads it; false when
// there is none or it is not finite: such a word is not there.
bool WordValue(std::string_view block, std::size_t at, double& value) {
    std::size_t end = at + 1;
    while (end < block.size() && IsValueChar(block[end])) ++end;
    std::size_t begin = at + 1;
    while (begin < end && block[begin] == ' ') ++begin;
    const std::string text(block.substr(begin, end - begin));  // NUL-terminated for strtod
    bool outOfRange = false;
    return ReferenceDecimal(text.c_str(), value, outOfRange) != nullptr && std::isfinite(value);
}

struct Model {
    double pose[3] = {0, 0, 0};
    bool incremental = false;

    void Apply(std::string_view block) {
        const std::size_t firstG = block.find('G');
        if (firstG != std::string_view::npos && firstG + 1 < block.size() && IsValueChar(block[firstG + 1])) {
            for (std::size_t at = firstG; at != std::string_view::npos; at = block.find('G', at + 1)) {
                double number = 0;
                if (!WordValue(block, at, number)) continue;
                if (number == 90.0) incremental = false;
                if (number == 91.0) incremental = true;
            }
        }
        for (int axis = 0; axis < 3; ++axis) {
            const std::size_t at = block.find("ABC"[axis]);
            double number = 0;
            const bool present = at != std::string_view::npos && WordValue(block, at, number);
            if (!incremental) {
                if (present) pose[axis] = number;
            } else {
                // The step is added to the previous angle, 0 for an axis
                // without a word; a sum beyond the double range keeps it.
                const double sum = (present ? number : 0.0) + pose[axis];
                if (std::isfinite(sum)) pose[axis] = sum;
            }
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    NcModalState state;
    Model model;
    std::size_t begin = 0;
    for (int line = 1; begin <= input.size(); ++line) {
        std::size_t end = input.find('\n', begin);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view block = input.substr(begin, end - begin);
        begin = end + 1;

        const AxisAngles& pose = state.Apply(block);
        model.Apply(block);
        Require(state.Incremental() == model.incremental,
                "block " + std::to_string(line) + " " + Shown(block) + " leaves the wrong positioning mode");
        for (int axis = 0; axis < 3; ++axis) {
            Require(std::isfinite(pose[axis]), "block " + std::to_string(line) + " " + Shown(block) +
                                                   " gives a non-finite angle");
            Require(SameBits(pose[axis], model.pose[axis]),
                    "block " + std::to_string(line) + " " + Shown(block) + ": axis " + "ABC"[axis] + " is " +
                        std::to_string(pose[axis]) + ", expected " + std::to_string(model.pose[axis]));
        }
    }
    return 0;
}
