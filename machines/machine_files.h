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

// What is wrong, one value for each sentence the technologist is shown
// (messages/machine_file_texts.h words them); the names and numbers the
// sentence quotes are the finding's arguments, in the order noted.
enum class MachineFault {
    UnknownKey,            // key, the keys allowed there (quoted, joined)
    MissingKey,            // key
    DuplicateKey,          // key
    NotANumber,
    NumberTooLarge,        // at its place
    NumberTooLargeInFile,  // the parser gives no place
    RotaryLimitsShape,     // axis
    RotaryLimitTooWide,    // axis
    LinearLimitsShape,     // axis
    MinNotBelowMax,        // axis
    LinearSpeed,           // axis
    RotarySpeed,           // axis
    PointShape,            // part; axis for an axis point
    DirectionShape,        // part; axis for an axis direction
    ZeroDirection,         // part; axis for an axis direction
    SchemeNumber,
    AxesShape,             // scheme; the scheme's axes (joined)
    SchemeHasNoAxis,       // scheme; key, the scheme's axes
    AxisLimitsMissing,     // scheme; axis
    LinearList,
    LinearItem,
    LinearAxisName,
    AxisTwice,             // axis
    RotaryList,
    RotaryItem,
    RotaryAxisName,
    Mount,
    ParallelAxes,          // axis, axis
    ToolAlongAxis,         // axis
    NotUtf8,
    NotJson,
    NotAnObject,
    EmptyName,
    ControlInName,         // the character, as U+XXXX
    NumericName,
    NameOfBuiltIn,         // name, the built-in machine's name
    NameOfFile,            // name, the file that has it
    SchemeAndRotary,
    KeyWithoutRotary,      // key
    AxesWithoutScheme,
    NoKinematics,
    NoSuchFile,
    BrokenLink,
    Folder,
    LinkLoop,
    NoPermission,
    PathThroughFile,
    ReadFailed,            // the system's words for the error
    NotAPlainFile,
    Device,
    TooLarge,
    EmptyPipe,
};

// The member of the machine a point or a direction belongs to.
enum class MachinePart { Tool, Spindle, ProgramZero, AxisDirection, AxisPoint };

struct MachineFinding {
    std::string file;
    int line = 0;      // 1-based; 0 when the place is a JSON path
    int column = 0;
    std::string path;  // JSON pointer such as "/rotary/1/direction"
    std::string code;  // "invalid-json", "unknown-key", ...
    MachineFault fault = MachineFault::NotJson;
    std::vector<std::string> args;
    int scheme = 0;    // the scheme a scheme-form sentence names
    MachinePart part = MachinePart::Tool;
};

// "file:line:column: " or "file: /path: ", the place a finding's text follows.
std::string FindingPlace(const MachineFinding& finding);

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

// "B (-115.0,+115.0), C (-99999.0,+99999.0)", the axes of the catalogue's
// status-bar text, with the point whatever the locale.
std::string OwnAxisRanges(const OwnMachineDescription& machine);

// The machine in file form, as a start for the user's own file.
std::string MachineFileText(const OwnMachineDescription& machine);

// A built-in row in file form; false for the empty row "none".
bool BuiltInMachineDescription(int index, OwnMachineDescription& out);

}  // namespace kinecalc
