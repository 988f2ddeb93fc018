/*
 * Gathers own machines for each command: the default folder's files are loaded first and the
 * --machine-file ones are added to the same load, with every finding printed to stderr in the
 * output language. Commands then build a registry from the machines and resolve --machine against
 * it, where -1 means none.
 */
#include "cli/own_machines.h"

#include <algorithm>
#include <iostream>
#include <set>

#include "program/path_text.h"
#include "cli/output_language.h"
#include "engine/catalogue.h"
#include "messages/machine_file_texts.h"

namespace kinecalc::cli {

void AddMachineFileOption(CLI::App* command, std::vector<std::string>& files) {
    command->add_option("--machine-file", files, "An own machine's JSON file (repeatable)")
        ->type_name("FILE")
        ->allow_extra_args(false);
}

MachineLoad LoadOwnMachines(const std::vector<std::string>& files) {
    MachineLoad load = LoadMachineFiles(MachineFilesIn(DefaultMachineFolder()));
    std::vector<std::filesystem::path> named;
    for (const std::string& file : files) named.push_back(PathFromUtf8(file));
    LoadNamedMachineFiles(named, load);
    for (const MachineFinding& finding : load.findings) std::cerr << FormatFinding(OutputLanguage(), finding) << "\n";
    return load;
}

int ResolveMachine(const std::string& text, const MachineRegistry& machines) { return machines.Find(text); }

bool NamedFileRefused(const std::vector<std::string>& files, const MachineLoad& load) {
    // Findings name a file as its path's UTF-8 text.
    std::set<std::string> named;
    // Round-tripping each name through a path gives the same UTF-8 text a finding uses, so the
    // strings can compare equal.
    for (const std::string& file : files) named.insert(PathToUtf8(PathFromUtf8(file)));
    // Any finding that names one of the given files counts, whatever the finding says.
    return std::any_of(load.findings.begin(), load.findings.end(),
                       [&](const MachineFinding& finding) { return named.count(finding.file) != 0; });
}

std::string UnknownMachineMessage(const std::string& text, const MachineRegistry& machines) {
    std::string message = "--machine: unknown machine \"" + text + "\"; give an index or a name of these:";
    for (int n = 0; n < machines.Count(); ++n)
        message += "\n  " + std::to_string(n) + "  " + std::string(machines.At(n).Name());
    return message;
}

nlohmann::ordered_json MachineJson(const MachineRegistry& machines, int index) {
    // When Description gives a value, the machine's name is written; otherwise its index is
    // written as a number.
    if (machines.Description(index)) return std::string(machines.At(index).Name());
    return index;
}

}  // namespace kinecalc::cli
