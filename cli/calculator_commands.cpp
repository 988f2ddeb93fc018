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
#include "cli/machine_argument.h"
#include "engine/catalogue.h"
#include "engine/machine.h"

namespace kinecalc::cli {

namespace {

using Json = nlohmann::ordered_json;

constexpr Field kAllFields[FieldCount] = {Field::E1, Field::E2,  Field::E3,  Field::E4, Field::E5,
                                          Field::E6, Field::E11, Field::E22, Field::E33};

std::string DumpJson(const Json& json) { return json.dump(2, ' ', false, Json::error_handler_t::replace); }

// The fields after a calculation, then its report lines; the auxiliary
// angles only in the vector-to-angles method and only while shown.
void PrintResult(int machine, int method, const FieldHolder& fields, const std::vector<std::string>& messages,
                 bool json) {
    if (json) {
        Json object;
        object["machine"] = machine;
        object["method"] = method;
        Json texts = Json::object();
        for (Field field : kAllFields) texts[FieldName(field)] = fields.Text(field);
        object["fields"] = texts;
        object["aux_hidden"] = !fields.AuxVisible();
        object["messages"] = messages;
        std::cout << DumpJson(object) << "\n";
        return;
    }
    for (Field field : kAllFields) {
        const bool aux = field == Field::E11 || field == Field::E22 || field == Field::E33;
        if (aux && (method == 0 || !fields.AuxVisible())) continue;
        std::cout << FieldName(field) << " = " << fields.Text(field) << "\n";
    }
    for (const std::string& line : messages) std::cout << line << "\n";
}

LogMessageSink CollectInto(std::vector<std::string>& messages) {
    return [&messages](const std::string& line) { messages.push_back(line); };
}

void AddMachinesCommand(CLI::App& app, int& exitCode) {
    auto json = std::make_shared<bool>(false);
    CLI::App* command =
        app.add_subcommand("machines", "List the machine catalogue: index, name, scheme, axes");
    command->add_flag("--json", *json, "Print one JSON array");
    command->callback([json, &exitCode] {
        if (*json) {
            Json rows = Json::array();
            for (int index = 0; index < MachineCount; ++index) {
                Json row;
                row["index"] = index;
                row["name"] = MachineName(index);
                row["scheme"] = BuiltInMachine(index).Scheme();
                row["axes"] = AxisSummary(index);
                rows.push_back(row);
            }
            std::cout << DumpJson(rows) << "\n";
        } else {
            for (int index = 0; index < MachineCount; ++index)
                std::cout << index << "\t" << MachineName(index) << "\t" << BuiltInMachine(index).Scheme()
                          << "\t" << AxisSummary(index) << "\n";
        }
        exitCode = ExitOk;
    });
}

struct SolveOptions {
    std::string machine;
    std::vector<std::string> angles;
    std::vector<std::string> vector;
    bool json = false;
};

void AddSolveCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<SolveOptions>();
    CLI::App* command =
        app.add_subcommand("solve", "Run one calculation, angles to vector or vector to angles");
    command->add_option("--machine", options->machine, "Machine index 0..17 or its exact name")
        ->required()
        ->check(MachineArgumentValidator());
    CLI::Option_group* input = command->add_option_group("input", "The numbers of the method");
    input->add_option("--angles", options->angles, "A B C (Theta Phi r): angles to vector")->expected(3);
    input->add_option("--vector", options->vector, "I J K: vector to angles")->expected(3);
    input->require_option(1);
    command->add_flag("--json", options->json, "Print one JSON object");
    command->callback([options, &exitCode] {
        const std::optional<int> machine = ResolveMachineArgument(options->machine);
        // The numbers go in as texts and are read by the fields' own rule.
        const int method = options->angles.empty() ? 1 : 0;
        FieldHolder fields;
        const std::vector<std::string>& numbers = method == 0 ? options->angles : options->vector;
        const Field first = method == 0 ? Field::E1 : Field::E4;
        for (int axis = 0; axis < 3; ++axis)
            fields.SetText(static_cast<Field>(static_cast<int>(first) + axis), numbers[axis]);
        std::vector<std::string> messages;
        Solve(*machine, method, fields, CollectInto(messages));
        PrintResult(*machine, method, fields, messages, options->json);
        exitCode = ExitOk;
    });
}

struct LineOptions {
    std::string machine;
    int method = 0;
    std::string text;
    bool json = false;
};

void AddLineCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<LineOptions>();
    CLI::App* command =
        app.add_subcommand("line", "Run the one-line input (box ticked), which runs the calculation");
    command->add_option("--machine", options->machine, "Machine index 0..17 or its exact name")
        ->required()
        ->check(MachineArgumentValidator());
    command->add_option("--method", options->method, "0 = angles to vector, 1 = vector to angles")
        ->required()
        ->check(CLI::IsMember({0, 1}));
    command->add_option("text", options->text, "The line, e.g. \"B=30 C=40\"; put -- before a leading minus")
        ->required();
    command->add_flag("--json", options->json, "Print one JSON object");
    command->callback([options, &exitCode] {
        const std::optional<int> machine = ResolveMachineArgument(options->machine);
        FieldHolder fields;
        std::vector<std::string> messages;
        EstrChange(*machine, options->method, true, options->text, fields, CollectInto(messages));
        PrintResult(*machine, options->method, fields, messages, options->json);
        exitCode = ExitOk;
    });
}

}  // namespace

void AddCalculatorCommands(CLI::App& app, int& exitCode) {
    AddMachinesCommand(app, exitCode);
    AddSolveCommand(app, exitCode);
    AddLineCommand(app, exitCode);
}

}  // namespace kinecalc::cli
