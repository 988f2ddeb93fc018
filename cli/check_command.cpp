// kinecalc-cli check --machine M [--nc | --clsf] FILE [--json] [--jump DEG]
//                    [--pole DEG] [--from A,B,C] [--angles OUT.csv]
//                    [--frame mcs|absolute]
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "program/path_text.h"
#include "check/angles_csv.h"
#include "check/program_files.h"
#include "cli/commands.h"
#include "cli/own_machines.h"

namespace kinecalc::cli {

namespace {

using check::CheckResult;
using check::DegreesText;
using check::Finding;
using check::FindingKind;

// Three numbers separated by commas; each must be read whole.
bool ParseStartPose(const std::string& text, check::Pose& pose) {
    const char* p = text.data();
    const char* end = p + text.size();
    for (int slot = 0; slot < check::AxisSlots; ++slot) {
        if (slot > 0) {
            if (p == end || *p != ',') return false;
            ++p;
        }
        if (p != end && *p == '+') ++p;  // from_chars takes no plus sign
        const auto [stop, error] = std::from_chars(p, end, pose[slot]);
        if (error != std::errc() || !std::isfinite(pose[slot])) return false;
        p = stop;
    }
    return p == end;
}

std::string LinesText(const Finding& finding) {
    if (finding.lastLine == finding.line) return "line " + std::to_string(finding.line);
    return "lines " + std::to_string(finding.line) + "-" + std::to_string(finding.lastLine);
}

void PrintText(const CheckResult& result) {
    const check::CheckSummary& summary = result.summary;
    std::cout << "Machine " << result.machine << ", " << (result.kind == check::ProgramKind::Nc ? "NC program" : "CLSF file")
              << ", " << summary.motions << (summary.motions == 1 ? " motion" : " motions") << "\n";
    for (int slot = 0; slot < check::AxisSlots; ++slot) {
        if (!result.axes[slot].present) continue;
        const check::AxisSummary& axis = summary.axes[slot];
        std::cout << "  " << result.axes[slot].name << ": min " << DegreesText(axis.min) << ", max "
                  << DegreesText(axis.max) << ", travel " << DegreesText(axis.travel) << "\n";
    }
    std::cout << "Findings: " << summary.counts[0] << " limit, " << summary.counts[1] << " jump, "
              << summary.counts[2] << " pole, " << summary.counts[3] << " unreachable\n";
    for (const Finding& finding : result.findings) {
        std::cout << "  " << LinesText(finding) << ": " << check::FindingKindName(finding.kind);
        if (finding.kind == FindingKind::Jump) std::cout << " (" << check::JumpClassName(finding.jumpClass) << ")";
        std::cout << ": " << finding.detail << "\n";
    }
}

void PrintJson(const CheckResult& result) {
    nlohmann::ordered_json out;
    out["machine"] = result.machine;
    out["kind"] = result.kind == check::ProgramKind::Nc ? "nc" : "clsf";
    out["motions"] = result.summary.motions;
    out["axes"] = nlohmann::ordered_json::array();
    for (int slot = 0; slot < check::AxisSlots; ++slot) {
        if (!result.axes[slot].present) continue;
        const check::AxisSummary& axis = result.summary.axes[slot];
        out["axes"].push_back({{"name", result.axes[slot].name}, {"min", axis.min}, {"max", axis.max},
                               {"travel", axis.travel}});
    }
    out["findings"] = nlohmann::ordered_json::array();
    for (const Finding& finding : result.findings) {
        nlohmann::ordered_json item;
        item["kind"] = check::FindingKindName(finding.kind);
        if (finding.kind == FindingKind::Jump) item["class"] = check::JumpClassName(finding.jumpClass);
        item["line"] = finding.line;
        item["last_line"] = finding.lastLine;
        item["axis"] = finding.axis >= 0 ? nlohmann::ordered_json(result.axes[finding.axis].name) : nullptr;
        item["value"] = finding.value;
        if (finding.kind == FindingKind::Limit || finding.kind == FindingKind::Unreachable)
            item["limit"] = finding.hasLimit ? nlohmann::ordered_json(finding.limit) : nullptr;
        item["detail"] = finding.detail;
        out["findings"].push_back(std::move(item));
    }
    std::cout << out.dump(2) << "\n";
}

}  // namespace

void AddCheckCommand(CLI::App& app, int& exitCode) {
    struct Arguments {
        std::string machine;
        bool nc = false;
        bool clsf = false;
        std::string file;
        bool json = false;
        double jump = 30.0;
        double pole = 1.0;
        std::string from;
        std::string angles;
        std::string frame = "mcs";
        std::vector<std::string> machineFiles;
    };
    auto arguments = std::make_shared<Arguments>();

    CLI::App* command = app.add_subcommand(
        "check", "Check a whole program against the machine: travel limits, jumps of the rotary axes, pole "
                 "passages and (for a CLSF file, whose angles are chosen over the whole program) unreachable "
                 "motions. Exit status 0: nothing found, 3: findings, 1: the file cannot be read, 2: bad usage");
    command->add_option("--machine,-m", arguments->machine,
                        "Catalogue row 0..17, or a built-in or own machine's exact name")
        ->required();
    AddMachineFileOption(command, arguments->machineFiles);
    CLI::Option_group* kind = command->add_option_group("kind", "What FILE holds (told from its content when neither)");
    kind->add_flag("--nc", arguments->nc, "FILE is an NC program (angles given)");
    kind->add_flag("--clsf", arguments->clsf, "FILE is a CLSF file (tool vectors given)");
    kind->require_option(0, 1);
    command->add_option("FILE", arguments->file, "The part-program file")->required();
    command->add_flag("--json", arguments->json, "Print one JSON object instead of the text report");
    command->add_option("--jump", arguments->jump, "An axis moving more than DEG between two motions jumps (30)")
        ->check(CLI::Range(0.0, 1e9));
    command->add_option("--pole", arguments->pole, "Half-angle in degrees of the cone around a pole (1)")
        ->check(CLI::Range(0.0, 180.0));
    command->add_option("--from", arguments->from, "Pose before the first motion, three angles A,B,C (0,0,0)")
        ->check(CLI::Validator(
            [](std::string& text) {
                check::Pose pose;
                return ParseStartPose(text, pose) ? std::string() : "expected three numbers A,B,C";
            },
            "A,B,C"));
    command->add_option("--angles", arguments->angles, "Write the pose of every motion to OUT.csv");
    command->add_option("--frame", arguments->frame,
                        "A CLSF file's MSYS: mcs reads the motions as written, absolute carries them through it (mcs)")
        ->check(CLI::IsMember({"mcs", "absolute"}));

    command->callback([arguments, &exitCode] {
        const MachineLoad own = LoadOwnMachines(arguments->machineFiles);
        const MachineRegistry machines(own.machines);
        const int index = ResolveMachine(arguments->machine, machines);
        if (index < 0) {
            std::cerr << UnknownMachineMessage(arguments->machine, machines) << "\n";
            exitCode = ExitUsage;
            return;
        }
        if (machines.At(index).RotaryAxisCount() == 0) {
            std::cerr << "kinecalc-cli check: machine \"" << machines.At(index).Name()
                      << "\" has no rotary axes: there is nothing to check; choose a machine with rotary axes\n";
            exitCode = ExitUsage;
            return;
        }
        const Machine& machine = machines.At(index);
        check::CheckOptions options;
        options.jumpDegrees = arguments->jump;
        options.poleDegrees = arguments->pole;
        if (!arguments->from.empty()) ParseStartPose(arguments->from, options.start);
        if (arguments->frame == "absolute") options.frame = ClsfFrame::Absolute;

        std::FILE* csvFile = nullptr;
        std::unique_ptr<check::AnglesCsv> csv;
        if (!arguments->angles.empty()) {
            csvFile = OpenFile(PathFromUtf8(arguments->angles), "wb");
            if (csvFile == nullptr) {
                std::cerr << "kinecalc-cli check: cannot write " << arguments->angles << "\n";
                exitCode = ExitFailed;
                return;
            }
            csv = std::make_unique<check::AnglesCsv>(csvFile, machine);
        }
        check::MotionSink sink;
        if (csv) sink = [&csv](std::uint64_t line, const check::Pose& pose, const check::Vector& vector) {
            csv->Write(line, pose, vector);
        };

        CheckResult result;
        const auto path = PathFromUtf8(arguments->file);
        const int status = arguments->nc     ? check::CheckNcFile(machine, path, options, result, {}, sink)
                           : arguments->clsf ? check::CheckClsfFile(machine, path, options, result, {}, sink)
                                             : check::CheckProgramFile(machine, path, options, result,
                                                                       check::ProgramKind::Nc, {}, sink);
        const bool csvFailed = csv && (csv->Failed() || std::fclose(csvFile) != 0);
        if (status != 0) {
            std::cerr << "kinecalc-cli check: cannot read " << arguments->file << "\n";
            exitCode = ExitFailed;
            return;
        }
        if (csvFailed) {
            std::cerr << "kinecalc-cli check: cannot write " << arguments->angles << "\n";
            exitCode = ExitFailed;
            return;
        }
        if (arguments->json)
            PrintJson(result);
        else
            PrintText(result);
        exitCode = result.findings.empty() ? ExitOk : ExitFindings;
    });
}

}  // namespace kinecalc::cli
