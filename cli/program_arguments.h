// What the commands that read part programs (check, compare) take from their
// arguments alike.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace kinecalc::cli {

// Three numbers separated by commas (a pose A,B,C or a point X,Y,Z); each
// must be read whole, with at most one sign, and be finite.
bool ParseThreeNumbers(const std::string& text, std::array<double, 3>& numbers);

// True when output names one of the files the command reads: writing it
// would destroy what is being read.
bool NamesAnInput(const std::filesystem::path& output, const std::vector<std::filesystem::path>& inputs);

}  // namespace kinecalc::cli
