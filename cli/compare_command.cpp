// kinecalc-cli compare --machine M NC_FILE CLSF_FILE [--json]
//                      [--angle-tolerance DEG] [--position-tolerance MM]
//                      [--tool-length L] [--origin X,Y,Z] [--tcp on|off]
//                      [--frame mcs|absolute] [--pairs OUT.csv]
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "messages/batch_texts.h"
#include "batch/interrupt_cleanup.h"
#include "batch/temporary_file.h"
#include "check/severity_counts.h"
#include "cli/commands.h"
#include "cli/output_language.h"
#include "cli/program_arguments.h"
#include "cli/own_machines.h"
#include "compare/compare_files.h"
#include "compare/pairs_csv.h"
#include "messages/check_texts.h"
#include "messages/compare_texts.h"
#include "program/path_text.h"

namespace kinecalc::cli {

namespace {

using compare::CompareFinding;
using compare::CompareKind;
using compare::CompareResult;

// Builds a parse-time check for a numeric option: the text must convert to a double within [low,
// high], both ends included. An empty returned string means accepted; any other string is the
// error shown. The negated test also rejects NaN, since every comparison with NaN is false, so
// "nan" fails, as does "200" for the angle range 0..180.
CLI::Validator NumberWithin(double low, double high, const std::string& what) {
    return CLI::Validator(
        [low, high, what](std::string& text) {
            double value = 0;
            if (!CLI::detail::lexical_cast(text, value) || !(value >= low && value <= high)) return "expected " + what;
            return std::string();
        },
        "NUMBER");
}

// Tallies the findings by severity for the summary line; no findings give all-zero counts.
check::SeverityCounts CountSeverities(const std::vector<CompareFinding>& findings) {
    check::SeverityCounts counts;
    for (const CompareFinding& finding : findings) counts.Add(finding.severity);
    return counts;
}

// Prints the summary, then one line per finding indented by two spaces: place, severity, kind and
// detail, separated by colons, all in the language chosen for the run.
void PrintText(const CompareResult& result) {
    const Language language = OutputLanguage();
    std::cout << CompareSummaryText(language, result, CountSeverities(result.findings));
    for (const CompareFinding& finding : result.findings) {
        std::cout << "  " << ComparePlaceText(language, finding) << ": " << SeverityTitle(language, finding.severity)
                  << ": " << CompareKindTitle(language, finding.kind) << ": " << CompareDetail(language, finding)
                  << "\n";
    }
}

// A line number of 0 stands for no line and becomes JSON null, so a consumer never sees 0 as a
// line.
nlohmann::ordered_json LineOrNull(std::uint64_t line) {
    return line > 0 ? nlohmann::ordered_json(line) : nlohmann::ordered_json(nullptr);
}

// Builds the JSON report with ordered_json, so the keys come out in the order they are set here;
// the file names are the arguments as typed, not the converted paths.
void PrintJson(const CompareResult& result, const std::string& ncFile, const std::string& clsfFile) {
    const compare::CompareSummary& s = result.summary;
    nlohmann::ordered_json out;
    out["machine"] = result.machine;
    out["nc"] = {{"file", ncFile}, {"motions", s.ncMotions}};
    out["clsf"] = {{"file", clsfFile}, {"motions", s.clsfMotions}};
    out["matched"] = s.matched;
    // No pair, no angle; no known tip, no distance.
    out["max_angle"] = s.matched > 0 ? nlohmann::ordered_json(s.maxAngle) : nullptr;
    out["mean_angle"] = s.matched > 0 ? nlohmann::ordered_json(s.meanAngle) : nullptr;
    out["max_distance"] = s.distancePairs > 0 ? nlohmann::ordered_json(s.maxDistance) : nullptr;
    out["mean_distance"] = s.distancePairs > 0 ? nlohmann::ordered_json(s.meanDistance) : nullptr;
    out["findings"] = nlohmann::ordered_json::array();
    for (const CompareFinding& f : result.findings) {
        nlohmann::ordered_json item;
        // Kind and severity use fixed names from CompareKindName and SeverityName, while detail is
        // text in the output language, so only kind and severity read the same under --language ru
        // and en.
        item["kind"] = compare::CompareKindName(f.kind);
        item["severity"] = check::SeverityName(f.severity);
        item["line"] = LineOrNull(f.line);
        item["last_line"] = LineOrNull(f.lastLine);
        item["clsf_line"] = LineOrNull(f.clsfLine);
        item["clsf_last_line"] = LineOrNull(f.clsfLastLine);
        item["angle"] = f.hasAngle ? nlohmann::ordered_json(f.angle) : nullptr;
        item["distance"] = f.hasDistance ? nlohmann::ordered_json(f.distance) : nullptr;
        item["detail"] = CompareDetail(OutputLanguage(), f);
        out["findings"].push_back(std::move(item));
    }
    std::cout << out.dump(2) << "\n";
}

}  // namespace

// Registers the compare subcommand; its callback runs only after parsing succeeds and reports
// through exitCode, which the caller reads once parsing returns.
void AddCompareCommand(CLI::App& app, int& exitCode) {
    struct Arguments {
        std::string machine;
        std::string ncFile;
        std::string clsfFile;
        bool json = false;
        double angleTolerance = 0.01;
        double positionTolerance = 0.01;
        double toolLength = 0;
        std::string origin;
        std::string tcp = "off";
        std::string frame = "mcs";
        std::string pairs;
        std::vector<std::string> machineFiles;
    };
    // The options are bound to this struct's fields by reference, and the callback runs after this
    // function returns, so the struct lives on the heap and the callback holds a shared pointer to
    // it.
    auto arguments = std::make_shared<Arguments>();

    CLI::App* command = app.add_subcommand(
        "compare", "Compare an NC program with the CLSF file it was posted from: the blocks lined up with the CL "
                   "motions, each pair's tool direction and tip compared; deviations and CL motions with no block "
                   "are errors, blocks with no CL motion warnings (notes at rapid). Exit status 0: nothing over "
                   "the tolerances, 3: findings, 1: a file cannot be read or memory ran out, 2: bad usage");
    command->add_option("--machine,-m", arguments->machine,
                        "Catalogue row 0..17, or a built-in or own machine's exact name")
        ->required();
    AddMachineFileOption(command, arguments->machineFiles);
    command->add_option("NC_FILE", arguments->ncFile, "The NC program")->required();
    command->add_option("CLSF_FILE", arguments->clsfFile, "The CLSF file it was posted from")->required();
    command->add_flag("--json", arguments->json, "Print one JSON object instead of the text report");
    command->add_option("--angle-tolerance", arguments->angleTolerance,
                        "Tool directions further apart than DEG deviate (0.01)")
        ->check(NumberWithin(0.0, 180.0, "a number of degrees from 0 to 180"));
    command->add_option("--position-tolerance", arguments->positionTolerance,
                        "Tool tips further apart than MM deviate (0.01)")
        ->check(NumberWithin(0.0, 1e9, "a number of mm from 0 to 1e9"));
    command->add_option("--tool-length", arguments->toolLength,
                        "Tool length in mm from the spindle's gauge point, for the tips of a program with TCP off (0)")
        ->check(NumberWithin(-1e9, 1e9, "a number of mm"));
    command->add_option("--origin", arguments->origin,
                        "Program zero X,Y,Z in machine coordinates (the machine file's origin)")
        ->check(CLI::Validator(
            [](std::string& text) {
                Vec3 point;
                return ParseThreeNumbers(text, point) ? std::string() : "expected three numbers X,Y,Z";
            },
            "X,Y,Z"));
    command->add_option("--tcp", arguments->tcp,
                        "Tool-centre-point control at the program's start, until the program switches it (off)")
        ->check(CLI::IsMember({"on", "off"}));
    command->add_option("--frame", arguments->frame,
                        "The CLSF file's MSYS: mcs reads the motions as written, absolute carries them through it (mcs)")
        ->check(CLI::IsMember({"mcs", "absolute"}));
    command->add_option("--pairs", arguments->pairs,
                        "Write every matched pair to OUT.csv: nc_line,clsf_line,angle,distance (replaced only when "
                        "the comparison is complete)");

    command->callback([arguments, &exitCode] {
        // Own machines are loaded on every run, whether or not --machine names one, so their
        // findings reach stderr even when a built-in machine is chosen.
        const MachineLoad own = LoadOwnMachines(arguments->machineFiles);
        const MachineRegistry machines(own.machines);
        const int index = ResolveMachine(arguments->machine, machines);
        if (index < 0) {
            std::cerr << UnknownMachineMessage(arguments->machine, machines) << "\n";
            exitCode = ExitUsage;
            return;
        }
        const Machine& machine = machines.At(index);
        // Without rotary axes there is no tool direction to compare, so this too is a usage error,
        // decided before any file is read.
        if (machine.RotaryAxisCount() == 0) {
            std::cerr << "kinecalc-cli compare: machine \"" << machine.Name()
                      << "\" has no rotary axes: there is no tool direction to compare; choose a machine with "
                         "rotary axes\n";
            exitCode = ExitUsage;
            return;
        }
        check::CheckOptions readOptions;
        readOptions.toolLength = arguments->toolLength;
        if (!arguments->origin.empty()) {
            Vec3 origin{};
            // The result is ignored because the validator already accepted this same text during
            // parsing; without --origin the field is left as it was.
            ParseThreeNumbers(arguments->origin, origin);
            readOptions.origin = origin;
        }
        readOptions.tcpStart = arguments->tcp == "on";
        if (arguments->frame == "absolute") readOptions.frame = ClsfFrame::Absolute;
        compare::CompareOptions options;
        options.angleTolerance = arguments->angleTolerance;
        options.positionTolerance = arguments->positionTolerance;

        const auto ncPath = PathFromUtf8(arguments->ncFile);
        const auto clsfPath = PathFromUtf8(arguments->clsfFile);
        // The CSV goes to a temporary file and replaces the --pairs target only at the Commit
        // below, so any earlier return leaves an existing target as it was.
        TemporaryFile csvFile;
        std::unique_ptr<compare::PairsCsv> csv;
        if (!arguments->pairs.empty()) {
            // OpenCsvOutput refuses a name that is the NC file, the CLSF file or a machine file;
            // on any refusal it has already printed the reason and set exitCode.
            if (!OpenCsvOutput("compare", "comparison", "--pairs", arguments->pairs, {ncPath, clsfPath},
                               arguments->machineFiles, csvFile, exitCode))
                return;
            csv = std::make_unique<compare::PairsCsv>(csvFile.Get());
        }
        compare::PairSink sink;
        // The sink stays empty without --pairs; capturing csv by reference holds because csv
        // outlives the CompareFiles call in this same scope.
        if (csv) sink = [&csv](std::uint64_t ncLine, std::uint64_t clsfLine, double angle, double distance) {
            csv->Write(ncLine, clsfLine, angle, distance);
        };

        CompareResult result;
        compare::CompareFile failed = compare::CompareFile::None;
        RecodeDetails details;
        int status = 0;
        // Running out of memory ends the same way whether CompareFiles returns that status or an
        // allocation throws; details.failedLine goes into the message.
        try {
            status = compare::CompareFiles(machine, ncPath, clsfPath, readOptions, options, result, sink, &failed,
                                           &details);
        } catch (const std::bad_alloc&) {
            status = RecodeOutOfMemory;
        }
        if (status == RecodeOutOfMemory) {
            std::cerr << OutOfMemoryText(OutputLanguage(), details.failedLine) << "\n";
            exitCode = ExitFailed;
            return;
        }
        // Any other non-zero status is a read failure; the CLSF file is named only when failed
        // says so, and the NC file in every other case, None included.
        if (status != 0) {
            std::cerr << CannotReadText("compare", failed == compare::CompareFile::Clsf ? arguments->clsfFile
                                                                                  : arguments->ncFile)
                      << "\n";
            exitCode = ExitFailed;
            return;
        }
        // Commit is told whether any CSV write failed; a false return is reported as a write
        // failure with status ExitFailed, and no report is printed.
        if (csv && !csvFile.Commit(csv->Failed())) {
            std::cerr << CannotWriteText("compare", arguments->pairs) << "\n";
            exitCode = ExitFailed;
            return;
        }
        // The report is printed only after the CSV is in place.
        if (arguments->json)
            PrintJson(result, arguments->ncFile, arguments->clsfFile);
        else
            PrintText(result);
        // Any finding at all, notes and warnings included, gives the findings status; only an
        // empty list gives success.
        exitCode = result.findings.empty() ? ExitOk : ExitFindings;
    });
}

}  // namespace kinecalc::cli
