// The program-check window's options for positions and feeds, kept between
// runs in the program's settings file: the tool length and TCP at the start
// for every machine, the program zero for each machine by its name (one
// machine's zero means nothing on another).
#pragma once

#include <string>

#include "check/findings.h"

class QSettings;

namespace kinecalc {

// The options last used with `machine`; the others as CheckOptions has them.
check::CheckOptions LoadCheckOptions(QSettings& settings, const std::string& machine);

// Keeps the tool length, TCP at the start and the zero of `machine` (or
// forgets the zero when the options take the machine file's).
void SaveCheckOptions(QSettings& settings, const std::string& machine, const check::CheckOptions& options);

}  // namespace kinecalc
