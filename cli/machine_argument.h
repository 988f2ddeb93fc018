// The --machine argument of every command: a catalogue row index or a
// machine's exact name.
#pragma once

#include <optional>
#include <string>

namespace kinecalc::cli {

// The row index for "0".."17" or for a name exactly as the catalogue shows it
// (UTF-8, e.g. "DMU-125PB" or "none"); nullopt for anything else.
std::optional<int> ResolveMachineArgument(const std::string& text);

}  // namespace kinecalc::cli
