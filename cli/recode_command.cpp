#include "cli/commands.h"

namespace kinecalc::cli {

void AddRecodeCommand(CLI::App&, int&) {}

}  // namespace kinecalc::cli
