/*
 * Reads the NC program and then the CLSF file into motion lists, with progress reported as one
 * byte count across both files. The first file that fails to read stops the work and is named in
 * `failed`. Once both are read, the lists are aligned and the alignment is turned into findings, a
 * summary and, on request, per-motion records. `result` is reset only after both reads succeed, so
 * a failed read leaves it as the caller passed it.
 */
#include "compare/compare_files.h"

#include <system_error>

#include "compare/alignment.h"
#include "compare/motion_reading.h"
#include "compare/reading_findings.h"

namespace kinecalc::compare {

int CompareFiles(const Machine& machine, const std::filesystem::path& ncPath, const std::filesystem::path& clsfPath,
                 const check::CheckOptions& readOptions, const CompareOptions& options, CompareResult& result,
                 const PairSink& sink, CompareFile* failed, RecodeDetails* details, const RecodeProgress& progress) {
    MotionList nc, clsf;
    ReadNotes ncNotes, clsfNotes;
    // One count over both files: the NC file's bytes, then the CLSF file's.
    std::error_code error;
    // If either size cannot be read, total becomes 0 and the CLSF offset 0, so progress still runs
    // but against an unknown total.
    const std::uint64_t ncSize = std::filesystem::file_size(ncPath, error);
    const std::uint64_t clsfSize = error ? 0 : std::filesystem::file_size(clsfPath, error);
    const std::uint64_t total = error ? 0 : ncSize + clsfSize;
    // Shifts a reader's own count by the bytes read before it: with a 1000-byte NC file and a
    // 500-byte CLSF file, the CLSF reader's 200 becomes progress(1200, 1500). With no callback it
    // yields an empty one.
    auto part = [&progress, total](std::uint64_t before) -> RecodeProgress {
        if (!progress) return {};
        return [&progress, total, before](std::uint64_t done, std::uint64_t) { return progress(before + done, total); };
    };
    int status = ReadNcMotions(machine, ncPath, readOptions, nc, details, &ncNotes, part(0));
    if (status != 0) {
        if (failed != nullptr) *failed = CompareFile::Nc;
        return status;
    }
    status = ReadClsfMotions(clsfPath, readOptions, clsf, details, &clsfNotes, part(error ? 0 : ncSize));
    if (status != 0) {
        if (failed != nullptr) *failed = CompareFile::Clsf;
        return status;
    }
    check::ChunkedStore<AlignStep> steps;
    const std::uint64_t bandBytes = Align(nc, clsf, steps);
    result = CompareResult{};
    result.machine = std::string(machine.Name());
    // The band's bytes come from Align, as the step store alone does not hold them.
    result.memoryBytes = nc.MemoryBytes() + clsf.MemoryBytes() + steps.MemoryBytes() + bandBytes;
    CollectFindings(nc, clsf, steps, options, sink, result.summary, result.findings,
                    options.keepMotions ? &result.motions : nullptr);
    // Reader findings are appended after the comparison's own findings.
    AddReadingFindings(ncNotes, clsfNotes, nc, clsf, steps, readOptions, result.findings);
    // Tips count as known when at least one matched pair had both tips, or when the machine has
    // geometry.
    result.hasTips = result.summary.distancePairs > 0 || machine.Geometry() != nullptr;
    if (failed != nullptr) *failed = CompareFile::None;
    return 0;
}

}  // namespace kinecalc::compare
