// An NC program compared with the CLSF file it was posted from: both read,
// lined up and judged (the one entry of the comparison for a command or a
// window).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "check/findings.h"
#include "compare/compare_findings.h"
#include "engine/machine.h"
#include "program/read_status.h"

namespace kinecalc::compare {

struct CompareResult {
    std::string machine;
    bool hasTips = false;  // the NC tips are known (TCP on, or the machine has geometry)
    CompareSummary summary;
    std::vector<CompareFinding> findings;
    check::ChunkedStore<MotionDeviation> motions;  // one for each NC motion, when CompareOptions::keepMotions
    std::uint64_t memoryBytes = 0;  // the motion lists and the alignment's band at their largest
};

// readOptions: the check's units, frame, TCP start, tool length and origin.
// Returns 0, RecodeReadError or RecodeOutOfMemory, failed then naming the
// file (details its line), or RecodeCancelled when `progress` asked to stop.
// `progress` counts the bytes of both files read (the alignment after them
// is not counted).
int CompareFiles(const Machine& machine, const std::filesystem::path& ncPath, const std::filesystem::path& clsfPath,
                 const check::CheckOptions& readOptions, const CompareOptions& options, CompareResult& result,
                 const PairSink& sink = {}, CompareFile* failed = nullptr, RecodeDetails* details = nullptr,
                 const RecodeProgress& progress = {});

}  // namespace kinecalc::compare
