// The machine files' findings and the machine list's descriptions in words:
// what the command line prints and the main window shows. A recoded log never
// holds these.
#pragma once

#include <string>

#include "machines/machine_description.h"
#include "machines/machine_files.h"
#include "messages/language.h"

namespace kinecalc {

// The sentence of a finding, without its place.
std::string MachineFaultText(Language language, const MachineFinding& finding);

// "file:line:column: sentence" or "file: /path: sentence".
std::string FormatFinding(Language language, const MachineFinding& finding);

// "name - оси B (-115.0,+115.0), C (-99999.0,+99999.0)": the status bar's
// description of a built-in row or an own machine.
std::string BuiltInMachineSummary(Language language, int index);
std::string OwnMachineSummary(Language language, const OwnMachineDescription& machine);

}  // namespace kinecalc
