// The calculator commands of kinecalc-cli: machines, solve and line. They run
// the window's own calculation on an in-memory field holder and print the
// field texts and report lines, plain or as one JSON object.
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "calculator/fields.h"
#include "calculator/line_input.h"
#include "calculator/solve.h"
#include "cli/commands.h"
#include "cli/options_used.h"
#include "cli/output_language.h"
#include "cli/own_machines.h"
#include "engine/catalogue.h"
#include "engine/machine.h"
#include "machines/own_machine.h"
#include "messages/calculator_texts.h"
#include "messages/machine_file_texts.h"

namespace kinecalc::cli {

namespace {

using Json = nlohmann::ordered_json;

// Added to a built-in machine's name by machines --export.
constexpr const char* kExportedCopySuffix = " (копия)";

// Every field in a fixed order, the six main fields first and the three auxiliary ones last; both
// outputs follow this order, since ordered_json keeps keys in insertion order.
constexpr Field kAllFields[FieldCount] = {Field::E1, Field::E2,  Field::E3,  Field::E4, Field::E5,
                                          Field::E6, Field::E11, Field::E22, Field::E33};

std::string DumpJson(const Json& json) { return json.dump(2, ' ', false, Json::error_handler_t::replace); }

// The fields after a calculation, then its report lines; the auxiliary
// angles only in the vector-to-angles method and only while shown.
void PrintResult(const Json& machine, int method, const FieldHolder& fields, const std::vector<std::string>& messages,
                 bool json, const Machine* solved = nullptr, const SolveSolutions* solutions = nullptr) {
    // The JSON form always holds all nine field texts, the auxiliary ones included whatever the
    // method; whether they are shown goes into aux_hidden instead.
    if (json) {
        Json object;
        object["machine"] = machine;
        object["method"] = method;
        Json texts = Json::object();
        for (Field field : kAllFields) texts[FieldName(field)] = FieldText(OutputLanguage(), fields.Text(field));
        object["fields"] = texts;
        object["aux_hidden"] = !fields.AuxVisible();
        object["messages"] = messages;
        // Only solve passes a machine and solutions, and only its vector-to-angles run (method 1)
        // adds them; line never does, so its JSON has no solutions, free_axis, reachable or
        // deviation keys.
        if (solved && solutions && method != 0) {
            // Every solution found, present axes only, with its limit test.
            Json list = Json::array();
            // Only the first count items are read; each item's keys are the present axes' names,
            // so a two-axis machine gives two angles per item plus within_limits.
            for (int n = 0; n < solutions->count; ++n) {
                Json item;
                for (int slot = 0; slot < 3; ++slot)
                    if (solved->AxisPresent(slot))
                        item[std::string(solved->AxisName(slot))] = solutions->items[n].angles[slot];
                item["within_limits"] = solutions->items[n].withinLimits;
                list.push_back(item);
            }
            object["solutions"] = list;
            // The free_axis key is left out entirely when freeSlot is negative.
            if (solutions->freeSlot >= 0) object["free_axis"] = std::string(solved->AxisName(solutions->freeSlot));
            // A vector out of reach: the solutions are those of the nearest
            // direction the machine reaches, this many degrees away.
            object["reachable"] = solutions->reachable;
            object["deviation"] = solutions->deviation;
        }
        std::cout << DumpJson(object) << "\n";
        return;
    }
    // The plain form skips the auxiliary fields in method 0 or while hidden, and never prints the
    // solutions list, only the fields and the report lines.
    for (Field field : kAllFields) {
        const bool aux = field == Field::E11 || field == Field::E22 || field == Field::E33;
        if (aux && (method == 0 || !fields.AuxVisible())) continue;
        std::cout << FieldName(field) << " = " << FieldText(OutputLanguage(), fields.Text(field)) << "\n";
    }
    for (const std::string& line : messages) std::cout << line << "\n";
}

// The sink holds a reference to messages, so the vector must outlive every call to it; each line
// is put into the output language as it arrives.
LogMessageSink CollectInto(std::vector<std::string>& messages) {
    return [&messages](const CalculatorLine& line) { messages.push_back(CalculatorText(OutputLanguage(), line)); };
}

// The parser writes these fields while parsing; the callback runs later, after AddMachinesCommand
// has returned, so the struct lives in a shared_ptr that the callback also holds.
struct MachinesOptions {
    bool json = false;
    std::string exportName;
    std::vector<std::string> machineFiles;
};

// exitCode is captured by reference: the caller's int must outlive parsing, and this command's
// callback sets it only when machines runs.
void AddMachinesCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<MachinesOptions>();
    CLI::App* command = app.add_subcommand(
        "machines", "List the machines, built-in and own: index, name, scheme, axes; or print one in file form");
    command->add_flag("--json", options->json, "Print one JSON array");
    command->add_option("--export", options->exportName, "Print this machine (index or name) as a machine file")
        ->type_name("NAME");
    AddMachineFileOption(command, options->machineFiles);
    command->callback([options, &exitCode] {
        const MachineLoad own = LoadOwnMachines(options->machineFiles);
        const MachineRegistry machines(own.machines);
        // A named machine file that was refused does not stop the listing or the export; the
        // command still prints and then exits with ExitFailed.
        const int refusedStatus = NamedFileRefused(options->machineFiles, own) ? ExitFailed : ExitOk;
        if (!options->exportName.empty()) {
            const int index = ResolveMachine(options->exportName, machines);
            OwnMachineDescription description;
            // An unknown machine exits with ExitUsage before anything reaches stdout.
            if (index < 0) {
                std::cerr << UnknownMachineMessage(options->exportName, machines) << "\n";
                exitCode = ExitUsage;
                return;
            }
            // An own machine has its description in the registry; a built-in needs
            // BuiltInMachineDescription, and one it cannot describe is a usage error.
            if (const OwnMachineDescription* described = machines.Description(index)) {
                description = *described;
            } else if (!BuiltInMachineDescription(index, description)) {
                std::cerr << "--export: \"" << options->exportName << "\" has no kinematics to describe\n";
                exitCode = ExitUsage;
                return;
            }
            // A built-in name is taken: the copy's name lets the file load as written.
            if (!machines.Description(index)) description.name += kExportedCopySuffix;
            std::cout << MachineFileText(description);
            exitCode = refusedStatus;
            return;
        }
        if (options->json) {
            Json rows = Json::array();
            // Built-ins take indexes 0 to MachineCount-1; own machines follow from MachineCount in
            // load order, e.g. with MachineCount 18 the second own machine is 19. Only own rows
            // carry "file".
            for (int index = 0; index < MachineCount; ++index) {
                Json row;
                row["index"] = index;
                row["name"] = MachineName(index);
                row["scheme"] = BuiltInMachine(index).Scheme();
                row["axes"] = BuiltInMachineSummary(OutputLanguage(), index);
                rows.push_back(row);
            }
            for (std::size_t n = 0; n < own.machines.size(); ++n) {
                const OwnMachineDescription& machine = own.machines[n];
                Json row;
                row["index"] = MachineCount + static_cast<int>(n);
                row["name"] = machine.name;
                row["scheme"] = machine.scheme;
                row["axes"] = OwnMachineSummary(OutputLanguage(), machine);
                row["file"] = machine.file;
                rows.push_back(row);
            }
            std::cout << DumpJson(rows) << "\n";
        } else {
            // One tab-separated row per machine: index, name, scheme, axis summary, numbered as in
            // the JSON form.
            for (int index = 0; index < MachineCount; ++index)
                std::cout << index << "\t" << MachineName(index) << "\t" << BuiltInMachine(index).Scheme()
                          << "\t" << BuiltInMachineSummary(OutputLanguage(), index) << "\n";
            for (std::size_t n = 0; n < own.machines.size(); ++n)
                std::cout << MachineCount + n << "\t" << own.machines[n].name << "\t" << own.machines[n].scheme << "\t"
                          << OwnMachineSummary(OutputLanguage(), own.machines[n]) << "\n";
        }
        // The listing ends with the refusal status too, after printing.
        exitCode = refusedStatus;
    });
}

struct SolveOptions {
    std::string machine;
    std::vector<std::string> machineFiles;
    std::vector<std::string> angles;
    std::vector<std::string> vector;
    bool json = false;
};

void AddSolveCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<SolveOptions>();
    CLI::App* command =
        app.add_subcommand("solve", "Run one calculation, angles to vector or vector to angles");
    // ResolveMachine reads this text in the callback; an unresolved value is reported there, not
    // by the parser.
    command->add_option("--machine", options->machine, "Machine index 0..17, or a built-in or own machine's exact name")
        ->required();
    AddMachineFileOption(command, options->machineFiles);
    // Both inputs share one help group; the parser does not check that exactly one is given, the
    // callback does.
    const char* const input = "The numbers of the method (exactly one)";
    const CLI::Option* angles =
        command->add_option("--angles", options->angles, "A B C (Theta Phi r): angles to vector")->expected(3)->group(input);
    const CLI::Option* vector =
        command->add_option("--vector", options->vector, "I J K: vector to angles")->expected(3)->group(input);
    command->add_flag("--json", options->json, "Print one JSON object");
    command->callback([options, angles, vector, &exitCode] {
        // This check runs first, before any machine file is read.
        RequireOptionsUsed({angles, vector}, 1, 1);
        const MachineLoad own = LoadOwnMachines(options->machineFiles);
        const MachineRegistry machines(own.machines);
        const int index = ResolveMachine(options->machine, machines);
        if (index < 0) {
            std::cerr << UnknownMachineMessage(options->machine, machines) << "\n";
            exitCode = ExitUsage;
            return;
        }
        const Machine& machine = machines.At(index);
        // The numbers go in as texts and are read by the fields' own rule.
        const int method = options->angles.empty() ? 1 : 0;
        FieldHolder fields;
        const std::vector<std::string>& numbers = method == 0 ? options->angles : options->vector;
        // Fields are filled as first, first+1, first+2, so E1..E3 and E4..E6 must be consecutive
        // enumerators; e.g. --vector 0 0 1 sets E4="0", E5="0", E6="1".
        const Field first = method == 0 ? Field::E1 : Field::E4;
        for (int axis = 0; axis < 3; ++axis)
            fields.SetText(static_cast<Field>(static_cast<int>(first) + axis), numbers[axis]);
        std::vector<std::string> messages;
        SolveSolutions solutions;
        // Solve writes its results back into the fields, reports through the sink and fills
        // solutions for the JSON form.
        Solve(machine, method, fields, CollectInto(messages), &solutions);
        // The machine itself is passed so each solution's angles can be keyed by its axis names.
        PrintResult(MachineJson(machines, index), method, fields, messages, options->json, &machine, &solutions);
        // Exit status is 0 whatever the report lines say; only an unknown machine or bad options
        // change it.
        exitCode = ExitOk;
    });
}

struct LineOptions {
    std::string machine;
    std::vector<std::string> machineFiles;
    // The default 0 is never used as given: --method is required.
    int method = 0;
    std::string text;
    bool json = false;
};

void AddLineCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<LineOptions>();
    CLI::App* command =
        app.add_subcommand("line", "Run the one-line input (box ticked), which runs the calculation");
    command->add_option("--machine", options->machine, "Machine index 0..17, or a built-in or own machine's exact name")
        ->required();
    AddMachineFileOption(command, options->machineFiles);
    // IsMember limits the method to 0 or 1 at parse time, so it can be passed on unchecked.
    command->add_option("--method", options->method, "0 = angles to vector, 1 = vector to angles")
        ->required()
        ->check(CLI::IsMember({0, 1}));
    // A positional argument; without -- the parser would take a text starting with a minus as an
    // option.
    command->add_option("text", options->text, "The line, e.g. \"B=30 C=40\"; put -- before a leading minus")
        ->required();
    command->add_flag("--json", options->json, "Print one JSON object");
    command->callback([options, &exitCode] {
        const MachineLoad own = LoadOwnMachines(options->machineFiles);
        const MachineRegistry machines(own.machines);
        const int index = ResolveMachine(options->machine, machines);
        if (index < 0) {
            std::cerr << UnknownMachineMessage(options->machine, machines) << "\n";
            exitCode = ExitUsage;
            return;
        }
        const Machine& machine = machines.At(index);
        FieldHolder fields;
        std::vector<std::string> messages;
        // The true is the ticked one-line box of the help text; EstrChange reads the line into the
        // fields and runs the calculation, reporting through the sink.
        EstrChange(machine, options->method, true, options->text, fields, CollectInto(messages));
        // No machine or solutions are passed, so PrintResult shows only fields, visibility and
        // report lines.
        PrintResult(MachineJson(machines, index), options->method, fields, messages, options->json);
        exitCode = ExitOk;
    });
}

}  // namespace

// Each command shares the same exitCode; only the one that runs sets it.
void AddCalculatorCommands(CLI::App& app, int& exitCode) {
    AddMachinesCommand(app, exitCode);
    AddSolveCommand(app, exitCode);
    AddLineCommand(app, exitCode);
}

}  // namespace kinecalc::cli
