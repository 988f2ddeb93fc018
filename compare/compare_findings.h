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
// The last four tell where a reader could not follow a file, as the check
// does: a comparison of what was not understood must not look clean.
enum class CompareKind { Deviation, Missing, Extra, Number, Frame, Unsupported, Empty };

// One of the two files compared; None for the comparison's own findings.
enum class CompareFile { None, Nc, Clsf };

struct CompareOptions {
    double angleTolerance = 0.01;     // degrees
    double positionTolerance = 0.01;  // mm
    bool keepMotions = false;         // CompareResult::motions, for a plot
};

// One NC motion as a plot of the comparison needs it: 16 bytes. NaN angle
// and distance for a motion with no CL partner; NaN distance alone where
// the NC tip is unknown.
struct MotionDeviation {
    float angle;              // degrees
    float distance;           // mm
    std::uint32_t line;       // NC line
    std::uint32_t clsfLine;   // 0 without a partner
};

struct CompareFinding {
    CompareKind kind = CompareKind::Deviation;
    Severity severity = Severity::Error;
    std::uint64_t line = 0, lastLine = 0;            // NC lines; 0 for missing and the CLSF file's reading
    std::uint64_t clsfLine = 0, clsfLastLine = 0;    // CL lines; 0 for extra and the NC file's reading
    std::uint64_t motion = 0, lastMotion = 0;        // 0-based NC motions (missing: the one it comes before)
    bool hasAngle = false;                           // deviation: the worst angle and distance of the run
    double angle = 0;                                // degrees
    bool hasDistance = false;                        // false when the NC tips are unknown
    double distance = 0;                             // mm
    // What the detail is made from (the words are made where it is shown,
    // messages/compare_texts.h): a missing or an extra run's motions and
    // whether an extra run cuts; for a reader's finding the file it is about
    // and the check's facts of it.
    std::uint64_t count = 0;
    bool feed = false;
    CompareFile file = CompareFile::None;
    check::FindingFacts reading;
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

// "deviation", "missing", "extra", then the check's "number", "frame",
// "unsupported", "empty"
const char* CompareKindName(CompareKind kind);

// Walks the alignment in order; findings in NC-file order (a missing run
// where it falls between the NC blocks). `perMotion`, when given, gets one
// record for each NC motion.
void CollectFindings(const MotionList& nc, const MotionList& clsf, const check::ChunkedStore<AlignStep>& reversedSteps,
                     const CompareOptions& options, const PairSink& sink, CompareSummary& summary,
                     std::vector<CompareFinding>& findings,
                     check::ChunkedStore<MotionDeviation>* perMotion = nullptr);

}  // namespace kinecalc::compare
