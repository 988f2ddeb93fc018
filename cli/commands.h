// The subcommands of kinecalc-cli. Each adds itself to the app and sets
// exitCode from its callback: 0 success, 1 a failed run, 2 bad usage (3: a
// check with findings).
#pragma once

#include <CLI/CLI.hpp>

namespace kinecalc::cli {

inline constexpr int ExitOk = 0;
inline constexpr int ExitFailed = 1;
inline constexpr int ExitUsage = 2;
inline constexpr int ExitFindings = 3;  // check and compare: the program has findings

void AddCalculatorCommands(CLI::App& app, int& exitCode);  // machines, solve, line
void AddRecodeCommand(CLI::App& app, int& exitCode);       // recode
void AddCheckCommand(CLI::App& app, int& exitCode);        // check
void AddCompareCommand(CLI::App& app, int& exitCode);      // compare

}  // namespace kinecalc::cli
