// The comparison of an NC program with its CLSF file against recoding the
// CLSF file, on the generated CLSF file of a million motions and an NC
// program posted from it here (TCP on, one block a motion, the angles of the
// machine's first solution): time (within five times the recoding) and
// memory per motion (at most 128 bytes).
//
//   kinecalc-compare-bench [--lines N] [--dir FOLDER] [--runs R]
//   kinecalc-compare-bench --compare-only NC_FILE CLSF_FILE   (resident memory of one comparison)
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
#include "compare/compare_files.h"
#include "program/clsf_reader.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRow = 2;     // Variaxis-630, an A/C table that reaches the sample
constexpr int kScheme = 0;  // the recoding, as in the recoder benchmark

double Seconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

// Scans /proc/self/status for the first line that starts with field and reads the number after it,
// in kilobytes; atol skips the spaces and stops at the unit. A field that is never found gives 0,
// so the figures are only meaningful on Linux.
long ResidentKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::char_traits<char>::length(field));
    }
    return 0;
}

// One block for each CL motion, X, Y, Z the CL point.
long PostSample(const fs::path& clsf, const fs::path& nc) {
    const kinecalc::Machine& machine = kinecalc::BuiltInMachine(kRow);
    std::ifstream in(clsf, std::ios::binary);
    std::FILE* out = std::fopen(nc.string().c_str(), "wb");
    if (out == nullptr) return -1;
    std::fputs("G90 G21 G43.4 H1\n", out);
    kinecalc::ClsfReader reader;
    std::string text;
    std::uint64_t line = 0;
    long motions = 0;
    // Each CL motion becomes one block: G0 for a rapid, G1 otherwise, with the first and third
    // angles of the machine's first inverse solution written as A and C.
    auto post = [&] {
        const kinecalc::ClsfMove& m = reader.Motion();
        const kinecalc::AxisAngles angles = machine.Inverse(m.vector).solutions[0].angles;
        std::fprintf(out, "%s X%.4f Y%.4f Z%.4f A%.5f C%.5f\n", m.type == kinecalc::MoveType::Rapid ? "G0" : "G1",
                     m.point[0], m.point[1], m.point[2], angles[0], angles[2]);
        ++motions;
    };
    // A motion is posted each time Read reports one complete; Finish then hands over a motion
    // still pending at the end of the file.
    while (std::getline(in, text)) {
        if (reader.Read(++line, text)) post();
    }
    if (reader.Finish()) post();
    std::fputs("M30\n", out);
    std::fclose(out);
    return motions;
}

// Both modes compare on the same built-in row the sample was posted for, so the angles in the NC
// program come from the machine that checks them; 0 means the comparison succeeded.
int RunCompare(const fs::path& nc, const fs::path& clsf, kinecalc::compare::CompareResult& result) {
    return kinecalc::compare::CompareFiles(kinecalc::BuiltInMachine(kRow), nc, clsf, {}, {}, result);
}

int Usage() {
    std::fputs("usage: kinecalc-compare-bench [--lines N] [--dir FOLDER] [--runs R]\n"
               "       kinecalc-compare-bench --compare-only NC_FILE CLSF_FILE\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    long lines = 1000000;
    int runs = 3;
    fs::path folder, onlyNc, onlyClsf;
    for (int n = 1; n < argc; ++n) {
        const std::string arg = argv[n];
        if (arg == "--lines" && n + 1 < argc) {
            lines = std::atol(argv[++n]);
        } else if (arg == "--runs" && n + 1 < argc) {
            runs = std::atoi(argv[++n]);
        } else if (arg == "--dir" && n + 1 < argc) {
            folder = argv[++n];
        } else if (arg == "--compare-only" && n + 2 < argc) {
            onlyNc = argv[++n];
            onlyClsf = argv[++n];
        } else {
            return Usage();
        }
    }
    // The resident memory is read before the comparison and the high-water mark after it, so their
    // difference is roughly the growth the comparison caused; both figures are divided by the NC
    // motions.
    if (!onlyNc.empty()) {
        const long before = ResidentKilobytes("VmRSS:");
        kinecalc::compare::CompareResult result;
        int status = 0;
        const double seconds = Seconds([&] { status = RunCompare(onlyNc, onlyClsf, result); });
        const long peak = ResidentKilobytes("VmHWM:");
        const double motions = static_cast<double>(result.summary.ncMotions);
        std::printf("compare: %.0f NC and %llu CL motions in %.3f s; resident memory %.1f MB before, %.1f MB at "
                    "the peak: %.1f bytes per motion (%.1f held by the comparison)\n",
                    motions, static_cast<unsigned long long>(result.summary.clsfMotions), seconds, before / 1024.0,
                    peak / 1024.0, (peak - before) * 1024.0 / motions,
                    static_cast<double>(result.memoryBytes) / motions);
        return status == 0 ? 0 : 1;
    }

    // Without --dir, a folder named after the process id is made under the temporary directory and
    // removed at the end; a folder given with --dir is kept.
    const bool ownFolder = folder.empty();
    if (ownFolder) folder = fs::temp_directory_path() / ("kinecalc-compare-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path clsf = folder / "sample.cls";
    const fs::path nc = folder / "sample.nc";
    const fs::path log = folder / "sample.log";
    kinecalc::bench::WriteClsfSample(clsf.string(), lines);
    const long posted = PostSample(clsf, nc);
    // The best times start huge, so the first run always sets them.
    double recodeBest = 1e300, compareBest = 1e300;
    kinecalc::compare::CompareResult result;
    for (int n = 0; n < runs; ++n) {
        // Each recoding starts with no old log and nothing waiting to be written back, so disk
        // write-back is not timed as recoding.
        fs::remove(log);
        sync();
        recodeBest = std::min(recodeBest, Seconds([&] { kinecalc::ConvertClsfFile(kScheme, 1, clsf, log); }));
        // The recoding and the comparison run in turns so that load on the machine slows both
        // alike; only the best time of each counts.
        compareBest = std::min(compareBest, Seconds([&] { RunCompare(nc, clsf, result); }));
    }
    // The printed counts come from the last comparison's result. Bytes per motion is 0 when no NC
    // motion was read.
    const double motions = static_cast<double>(result.summary.ncMotions);
    std::printf("%ld motions posted | recoding the CLSF file %.3f s | compare %.3f s (x%.2f of recoding) | "
                "%.1f bytes per motion held | %llu matched, %zu findings\n",
                posted, recodeBest, compareBest, compareBest / recodeBest,
                motions > 0 ? static_cast<double>(result.memoryBytes) / motions : 0.0,
                static_cast<unsigned long long>(result.summary.matched), result.findings.size());
    // The x factor is the best comparison time over the best recoding time. For example, 2.5 s
    // against 1.0 s prints x2.50.
    if (ownFolder) fs::remove_all(folder);
    return 0;
}
