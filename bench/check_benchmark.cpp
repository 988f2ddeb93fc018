// The program check against recoding the same file, on the generated files
// of a million statements or blocks: time (the check within three times the
// recoding) and memory per motion (at most 64 bytes, the plot's data
// included), on every catalogue row: the rows differ in how many candidates
// // each motion has and so in what the check costs. The last rows are an own
// A/C trunnion: "own" without geometry, "geo" with the geometry of its file,
// where the check also places the linear axes and times every block (within
// four times the recoding, at most 96 bytes per motion).
//
//   kinecalc-check-bench [--lines N] [--dir FOLDER] [--runs R] [--jobs J] [--row N|own|geo]...
//   kinecalc-check-bench [--row N|own|geo] [--jobs J] --check-only clsf|nc SOURCE   (resident memory of one check)
//
// --jobs J: threads of both the recoding and the check (1 unless given).
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "batch/recoders.h"
#include "bench/sample_programs.h"
#include "check/program_files.h"
#include "machines/machine_files.h"
#include "machines/own_machine.h"

namespace {

namespace fs = std::filesystem;

// The recoding the check is measured against, as in the recoder benchmark;
// the check runs on the A/C machine "Variaxis-630" with --check-only.
constexpr int kDefaultRow = 2;
constexpr int kScheme = 0;
// The row numbers of the trunnion with geometry and of the same trunnion
// without it (what the geometry costs on top of an own machine's solver).
constexpr int kGeometryRow = -2;
constexpr int kPlainRow = -3;

// An A/C trunnion with the travel, speeds and pivots of a 650 mm machine.
constexpr const char* kTrunnion = R"({ "name": "Trunnion A/C 650", "tool": [0, 0, 1], "spindle": [0, 0, 0], "origin": [0, 0, -180],
  "linear": [ { "axis": "X", "limits": [-325, 325], "max_speed": 30000 },
              { "axis": "Y", "limits": [-300, 300], "max_speed": 30000 },
              { "axis": "Z", "limits": [-500, 0],   "max_speed": 20000 } ],
  "rotary": [
    { "axis": "A", "on": "table", "direction": [-1, 0, 0], "point": [0, 0, -120], "limits": [-120, 30], "max_speed": 5400 },
    { "axis": "C", "on": "table", "direction": [0, 0, -1], "point": [0, 0, 0], "limits": [-360, 360], "max_speed": 10800 } ] })";

constexpr const char* kPlainTrunnion = R"({ "name": "Trunnion A/C 650", "tool": [0, 0, 1], "rotary": [
    { "axis": "A", "on": "table", "direction": [-1, 0, 0], "limits": [-120, 30] },
    { "axis": "C", "on": "table", "direction": [0, 0, -1], "limits": [-360, 360] } ] })";

kinecalc::OwnMachine LoadTrunnion(const char* text) {
    kinecalc::MachineLoad load;
    kinecalc::ParseMachineText(text, "trunnion.json", load);
    return kinecalc::OwnMachine(load.machines.at(0));
}

const kinecalc::Machine& MachineOfRow(int row) {
    static const kinecalc::OwnMachine trunnion = LoadTrunnion(kTrunnion);
    static const kinecalc::OwnMachine plain = LoadTrunnion(kPlainTrunnion);
    return row == kGeometryRow ? trunnion : row == kPlainRow ? plain : kinecalc::BuiltInMachine(row);
}

std::string RowName(int row) {
    return row == kGeometryRow ? "geo" : row == kPlainRow ? "own" : std::to_string(row);
}

double Seconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

// Resident memory now and at the peak, in kilobytes (Linux's /proc).
long ResidentKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::char_traits<char>::length(field));
    }
    return 0;
}

int jobs = 1;

int RunCheck(int row, bool clsf, const fs::path& source, kinecalc::check::CheckResult& result) {
    const kinecalc::Machine& machine = MachineOfRow(row);
    kinecalc::check::CheckOptions options;
    options.jobs = jobs;
    return clsf ? kinecalc::check::CheckClsfFile(machine, source, options, result)
                : kinecalc::check::CheckNcFile(machine, source, options, result);
}

// Recoding and checking in turns, so that a busy machine slows both alike;
// the best run of each counts. Every row given is checked against the same
// recoding.
void Compare(const char* kind, bool clsf, const fs::path& source, int runs, const std::vector<int>& rows) {
    const fs::path log = source.string() + ".log";
    // Only the figures of each row are kept: a million motions' plot per row
    // would hold more memory than the check measures.
    struct Figures {
        double motions = 0, peakBytes = 0;
        std::size_t findings = 0;
    };
    std::vector<double> checkBest(rows.size(), 1e300);
    std::vector<Figures> figures(rows.size());
    double recodeBest = 1e300;
    int lines = 0;
    for (int n = 0; n < runs; ++n) {
        fs::remove(log);
        sync();
        const kinecalc::Machine& scheme = kinecalc::SchemeCodeMachine(kScheme);
        const kinecalc::RecodeJobs recodeJobs{jobs};
        recodeBest = std::min(recodeBest, Seconds([&] {
                                  lines = clsf ? kinecalc::ConvertClsfFile(scheme, source, log, {}, nullptr, recodeJobs)
                                               : kinecalc::ConvertNcFile(scheme, source, log, {}, nullptr, recodeJobs);
                              }));
        for (std::size_t r = 0; r < rows.size(); ++r) {
            kinecalc::check::CheckResult result;
            checkBest[r] = std::min(checkBest[r], Seconds([&] { RunCheck(rows[r], clsf, source, result); }));
            figures[r] = {static_cast<double>(result.summary.motions), static_cast<double>(result.peakBytes),
                          result.findings.size()};
        }
    }
    fs::remove(log);
    std::printf("%-4s %8d lines | %d job%s | recoding %6.3f s\n", kind, lines, jobs, jobs == 1 ? "" : "s",
                recodeBest);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Figures& f = figures[r];
        std::printf("  row %3s %8.0f motions | check %6.3f s (x%.2f of recoding) | "
                    "%5.1f bytes per motion held, plot included | %zu findings\n",
                    RowName(rows[r]).c_str(), f.motions, checkBest[r], checkBest[r] / recodeBest,
                    f.motions > 0 ? f.peakBytes / f.motions : 0.0, f.findings);
    }
}

int Usage() {
    std::fputs("usage: kinecalc-check-bench [--lines N] [--dir FOLDER] [--runs R] [--jobs J] [--row N|own|geo]\n"
               "       kinecalc-check-bench [--row N|own|geo] [--jobs J] --check-only clsf|nc SOURCE\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    long lines = 1000000;
    int runs = 3;
    fs::path folder;
    std::string onlyKind, onlyPath;
    int row = -1;             // every row
    std::vector<int> chosen;  // the rows given, in order
    for (int n = 1; n < argc; ++n) {
        const std::string arg = argv[n];
        if (arg == "--row" && n + 1 < argc) {
            const std::string which = argv[++n];
            row = which == "geo" ? kGeometryRow : which == "own" ? kPlainRow : std::atoi(which.c_str());
            if (row >= -1 && !kinecalc::IsMachineIndex(row)) return Usage();
            chosen.push_back(row);
        } else if (arg == "--lines" && n + 1 < argc) {
            lines = std::atol(argv[++n]);
        } else if (arg == "--jobs" && n + 1 < argc) {
            jobs = std::max(1, std::atoi(argv[++n]));
        } else if (arg == "--runs" && n + 1 < argc) {
            runs = std::atoi(argv[++n]);
        } else if (arg == "--dir" && n + 1 < argc) {
            folder = argv[++n];
        } else if (arg == "--check-only" && n + 2 < argc) {
            onlyKind = argv[++n];
            onlyPath = argv[++n];
        } else {
            return Usage();
        }
    }
    if (!onlyKind.empty()) {
        if (onlyKind != "clsf" && onlyKind != "nc") return Usage();
        const long before = ResidentKilobytes("VmRSS:");
        kinecalc::check::CheckResult result;
        double seconds = 0;
        const int status = [&] {
            int s = 0;
            seconds = Seconds([&] { s = RunCheck(row == -1 ? kDefaultRow : row, onlyKind == "clsf", onlyPath, result); });
            return s;
        }();
        const long peak = ResidentKilobytes("VmHWM:");
        const double motions = static_cast<double>(result.summary.motions);
        std::printf("%s: %.0f motions in %.3f s; resident memory %.1f MB before, %.1f MB at the peak: "
                    "%.1f bytes per motion (%.1f held by the check)\n",
                    onlyKind.c_str(), motions, seconds, before / 1024.0, peak / 1024.0,
                    (peak - before) * 1024.0 / motions, static_cast<double>(result.peakBytes) / motions);
        return status == 0 ? 0 : 1;
    }

    const bool ownFolder = folder.empty();
    if (ownFolder) folder = fs::temp_directory_path() / ("kinecalc-check-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path clsf = folder / "sample.cls";
    const fs::path nc = folder / "sample.up";
    kinecalc::bench::WriteClsfSample(clsf.string(), lines);
    kinecalc::bench::WriteNcSample(nc.string(), lines);
    std::vector<int> rows = chosen;
    if (rows.empty()) {
        for (int r = 0; r < kinecalc::MachineCount; ++r) rows.push_back(r);
        rows.push_back(kPlainRow);
        rows.push_back(kGeometryRow);
    }
    Compare("CLSF", true, clsf, runs, rows);
    Compare("NC", false, nc, runs, rows);
    if (ownFolder) fs::remove_all(folder);
    return 0;
}
