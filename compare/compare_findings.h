// What the comparison reports: deviations of matched pairs over the
// tolerances, CL motions with no NC block, NC blocks with no CL motion
// (runs merged), and the summary of the matched pairs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "check/chunked_store.h"
#include "check/findings.h"
#include "compare/alignment.h"
#include "compare/compared_motions.h"

namespace kinecalc::compare {

using check::Severity;

// Kinds of their own: the check's counts by FindingKind stay the check's.
enum class CompareKind { Deviation, Missing, Extra };

struct CompareOptions {
    double angleTolerance = 0.01;     // degrees
    double positionTolerance = 0.01;  // mm
};

struct CompareFinding {
    CompareKind kind = CompareKind::Deviation;
    Severity severity = Severity::Error;
    std::uint64_t line = 0, lastLine = 0;            // NC lines; 0 for missing
    std::uint64_t clsfLine = 0, clsfLastLine = 0;    // CL lines; 0 for extra
    std::uint64_t motion = 0, lastMotion = 0;        // 0-based NC motions (missing: the one it comes before)
    bool hasAngle = false;                           // deviation: the worst angle and distance of the run
    double angle = 0;                                // degrees
    bool hasDistance = false;                        // false when the NC tips are unknown
    double distance = 0;                             // mm
    std::string detail;
};

struct CompareSummary {
    std::uint64_t ncMotions = 0;
    std::uint64_t clsfMotions = 0;
    std::uint64_t matched = 0;
    double maxAngle = 0, meanAngle = 0;
    std::uint64_t distancePairs = 0;  // matched pairs whose both tips are known
    double maxDistance = 0, meanDistance = 0;
};

// One matched pair: NC line, CL line, angle (degrees), distance (mm, NaN
// when the NC tip is unknown).
using PairSink = std::function<void(std::uint64_t ncLine, std::uint64_t clsfLine, double angle, double distance)>;

// "deviation", "missing", "extra"
const char* CompareKindName(CompareKind kind);
// "отклонение", "нет кадра", "лишний кадр"
const char* CompareKindTitle(CompareKind kind);

// Walks the alignment in order; findings in NC-file order (a missing run
// where it falls between the NC blocks).
void CollectFindings(const MotionList& nc, const MotionList& clsf, const check::ChunkedStore<AlignStep>& reversedSteps,
                     const CompareOptions& options, const PairSink& sink, CompareSummary& summary,
                     std::vector<CompareFinding>& findings);

}  // namespace kinecalc::compare
