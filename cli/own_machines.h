// Own machines on the command line: the --machine-file option of every
// command, and the machines loaded from the search folder and those files.
// Findings go to stderr; a broken file never stops a command.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include <nlohmann/json.hpp>

#include "machines/machine_files.h"
#include "machines/machine_registry.h"

namespace kinecalc::cli {

// Adds the repeatable --machine-file FILE option, collecting into files.
void AddMachineFileOption(CLI::App* command, std::vector<std::string>& files);

// The search folder's files, then the given ones; each finding is printed to
// stderr as it is found.
MachineLoad LoadOwnMachines(const std::vector<std::string>& files);

// True when a file given with --machine-file loaded no machine: the machines
// command then ends with status 1, as for any file that cannot be read.
bool NamedFileRefused(const std::vector<std::string>& files, const MachineLoad& load);

// A --machine argument: the number or the exact name of a machine of the
// registry (catalogue rows 0..17, own machines from 18 on); -1 for none.
int ResolveMachine(const std::string& text, const MachineRegistry& machines);

// The usage error for an unknown machine, listing every valid one.
std::string UnknownMachineMessage(const std::string& text, const MachineRegistry& machines);

// The "machine" member of a command's JSON: a catalogue row's number, an own
// machine's name.
nlohmann::ordered_json MachineJson(const MachineRegistry& machines, int index);

}  // namespace kinecalc::cli
