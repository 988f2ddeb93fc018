// The value of an NC address word: the first byte picks the letter, the rest
// is the block. The value is the run of digits, blanks, signs and points
// right after the first occurrence of the letter, and nothing else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "program/address_value.h"
#include "fuzz/fuzz_check.h"

using namespace kinecalc;
using namespace kinecalc::fuzz;

namespace {

bool IsValueChar(char c) { return IsDigit(c) || c == ' ' || c == '+' || c == '-' || c == '.'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char letter = static_cast<char>(data[0]);
    const std::string block(reinterpret_cast<const char*>(data) + 1, size - 1);

    std::string expected;
    const std::size_t at = block.find(letter);
    if (at != std::string::npos) {
        for (std::size_t n = at + 1; n < block.size() && IsValueChar(block[n]); ++n) expected += block[n];
    }

    std::string value = "untouched";
    const int length = ExtractAddressValue(block, letter, value);
    Require(length == static_cast<int>(expected.size()),
            "ExtractAddressValue of " + Shown(block) + " counts " + std::to_string(length) + ", expected " +
                std::to_string(expected.size()));
    Require(value == (expected.empty() ? "untouched" : expected),
            "ExtractAddressValue of " + Shown(block) + " gives " + Shown(value) + ", expected " + Shown(expected));

    const std::string_view span = AddressValueSpan(block, letter);
    Require(span == expected, "AddressValueSpan differs from ExtractAddressValue on " + Shown(block));
    Require(span.empty() || (span.data() > block.data() && span.data() + span.size() <= block.data() + block.size()),
            "AddressValueSpan points outside the block " + Shown(block));
    return 0;
}
