/*
 * Maps --machine text to a catalogue row. Text that parses wholly as an int must be a valid row,
 * so "-1" or "99" give nullopt without a name search. Any other text must equal a row's name
 * exactly.
 */
#include "cli/machine_argument.h"

#include <charconv>

#include "engine/catalogue.h"

namespace kinecalc::cli {

std::optional<int> ResolveMachineArgument(const std::string& text) {
    int index = -1;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, index);
    if (!text.empty() && error == std::errc() && stop == end) {
        if (IsMachineIndex(index)) return index;
        return std::nullopt;
    }
    for (int row = 0; row < MachineCount; ++row) {
        if (MachineName(row) == text) return row;
    }
    return std::nullopt;
}

}  // namespace kinecalc::cli
