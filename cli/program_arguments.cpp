#include "cli/program_arguments.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace kinecalc::cli {

bool ParseThreeNumbers(const std::string& text, std::array<double, 3>& numbers) {
    const char* p = text.data();
    const char* end = p + text.size();
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            if (p == end || *p != ',') return false;
            ++p;
        }
        if (p != end && *p == '+') {
            ++p;  // from_chars takes no plus sign, and a second sign is no number
            if (p != end && (*p == '-' || *p == '+')) return false;
        }
        const auto [stop, error] = std::from_chars(p, end, numbers[k]);
        if (error != std::errc() || !std::isfinite(numbers[k])) return false;
        p = stop;
    }
    return p == end;
}

bool NamesAnInput(const std::filesystem::path& output, const std::vector<std::filesystem::path>& inputs) {
    for (const std::filesystem::path& input : inputs) {
        std::error_code error;
        if (std::filesystem::equivalent(output, input, error)) return true;
    }
    return false;
}

}  // namespace kinecalc::cli
