// The program check against recoding the same file, on the generated files
// of a million statements or blocks: time (the check within three times the
// recoding) and memory per motion (at most 64 bytes, the plot's data
// included).
//
//   kinecalc-check-bench [--lines N] [--dir FOLDER] [--runs R]
//   kinecalc-check-bench --check-only clsf|nc SOURCE   (resident memory of one check)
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

#include "batch/recoders.h"
#include "bench/sample_programs.h"
#include "check/program_files.h"

namespace {

namespace fs = std::filesystem;

// The A/C machine "Variaxis-630", as in the recoder benchmark.
constexpr int kRow = 2;
constexpr int kScheme = 0;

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

int RunCheck(bool clsf, const fs::path& source, kinecalc::check::CheckResult& result) {
    const kinecalc::Machine& machine = kinecalc::BuiltInMachine(kRow);
    return clsf ? kinecalc::check::CheckClsfFile(machine, source, {}, result)
                : kinecalc::check::CheckNcFile(machine, source, {}, result);
}

// Recoding and checking in turns, so that a busy machine slows both alike;
// the best run of each counts.
void Compare(const char* kind, bool clsf, const fs::path& source, int runs) {
    const fs::path log = source.string() + ".log";
    double recodeBest = 1e300, checkBest = 1e300;
    kinecalc::check::CheckResult result;
    int lines = 0;
    for (int n = 0; n < runs; ++n) {
        fs::remove(log);
        sync();
        recodeBest = std::min(recodeBest, Seconds([&] {
                                  lines = clsf ? kinecalc::ConvertClsfFile(kScheme, 1, source, log)
                                               : kinecalc::ConvertNcFile(kScheme, 0, source, log);
                              }));
        checkBest = std::min(checkBest, Seconds([&] { RunCheck(clsf, source, result); }));
    }
    fs::remove(log);
    const double motions = static_cast<double>(result.summary.motions);
    std::printf("%-4s %8d lines, %8.0f motions | recoding %6.3f s | check %6.3f s (x%.2f of recoding) | "
                "%5.1f bytes per motion held, plot included | %zu findings\n",
                kind, lines, motions, recodeBest, checkBest, checkBest / recodeBest,
                static_cast<double>(result.peakBytes) / motions, result.findings.size());
}

int Usage() {
    std::fputs("usage: kinecalc-check-bench [--lines N] [--dir FOLDER] [--runs R]\n"
               "       kinecalc-check-bench --check-only clsf|nc SOURCE\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    long lines = 1000000;
    int runs = 3;
    fs::path folder;
    std::string onlyKind, onlyPath;
    for (int n = 1; n < argc; ++n) {
        const std::string arg = argv[n];
        if (arg == "--lines" && n + 1 < argc) {
            lines = std::atol(argv[++n]);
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
            seconds = Seconds([&] { s = RunCheck(onlyKind == "clsf", onlyPath, result); });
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
    Compare("CLSF", true, clsf, runs);
    Compare("NC", false, nc, runs);
    if (ownFolder) fs::remove_all(folder);
    return 0;
}
