// What the commands that read part programs (check, compare) take from their
// arguments alike.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "batch/temporary_file.h"

namespace kinecalc::cli {

// Three numbers separated by commas (a pose A,B,C or a point X,Y,Z); each
// must be read whole, with at most one sign, and be finite.
bool ParseThreeNumbers(const std::string& text, std::array<double, 3>& numbers);

// True when output names one of the files the command reads: writing it
// would destroy what is being read.
bool NamesAnInput(const std::filesystem::path& output, const std::vector<std::filesystem::path>& inputs);

// Opens the CSV output `text` given to `option` of `command` under a
// temporary name beside it, refusing one that names an input or a machine
// file (which the `reader`, "check" or "comparison", reads). On failure says why on stderr, sets exitCode and returns false.
bool OpenCsvOutput(const char* command, const char* reader, const char* option, const std::string& text,
                   std::vector<std::filesystem::path> inputs, const std::vector<std::string>& machineFiles,
                   TemporaryFile& file, int& exitCode);

}  // namespace kinecalc::cli
