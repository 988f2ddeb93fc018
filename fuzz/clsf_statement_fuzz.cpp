// The CLSF statement decoder on one line, against strtod: a line is a motion
// exactly when the text after its first GOTO/ (else FROM/, else GOHOME/)
// starts with six finite numbers (',' and '/' counting as blanks), and then
// the motion holds those numbers bit for bit.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "program/clsf_statement.h"
#include "fuzz/fuzz_check.h"

using namespace kinecalc;
using namespace kinecalc::fuzz;

namespace {

// The six numbers of the statement, or nothing.
std::optional<std::array<double, 6>> ExpectedMotion(const std::string& line) {
    std::size_t arguments = std::string::npos;
    for (const std::string word : {"GOTO/", "FROM/", "GOHOME/"}) {
        const std::size_t at = line.find(word);
        if (at != std::string::npos) {
            arguments = at + word.size();
            break;
        }
    }
    if (arguments == std::string::npos) return std::nullopt;
    std::array<double, 6> numbers{};
    const char* p = line.c_str() + arguments;
    const char* end = line.c_str() + line.size();
    for (double& number : numbers) {
        while (p < end && (IsCBlank(*p) || *p == ',' || *p == '/')) ++p;
        bool outOfRange = false;
        p = ReferenceDecimal(p, number, outOfRange);
        if (p == nullptr || !std::isfinite(number)) return std::nullopt;
    }
    return numbers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    const std::optional<ClsfMotion> motion = DecodeClsfMotion(line);
    const auto expected = ExpectedMotion(line);
    Require(motion.has_value() == expected.has_value(),
            Shown(line) + (expected ? " is a motion, the decoder finds none" : " is no motion, the decoder finds one"));
    if (!motion) return 0;
    for (int n = 0; n < 6; ++n) {
        const double got = n < 3 ? motion->point[n] : motion->vector[n - 3];
        Require(SameBits(got, (*expected)[n]), Shown(line) + ": number " + std::to_string(n + 1) + " is " +
                                                  std::to_string(got) + ", strtod reads " +
                                                  std::to_string((*expected)[n]));
    }
    return 0;
}
