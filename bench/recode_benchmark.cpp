// Throughput of the two recoders against the straightforward stdio recoding,
// on generated files of a million statements or blocks, with a check that
// both write the same bytes.
//
//   kinecalc-recode-bench [--lines N] [--dir FOLDER] [--runs R]
//   kinecalc-recode-bench --recode-only clsf|nc SOURCE   (for /usr/bin/time -v)
//   kinecalc-recode-bench --reference-only clsf|nc SOURCE
//   kinecalc-recode-bench --generate clsf|nc PATH [--lines N]
//   kinecalc-recode-bench --jobs [--lines N] [--dir FOLDER] [--runs R]
//       every line a new pose, CR LF: recoding on 1, 2 and all cores against
//       cat of the finished log, each run in a child process of its own for
//       its peak memory
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "batch/recoders.h"
#include "bench/reference_recoders.h"
#include "bench/sample_programs.h"

namespace {

namespace fs = std::filesystem;
using kinecalc::bench::ReferenceClsfRecode;
using kinecalc::bench::ReferenceNcRecode;

// The A/C machine "Variaxis-630": the same transform for both recodings.
constexpr int kScheme = 0;

struct Timing {
    double wall = 1e300;  // seconds, the best run
    double cpu = 1e300;   // user + system seconds of this process, the best run
};

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Each run starts from the same state: no log from the run before (replacing
// a large log still being written back makes the system wait for the disk,
// which is not recoding), and nothing of it left to write back.
void TimeOnce(const fs::path& log, const std::function<int()>& run, Timing& timing, int& result) {
    fs::remove(log);
    sync();
    const double cpuStart = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    result = run();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    timing.wall = std::min(timing.wall, elapsed.count());
    timing.cpu = std::min(timing.cpu, CpuSeconds() - cpuStart);
}

// Whether two files hold the same bytes, read piece by piece so that the
// check itself stays small; the first line is skipped in both when
// skipFirstLine is set (the CLSF date line, which tells the second of the run).
bool SameContents(const fs::path& left, const fs::path& right, bool skipFirstLine) {
    std::ifstream a(left, std::ios::binary);
    std::ifstream b(right, std::ios::binary);
    if (skipFirstLine) {
        a.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        b.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    std::vector<char> pieceA(1 << 16), pieceB(1 << 16);
    for (;;) {
        a.read(pieceA.data(), static_cast<std::streamsize>(pieceA.size()));
        b.read(pieceB.data(), static_cast<std::streamsize>(pieceB.size()));
        if (a.gcount() != b.gcount()) return false;
        if (std::memcmp(pieceA.data(), pieceB.data(), static_cast<std::size_t>(a.gcount())) != 0) return false;
        if (a.gcount() == 0) return true;
    }
}

std::string FirstLine(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

// The two recodings run in turns, so that a busy machine slows both alike;
// the best of the runs counts.
bool Compare(const char* kind, const fs::path& source, const fs::path& log, const fs::path& referenceLog, int runs,
             const std::function<int()>& recode, const std::function<int()>& reference, bool skipFirstLine) {
    const double megabytes = static_cast<double>(fs::file_size(source)) / 1e6;
    Timing ours, theirs;
    int lines = 0;
    int referenceLines = 0;
    for (int n = 0; n < runs; ++n) {
        TimeOnce(log, recode, ours, lines);
        TimeOnce(referenceLog, reference, theirs, referenceLines);
    }
    const bool same = lines == referenceLines && SameContents(log, referenceLog, skipFirstLine);
    std::printf("%-4s %8d lines %5.1f MB | recoder %6.1f MB/s %6.1f ns/line (cpu %6.1f MB/s) | "
                "stdio reference %5.1f MB/s %7.1f ns/line (cpu %5.1f MB/s) | x%.2f (cpu x%.2f) | logs %s\n",
                kind, lines, megabytes, megabytes / ours.wall, ours.wall * 1e9 / lines, megabytes / ours.cpu,
                megabytes / theirs.wall, theirs.wall * 1e9 / referenceLines, megabytes / theirs.cpu,
                theirs.wall / ours.wall, theirs.cpu / ours.cpu, same ? "byte-identical" : "DIFFER");
    return same;
}

// One run in a child process: its wall time and its own peak resident memory.
struct ChildRun {
    double wall = 1e300;
    double cpu = 0;  // user + system seconds of the child
    double peakMegabytes = 0;
    bool ok = false;
};

ChildRun RunInChild(const std::function<int()>& run) {
    sync();
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) _exit(run() < 0 ? 1 : 0);
    int status = 0;
    rusage usage{};
    ChildRun result;
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return result;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    result.wall = elapsed.count();
    result.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    result.peakMegabytes = usage.ru_maxrss / 1024.0;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

// Recoding on 1, 2 and all cores against copying the finished log with cat:
// the best of the runs, in turns.
bool CompareJobs(const char* kind, const fs::path& source, int runs) {
    const bool clsf = std::strcmp(kind, "CLSF") == 0;
    const fs::path reference = source.string() + ".1.log";
    const fs::path log = source.string() + ".log";
    const fs::path copy = source.string() + ".copy";
    const auto recode = [&](int jobs, const fs::path& to) {
        const kinecalc::RecodeJobs recodeJobs{jobs};
        const kinecalc::Machine& machine = kinecalc::SchemeCodeMachine(kScheme);
        return clsf ? kinecalc::ConvertClsfFile(machine, source, to, {}, nullptr, recodeJobs)
                    : kinecalc::ConvertNcFile(machine, source, to, {}, nullptr, recodeJobs);
    };
    if (recode(1, reference) < 0) return false;
    std::vector<int> jobCounts = {1, 2};
    const int cores = kinecalc::DefaultRecodeJobs();
    if (cores > 2) jobCounts.push_back(cores);
    std::vector<ChildRun> best(jobCounts.size());
    ChildRun cat;
    const std::string catCommand = "cat '" + reference.string() + "' > '" + copy.string() + "'";
    for (int n = 0; n < runs; ++n) {
        for (std::size_t j = 0; j < jobCounts.size(); ++j) {
            fs::remove(log);
            const ChildRun run = RunInChild([&] { return recode(jobCounts[j], log); });
            if (run.wall < best[j].wall) best[j] = run;
        }
        fs::remove(copy);
        const ChildRun run = RunInChild([&] { return std::system(catCommand.c_str()) == 0 ? 0 : -1; });
        if (run.wall < cat.wall) cat = run;
    }
    bool same = SameContents(log, reference, clsf);
    std::printf("%-4s %.1f MB source, %.1f MB log, cat %.3f s\n", kind, fs::file_size(source) / 1e6,
                fs::file_size(reference) / 1e6, cat.wall);
    for (std::size_t j = 0; j < jobCounts.size(); ++j) {
        same = same && best[j].ok;
        std::printf("     %d job%s: %.3f s = x%.2f cat (cpu %.3f s), peak resident memory %.1f MB\n", jobCounts[j],
                    jobCounts[j] == 1 ? " " : "s", best[j].wall, best[j].wall / cat.wall, best[j].cpu,
                    best[j].peakMegabytes);
    }
    std::printf("     logs %s\n", same ? "byte-identical" : "DIFFER");
    fs::remove(reference);
    fs::remove(log);
    fs::remove(copy);
    return same;
}

// The ordinary samples (G91 runs, blocks without rotary words, repeated tool
// axes) on two jobs and chunks of 4 KB against one job: a long run of the
// tests' byte-identity check.
bool SameOnSmallChunks(const fs::path& folder, long lines) {
    bool same = true;
    for (const bool clsf : {true, false}) {
        const fs::path source = folder / (clsf ? "small-chunks.cls" : "small-chunks.up");
        clsf ? kinecalc::bench::WriteClsfSample(source.string(), lines)
             : kinecalc::bench::WriteNcSample(source.string(), lines);
        const fs::path one = source.string() + ".1.log";
        const fs::path two = source.string() + ".2.log";
        const kinecalc::Machine& machine = kinecalc::SchemeCodeMachine(kScheme);
        const auto recode = [&](const fs::path& log, const kinecalc::RecodeJobs& jobs) {
            return clsf ? kinecalc::ConvertClsfFile(machine, source, log, {}, nullptr, jobs)
                        : kinecalc::ConvertNcFile(machine, source, log, {}, nullptr, jobs);
        };
        const bool ok = recode(one, {1}) == recode(two, {2, 4096}) && SameContents(one, two, clsf);
        std::printf("%-4s ordinary sample, 2 jobs on 4 KB chunks: logs %s\n", clsf ? "CLSF" : "NC",
                    ok ? "byte-identical" : "DIFFER");
        same = same && ok;
        fs::remove(source);
        fs::remove(one);
        fs::remove(two);
    }
    return same;
}

int Usage() {
    std::fputs("usage: kinecalc-recode-bench [--lines N] [--dir FOLDER] [--runs R]\n"
               "       kinecalc-recode-bench --recode-only clsf|nc SOURCE\n"
               "       kinecalc-recode-bench --reference-only clsf|nc SOURCE\n"
               "       kinecalc-recode-bench --generate clsf|nc PATH [--lines N]\n"
               "       kinecalc-recode-bench --jobs [--lines N] [--dir FOLDER] [--runs R]\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    long lines = 1000000;
    int runs = 5;
    fs::path folder;
    std::string only, onlyKind, onlyPath;
    bool jobs = false;
    for (int n = 1; n < argc; ++n) {
        const std::string arg = argv[n];
        if (arg == "--lines" && n + 1 < argc) {
            lines = std::atol(argv[++n]);
        } else if (arg == "--runs" && n + 1 < argc) {
            runs = std::atoi(argv[++n]);
        } else if (arg == "--jobs") {
            jobs = true;
        } else if (arg == "--dir" && n + 1 < argc) {
            folder = argv[++n];
        } else if ((arg == "--recode-only" || arg == "--reference-only" || arg == "--generate") && n + 2 < argc) {
            only = arg;
            onlyKind = argv[++n];
            onlyPath = argv[++n];
        } else {
            return Usage();
        }
    }
    if (!only.empty()) {
        if (onlyKind != "clsf" && onlyKind != "nc") return Usage();
        if (only == "--generate") {
            onlyKind == "clsf" ? kinecalc::bench::WriteClsfSample(onlyPath, lines)
                               : kinecalc::bench::WriteNcSample(onlyPath, lines);
            return 0;
        }
        const fs::path log = onlyPath + ".log";
        const auto start = std::chrono::steady_clock::now();
        int result = 0;
        if (only == "--reference-only") {
            result = onlyKind == "clsf" ? ReferenceClsfRecode(kScheme, 1, onlyPath, log.string(), "-")
                                        : ReferenceNcRecode(kScheme, 0, onlyPath, log.string());
        } else {
            result = onlyKind == "clsf" ? kinecalc::ConvertClsfFile(kScheme, 1, onlyPath, log)
                                        : kinecalc::ConvertNcFile(kScheme, 0, onlyPath, log);
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        std::printf("%s: %d lines in %.3f s, peak resident memory %.1f MB\n", onlyKind.c_str(), result,
                    elapsed.count(), PeakMegabytes());
        return result < 0 ? 1 : 0;
    }

    const bool ownFolder = folder.empty();
    if (ownFolder) folder = fs::temp_directory_path() / ("kinecalc-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    if (jobs) {
        const fs::path clsfPoses = folder / "poses.cls";
        const fs::path ncPoses = folder / "poses.up";
        kinecalc::bench::WriteClsfPoseSample(clsfPoses.string(), lines);
        kinecalc::bench::WriteNcPoseSample(ncPoses.string(), lines);
        bool same = CompareJobs("CLSF", clsfPoses, runs) && CompareJobs("NC", ncPoses, runs);
        same = SameOnSmallChunks(folder, lines) && same;
        if (ownFolder) fs::remove_all(folder);
        return same ? 0 : 1;
    }
    const fs::path clsf = folder / "sample.cls";
    const fs::path nc = folder / "sample.up";
    kinecalc::bench::WriteClsfSample(clsf.string(), lines);
    kinecalc::bench::WriteNcSample(nc.string(), lines);

    const fs::path clsfLog = folder / "sample.cls.log";
    const fs::path clsfReference = folder / "sample.cls.reference.log";
    const fs::path ncLog = folder / "sample.up.log";
    const fs::path ncReference = folder / "sample.up.reference.log";
    bool same = Compare(
        "CLSF", clsf, clsfLog, clsfReference, runs, [&] { return kinecalc::ConvertClsfFile(kScheme, 1, clsf, clsfLog); },
        [&] {
            return ReferenceClsfRecode(kScheme, 1, clsf.string(), clsfReference.string(),
                                       FirstLine(clsfLog).substr(std::strlen("$$ Current date : ")));
        },
        true);
    same = Compare(
               "NC", nc, ncLog, ncReference, runs, [&] { return kinecalc::ConvertNcFile(kScheme, 0, nc, ncLog); },
               [&] { return ReferenceNcRecode(kScheme, 0, nc.string(), ncReference.string()); }, false) &&
           same;
    std::printf("peak resident memory of the whole run: %.1f MB\n", PeakMegabytes());
    if (ownFolder) fs::remove_all(folder);
    return same ? 0 : 1;
}
