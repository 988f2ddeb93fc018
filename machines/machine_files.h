// Machine files: one JSON machine per file, checked into findings that name
// the file, the place (line and column, or a JSON path) and the fault in a
// sentence for the technologist. A file with an error is skipped; the others
// load. Nothing here throws or stops the program.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "machines/machine_description.h"

namespace kinecalc {

struct MachineFinding {
    std::string file;
    int line = 0;      // 1-based; 0 when the place is a JSON path
    int column = 0;
    std::string path;  // JSON pointer such as "/rotary/1/direction"
    std::string code;  // "invalid-json", "unknown-key", ...
    std::string text;  // Russian, as every message of the program
};

// "file:line:column: text" or "file: /path: text".
std::string FormatFinding(const MachineFinding& finding);

struct MachineLoad {
    std::vector<OwnMachineDescription> machines;
    std::vector<MachineFinding> findings;
};

// Checks one file's text; a machine is appended when the text has no error.
// Names already in `into` (and every built-in name) are taken.
void ParseMachineText(const std::string& text, const std::string& fileName, MachineLoad& into);

// Reads each file in order; a file that cannot be read is a finding with the
// reason. Only plain files are read: a pipe or a device, as a search folder
// may hold, is a finding, and nothing waits for it.
MachineLoad LoadMachineFiles(const std::vector<std::filesystem::path>& files);

// Files the user named, loaded on top of `into`: pipes are read too, so that
// --machine-file <(...) works; a FIFO that nobody writes to reads as empty at
// once instead of waiting.
void LoadNamedMachineFiles(const std::vector<std::filesystem::path>& files, MachineLoad& into);

// The *.json entries of a folder that are not folders (broken links too, to
// be reported), sorted by name; none when it does not exist.
std::vector<std::filesystem::path> MachineFilesIn(const std::filesystem::path& folder);

// $XDG_CONFIG_HOME/kinecalc/machines, else $HOME/.config/kinecalc/machines;
// on Windows %APPDATA%\kinecalc\machines; empty when no variable is set.
std::filesystem::path DefaultMachineFolder();

// "name - оси B (-115.0,+115.0), C (-99999.0,+99999.0)", as the catalogue's
// status-bar text, with the point whatever the locale.
std::string OwnAxisSummary(const OwnMachineDescription& machine);

// The machine in file form, as a start for the user's own file.
std::string MachineFileText(const OwnMachineDescription& machine);

// A built-in row in file form; false for the empty row "none".
bool BuiltInMachineDescription(int index, OwnMachineDescription& out);

}  // namespace kinecalc
