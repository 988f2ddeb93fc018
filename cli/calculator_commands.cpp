#include "cli/commands.h"

namespace kinecalc::cli {

void AddCalculatorCommands(CLI::App&, int&) {}

}  // namespace kinecalc::cli
