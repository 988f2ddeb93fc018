// kinecalc-cli check --machine M [--nc | --clsf] FILE [--json] [--jump DEG]
//                    [--pole DEG] [--from A,B,C] [--angles OUT.csv]
//                    [--frame mcs|absolute]
//                    [--min-severity note|warning|error]
//                    [--tool-length L] [--origin X,Y,Z] [--tcp on|off]
//                    [--jobs N]
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "program/path_text.h"
#include "messages/batch_texts.h"
#include "batch/interrupt_cleanup.h"
#include "batch/recoders.h"
#include "batch/temporary_file.h"
#include "check/angles_csv.h"
#include "check/severity_counts.h"
#include "check/program_files.h"
#include "cli/commands.h"
#include "cli/options_used.h"
#include "cli/program_arguments.h"
#include "cli/output_language.h"
#include "cli/own_machines.h"
#include "messages/check_texts.h"

namespace kinecalc::cli {

namespace {

using check::CheckResult;
using check::DegreesText;
using check::Finding;
using check::FindingKind;
using check::Severity;

// The --from validator and the callback both read through this function, so what the parser
// accepts is exactly what the callback reads.
bool ParseStartPose(const std::string& text, check::Pose& pose) { return ParseThreeNumbers(text, pose); }

// The name of the axis a finding blames: a rotary slot or a linear axis.
const std::string& FindingAxisName(const CheckResult& result, int axis) {
    // Axis numbers at or above LinearAxisBase name linear axes: LinearAxisBase+1 gives linear[1];
    // smaller ones are rotary slots. A negative number is not handled here; callers check for it
    // first.
    return axis >= check::LinearAxisBase ? result.linear[axis - check::LinearAxisBase].name : result.axes[axis].name;
}

// The finding kinds whose JSON item gets a "limit" key, null when the finding has no limit.
bool HasLimitField(FindingKind kind) {
    return kind == FindingKind::Limit || kind == FindingKind::Unreachable || kind == FindingKind::Travel ||
           kind == FindingKind::Speed;
}

// A number of degrees within [low, high]; NaN is no number of degrees.
CLI::Validator DegreesWithin(double low, double high, const std::string& range) {
    // An empty returned string accepts the text; e.g. --pole 200 fails with "expected a number of
    // degrees from 0 to 180". A text that is no number at all fails the same way.
    return CLI::Validator(
        [low, high, range](std::string& text) {
            double value = 0;
            if (!CLI::detail::lexical_cast(text, value) || !(value >= low && value <= high))
                return "expected a number of degrees from " + range;
            return std::string();
        },
        "DEG");
}

std::string PlaceText(Language language, const Finding& finding) {
    // Otherwise the place is the span from line to lastLine, as LinesText writes it.
    if (finding.line == 0) return WholeFileText(language);  // a finding of the whole file (no motions)
    return LinesText(language, finding.line, finding.lastLine);
}

// The findings at or above the chosen severity, in line order.
std::vector<const Finding*> Shown(const CheckResult& result, Severity least) {
    // The pointers point into result.findings and stay valid only while result lives and its
    // findings are left unchanged; the order of result is kept.
    std::vector<const Finding*> shown;
    for (const Finding& finding : result.findings) {
        if (finding.severity >= least) shown.push_back(&finding);
    }
    return shown;
}

// Only the findings shown are counted, so with --min-severity error the warnings count neither in
// the report nor in the exit status.
check::SeverityCounts CountSeverities(const std::vector<const Finding*>& findings) {
    check::SeverityCounts counts;
    for (const Finding* finding : findings) counts.Add(finding->severity);
    return counts;
}

// The report order: heading, one line per present rotary axis, the linear axes, the severity
// counts, then one line per shown finding.
void PrintText(const CheckResult& result, const std::vector<const Finding*>& shown) {
    const Language language = OutputLanguage();
    const check::CheckSummary& summary = result.summary;
    std::cout << CheckHeading(language, result.machine, result.kind, summary.motions) << "\n";
    for (int slot = 0; slot < check::AxisSlots; ++slot) {
        if (!result.axes[slot].present) continue;
        // The last argument tells the line whether there were any motions, i.e. whether the axis
        // has a range to print.
        std::cout << RotaryAxisLine(language, result.axes[slot].name, summary.axes[slot], summary.motions > 0) << "\n";
    }
    // Where the linear axes went, on a machine with geometry.
    for (int i = 0; i < 3 && result.hasGeometry && summary.motions > 0; ++i) {
        std::cout << LinearAxisLine(language, FindingAxisName(result, check::LinearAxisBase + i), summary.linear[i])
                  << "\n";
    }
    std::cout << FindingCountsLine(language, CountSeverities(shown)) << "\n";
    for (const Finding* finding : shown) {
        std::cout << "  " << PlaceText(language, *finding) << ": " << SeverityTitle(language, finding->severity) << ": "
                  << FindingTitle(language, *finding) << ": " << FindingDetail(language, *finding, result) << "\n";
    }
}

void PrintJson(const CheckResult& result, const std::vector<const Finding*>& shown) {
    nlohmann::ordered_json out;
    out["machine"] = result.machine;
    // Any kind other than Nc is written as "clsf".
    out["kind"] = result.kind == check::ProgramKind::Nc ? "nc" : "clsf";
    out["motions"] = result.summary.motions;
    out["axes"] = nlohmann::ordered_json::array();
    for (int slot = 0; slot < check::AxisSlots; ++slot) {
        if (!result.axes[slot].present) continue;
        const check::AxisSummary& axis = result.summary.axes[slot];
        // An axis that never moved has no smallest and largest angle.
        const bool moved = result.summary.motions > 0;
        // travel is always written; min and max become null when there were no motions.
        out["axes"].push_back({{"name", result.axes[slot].name},
                               {"min", moved ? nlohmann::ordered_json(axis.min) : nullptr},
                               {"max", moved ? nlohmann::ordered_json(axis.max) : nullptr},
                               {"travel", axis.travel}});
    }
    if (result.hasGeometry) {
        // X, Y, Z readings in mm, only for a machine with geometry.
        out["linear"] = nlohmann::ordered_json::array();
        const bool moved = result.summary.motions > 0;
        for (int i = 0; i < 3; ++i) {
            const check::AxisSummary& axis = result.summary.linear[i];
            out["linear"].push_back({{"name", FindingAxisName(result, check::LinearAxisBase + i)},
                                     {"min", moved ? nlohmann::ordered_json(axis.min) : nullptr},
                                     {"max", moved ? nlohmann::ordered_json(axis.max) : nullptr},
                                     {"travel", axis.travel}});
        }
    }
    const check::SeverityCounts counts = CountSeverities(shown);
    // The counts cover the shown findings only, matching the text report's counts line.
    out["severities"] = {{"error", counts.errors}, {"warning", counts.warnings}, {"note", counts.notes}};
    out["findings"] = nlohmann::ordered_json::array();
    for (const Finding* finding : shown) {
        nlohmann::ordered_json item;
        item["kind"] = check::FindingKindName(finding->kind);
        // The jump class is written only for jump findings.
        if (finding->kind == FindingKind::Jump) item["class"] = check::JumpClassName(finding->jumpClass);
        item["severity"] = check::SeverityName(finding->severity);
        item["motion"] = check::MotionTypeName(finding->motionType);
        item["line"] = finding->line;
        item["last_line"] = finding->lastLine;
        // A negative axis means the finding blames no axis, written as null.
        item["axis"] = finding->axis >= 0 ? nlohmann::ordered_json(FindingAxisName(result, finding->axis)) : nullptr;
        item["value"] = finding->value;
        if (HasLimitField(finding->kind))
            item["limit"] = finding->hasLimit ? nlohmann::ordered_json(finding->limit) : nullptr;
        item["detail"] = FindingDetail(OutputLanguage(), *finding, result);
        out["findings"].push_back(std::move(item));
    }
    std::cout << out.dump(2) << "\n";
}

}  // namespace

void AddCheckCommand(CLI::App& app, int& exitCode) {
    // Defaults: 30 degrees for a jump, a 1-degree pole cone, severity note, frame mcs, TCP off,
    // and DefaultRecodeJobs() threads.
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
        std::string minSeverity = "note";
        std::string frame = "mcs";
        std::vector<std::string> machineFiles;
        double toolLength = 0;
        std::string origin;
        std::string tcp = "off";
        int jobs = DefaultRecodeJobs();
    };
    // Kept in a shared_ptr because the parser writes into it and the callback reads it after
    // AddCheckCommand has returned.
    auto arguments = std::make_shared<Arguments>();

    CLI::App* command = app.add_subcommand(
        "check", "Check a whole program against the machine: travel limits, jumps of the rotary axes, pole "
                 "passages and (for a CLSF file, whose angles are chosen over the whole program) unreachable "
                 "motions; on an own machine with geometry also the linear axes' travel and the axes' speeds "
                 "over each block's time; each finding an error, a warning or a note. Exit status 0: no error or "
                 "warning, 3: errors or warnings, 1: the file cannot be read or memory ran out, 2: bad usage");
    command->add_option("--machine,-m", arguments->machine,
                        "Catalogue row 0..17, or a built-in or own machine's exact name")
        ->required();
    AddMachineFileOption(command, arguments->machineFiles);
    // Help group for --nc and --clsf; that at most one is given is checked in the callback.
    const char* const kind = "What FILE holds (told from its content when neither)";
    const CLI::Option* nc = command->add_flag("--nc", arguments->nc, "FILE is an NC program (angles given)")->group(kind);
    const CLI::Option* clsf =
        command->add_flag("--clsf", arguments->clsf, "FILE is a CLSF file (tool vectors given)")->group(kind);
    command->add_option("FILE", arguments->file, "The part-program file")->required();
    command->add_flag("--json", arguments->json, "Print one JSON object instead of the text report");
    command->add_option("--jump", arguments->jump, "An axis moving more than DEG between two motions jumps (30)")
        ->check(DegreesWithin(0.0, 1e9, "0 to 1e9"));
    command->add_option("--pole", arguments->pole, "Half-angle in degrees of the cone around a pole (1)")
        ->check(DegreesWithin(0.0, 180.0, "0 to 180"));
    command->add_option("--from", arguments->from, "Pose before the first motion, three angles A,B,C (0,0,0)")
        ->check(CLI::Validator(
            [](std::string& text) {
                check::Pose pose;
                return ParseStartPose(text, pose) ? std::string() : "expected three numbers A,B,C";
            },
            "A,B,C"));
    // Range(1, 1024) rejects zero, negative and larger thread counts at parse time.
    command->add_option("--jobs,-j", arguments->jobs,
                        "Threads that decode and solve the motions (default: the machine's cores); 1 checks on "
                        "one thread")
        ->check(CLI::Range(1, 1024));
    command->add_option("--angles", arguments->angles,
                        "Write the pose of every motion to OUT.csv (replaced only when the check is complete)");
    command->add_option("--min-severity", arguments->minSeverity,
                        "Report only findings of this severity and above: note (all), warning or error")
        ->check(CLI::IsMember({"note", "warning", "error"}));
    command->add_option("--frame", arguments->frame,
                        "A CLSF file's MSYS: mcs reads the motions as written, absolute carries them through it (mcs)")
        ->check(CLI::IsMember({"mcs", "absolute"}));
    // Positions and feeds: only for a machine whose file gives its geometry.
    CLI::Option* toolLength =
        command->add_option("--tool-length", arguments->toolLength,
                            "Tool length in mm from the spindle's gauge point to the tip (0); needs a machine with "
                            "geometry")
            ->check(CLI::Validator(
                [](std::string& text) {
                    double value = 0;
                    return CLI::detail::lexical_cast(text, value) && std::isfinite(value)
                               ? std::string()
                               : std::string("expected a number of mm");
                },
                "L"));
    CLI::Option* origin =
        command->add_option("--origin", arguments->origin,
                            "Program zero in machine coordinates, X,Y,Z in mm (the machine file's origin); needs a "
                            "machine with geometry")
            ->check(CLI::Validator(
                [](std::string& text) {
                    std::array<double, 3> xyz;
                    return ParseThreeNumbers(text, xyz) ? std::string() : "expected three numbers X,Y,Z";
                },
                "X,Y,Z"));
    CLI::Option* tcp = command->add_option("--tcp", arguments->tcp,
                                           "Tool-centre-point control at the start of an NC program (off); the "
                                           "program switches it; needs a machine with geometry")
                           ->check(CLI::IsMember({"on", "off"}));

    // Steps in order: option combination, machine files, machine, rotary axes, geometry options,
    // check options, CSV output, the check itself, CSV commit, report, exit status.
    command->callback([arguments, nc, clsf, &exitCode, toolLength, origin, tcp] {
        RequireOptionsUsed({nc, clsf}, 0, 1);
        const MachineLoad own = LoadOwnMachines(arguments->machineFiles);
        const MachineRegistry machines(own.machines);
        const int index = ResolveMachine(arguments->machine, machines);
        if (index < 0) {
            std::cerr << UnknownMachineMessage(arguments->machine, machines) << "\n";
            exitCode = ExitUsage;
            return;
        }
        // A machine without rotary axes is a usage error, as is an unknown one.
        if (machines.At(index).RotaryAxisCount() == 0) {
            std::cerr << "kinecalc-cli check: machine \"" << machines.At(index).Name()
                      << "\" has no rotary axes: there is nothing to check; choose a machine with rotary axes\n";
            exitCode = ExitUsage;
            return;
        }
        const Machine& machine = machines.At(index);
        // count() reports an option given on the command line even with its default value, so
        // --tcp off alone already needs geometry.
        if (machine.Geometry() == nullptr && (toolLength->count() + origin->count() + tcp->count()) > 0) {
            std::cerr << "kinecalc-cli check: --tool-length, --origin and --tcp need a machine whose file gives "
                         "its geometry (\"linear\", \"spindle\", \"origin\", the rotary axes' \"point\"); machine \""
                      << machine.Name() << "\" has none\n";
            exitCode = ExitUsage;
            return;
        }
        check::CheckOptions options;
        options.toolLength = arguments->toolLength;
        // Without --origin, options.origin keeps the value CheckOptions starts with; the validator
        // has already accepted the text, so the parse result is not checked again.
        if (!arguments->origin.empty()) {
            std::array<double, 3> xyz;
            ParseThreeNumbers(arguments->origin, xyz);
            options.origin = Vec3{xyz[0], xyz[1], xyz[2]};
        }
        options.tcpStart = arguments->tcp == "on";
        options.jobs = arguments->jobs;
        options.jumpDegrees = arguments->jump;
        options.poleDegrees = arguments->pole;
        // Reread the same way; an absent --from leaves options.start as CheckOptions starts it.
        if (!arguments->from.empty()) ParseStartPose(arguments->from, options.start);
        if (arguments->frame == "absolute") options.frame = ClsfFrame::Absolute;

        Severity least = Severity::Note;
        // IsMember has limited the text to the three names, so the return value is not checked;
        // least stays Note if nothing is parsed.
        check::ParseSeverity(arguments->minSeverity, least);

        const auto path = PathFromUtf8(arguments->file);
        TemporaryFile csvFile;
        std::unique_ptr<check::AnglesCsv> csv;
        // OpenCsvOutput is given the program path and the machine files as well; when it returns
        // false it has already set exitCode, so the callback just returns.
        if (!arguments->angles.empty()) {
            if (!OpenCsvOutput("check", "check", "--angles", arguments->angles, {path}, arguments->machineFiles,
                               csvFile, exitCode))
                return;
            // The CSV is written into the temporary file; each early return below happens before
            // Commit, so the file named by --angles is left unreplaced then.
            csv = std::make_unique<check::AnglesCsv>(csvFile.Get(), machine);
        }
        check::MotionSink sink;
        // Without --angles the sink stays empty; the lambda holds csv by reference, which lives
        // until the callback returns.
        if (csv)
            sink = [&csv](std::uint64_t line, const check::Pose& pose, const check::Vector& vector,
                          const Vec3* position) { csv->Write(line, pose, vector, position); };

        CheckResult result;
        int status = 0;
        RecodeDetails details;
        try {
            // --nc and --clsf choose the reader; with neither, CheckProgramFile tells the kind
            // from the content and is given ProgramKind::Nc as its kind argument.
            status = arguments->nc     ? check::CheckNcFile(machine, path, options, result, {}, sink, nullptr, &details)
                     : arguments->clsf ? check::CheckClsfFile(machine, path, options, result, {}, sink, nullptr, &details)
                                       : check::CheckProgramFile(machine, path, options, result, check::ProgramKind::Nc,
                                                                 {}, sink, nullptr, &details);
        } catch (const std::bad_alloc&) {
            // Running out of memory, thrown or returned, ends at the same message with the line
            // reached in details.failedLine.
            status = RecodeOutOfMemory;
        }
        // The out-of-memory status has to be tested before the general nonzero test, which would
        // report it as an unreadable file.
        if (status == RecodeOutOfMemory) {
            std::cerr << OutOfMemoryText(OutputLanguage(), details.failedLine) << "\n";
            exitCode = ExitFailed;
            return;
        }
        if (status != 0) {
            std::cerr << CannotReadText("check", arguments->file) << "\n";
            exitCode = ExitFailed;
            return;
        }
        // Commit is given the writer's failure flag; a false return means the CSV could not be
        // written, and the run fails even though the check itself finished.
        if (csv && !csvFile.Commit(csv->Failed())) {
            std::cerr << CannotWriteText("check", arguments->angles) << "\n";
            exitCode = ExitFailed;
            return;
        }
        // Only after the check and the CSV succeed is anything printed to stdout.
        const std::vector<const Finding*> shown = Shown(result, least);
        if (arguments->json)
            PrintJson(result, shown);
        else
            PrintText(result, shown);
        const check::SeverityCounts counts = CountSeverities(shown);
        // AskForAction is applied to the shown findings' counts, so the exit status follows
        // --min-severity as well; ExitFindings is 3.
        exitCode = counts.AskForAction() ? ExitFindings : ExitOk;
    });
}

}  // namespace kinecalc::cli
