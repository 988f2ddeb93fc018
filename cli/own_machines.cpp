#include "cli/own_machines.h"

#include <iostream>

#include "batch/path_text.h"
#include "engine/catalogue.h"

namespace kinecalc::cli {

void AddMachineFileOption(CLI::App* command, std::vector<std::string>& files) {
    command->add_option("--machine-file", files, "An own machine's JSON file (repeatable)")
        ->type_name("FILE")
        ->allow_extra_args(false);
}

MachineLoad LoadOwnMachines(const std::vector<std::string>& files) {
    std::vector<std::filesystem::path> paths = MachineFilesIn(DefaultMachineFolder());
    for (const std::string& file : files) paths.push_back(PathFromUtf8(file));
    MachineLoad load = LoadMachineFiles(paths);
    for (const MachineFinding& finding : load.findings) std::cerr << FormatFinding(finding) << "\n";
    return load;
}

int ResolveMachine(const std::string& text, const MachineRegistry& machines) { return machines.Find(text); }

std::string UnknownMachineMessage(const std::string& text, const MachineRegistry& machines) {
    std::string message = "--machine: unknown machine \"" + text + "\"; give an index or a name of these:";
    for (int n = 0; n < machines.Count(); ++n)
        message += "\n  " + std::to_string(n) + "  " + std::string(machines.At(n).Name());
    return message;
}

nlohmann::ordered_json MachineJson(const MachineRegistry& machines, int index) {
    if (machines.Description(index)) return std::string(machines.At(index).Name());
    return index;
}

}  // namespace kinecalc::cli
