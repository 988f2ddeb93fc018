/*
 * Walks the alignment steps first to last by reading the reversed store from its end, keeping the
 * NC index i and the CL index j in step. For each matched pair it computes angle and tip distance,
 * then feeds the summary, the optional sink and the per-motion store. Collector receives every
 * step and merges consecutive steps into runs: deviations over tolerance, NC motions left alone
 * (extra) and CL motions left alone (missing). Each closed run gets its count and severity and is
 * tagged with the step where it opened, and Finish sorts by that tag.
 */
#include "compare/compare_findings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/unit_vector.h"

namespace kinecalc::compare {

namespace {

double PairAngle(const ComparedMotion& a, const ComparedMotion& b) {
    return AngleBetweenDegrees({a.direction[0], a.direction[1], a.direction[2]},
                               {b.direction[0], b.direction[1], b.direction[2]});
}

// Returns NaN when either tip is unknown; callers test isnan to keep such pairs out of the
// distance statistics and the position tolerance.
double PairDistance(const ComparedMotion& a, const ComparedMotion& b) {
    if (!a.HasTip() || !b.HasTip()) return std::numeric_limits<double>::quiet_NaN();
    return std::sqrt((a.tip[0] - b.tip[0]) * (a.tip[0] - b.tip[0]) + (a.tip[1] - b.tip[1]) * (a.tip[1] - b.tip[1]) +
                     (a.tip[2] - b.tip[2]) * (a.tip[2] - b.tip[2]));
}

// A run of findings of one kind being collected, and where in the walk it
// began (the findings are ordered by that).
struct Run {
    // Only an open run takes further steps; Open resets everything else when it opens the run
    // again.
    bool open = false;
    std::uint64_t order = 0;
    std::uint64_t count = 0;
    // Set once any motion of an extra run is not at rapid.
    bool feed = false;
    CompareFinding finding;
};

// Holds three runs. A pair closes missing and extra runs, and an extra step closes deviation and
// missing runs. A missing step closes only a deviation run, so an extra run stays open across
// missing steps.
class Collector {
public:
    Collector(const CompareOptions& options, std::vector<CompareFinding>& findings)
        : options_(options), findings_(findings) {}

    // A pair within both tolerances ends any deviation run. A NaN distance is judged by its angle
    // alone. With angleTolerance 0.01 and pair angles 0.02, 0.05, 0.03, one run forms with count 3
    // and angle 0.05.
    void Pair(std::uint64_t step, std::uint64_t motion, const ComparedMotion& nc, const ComparedMotion& clsf,
              double angle, double distance) {
        CloseGaps();
        const bool hasDistance = !std::isnan(distance);
        if (!(angle > options_.angleTolerance || (hasDistance && distance > options_.positionTolerance))) {
            Close(deviation_);
            return;
        }
        CompareFinding& f = Open(deviation_, step, CompareKind::Deviation);
        // The post-increment tests for the run's first step, which alone sets the start lines and
        // motion; later steps only move the last ones.
        if (deviation_.count++ == 0) {
            f.line = nc.line;
            f.clsfLine = clsf.line;
            f.motion = motion;
            f.hasAngle = true;
            f.hasDistance = hasDistance;
        }
        f.lastLine = nc.line;
        f.clsfLastLine = clsf.line;
        f.lastMotion = motion;
        f.angle = std::max(f.angle, angle);
        if (hasDistance) f.distance = std::max(f.distance, distance);
    }

    void Extra(std::uint64_t step, std::uint64_t motion, const ComparedMotion& nc, bool rapid) {
        Close(deviation_);
        Close(missing_);
        CompareFinding& f = Open(extra_, step, CompareKind::Extra);
        if (extra_.count++ == 0) {
            f.line = nc.line;
            f.motion = motion;
        }
        f.lastLine = nc.line;
        f.lastMotion = motion;
        // A run with any cutting motion is closed as a Warning; a run made only of rapids is
        // closed as a Note.
        if (!rapid) extra_.feed = true;
    }

    // nextMotion is the NC motion not yet walked, the one this CL motion falls before; it becomes
    // both motion and lastMotion of the run.
    void Missing(std::uint64_t step, std::uint64_t nextMotion, const ComparedMotion& clsf) {
        Close(deviation_);
        CompareFinding& f = Open(missing_, step, CompareKind::Missing);
        if (missing_.count++ == 0) {
            f.clsfLine = clsf.line;
            f.motion = f.lastMotion = nextMotion;
        }
        f.clsfLastLine = clsf.line;
    }

    // Runs reach ordered_ in the order they close, not the order they open. For example, an extra
    // run opened at step 5 can close after a missing run opened at step 7, so the sort restores
    // opening order.
    void Finish() {
        Close(deviation_);
        CloseGaps();
        std::stable_sort(ordered_.begin(), ordered_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        findings_.reserve(ordered_.size());
        for (auto& [order, finding] : ordered_) findings_.push_back(std::move(finding));
    }

private:
    // A matched pair ends the runs of motions left alone; a missing run
    // goes on across added NC blocks and back (a block replaced by another).
    void CloseGaps() {
        Close(extra_);
        Close(missing_);
    }

    // Reopening resets the whole Run, so the count, the feed flag and the worst values start again
    // from zero.
    CompareFinding& Open(Run& run, std::uint64_t step, CompareKind kind) {
        if (!run.open) {
            run = Run{};
            run.open = true;
            run.order = step;
            run.finding.kind = kind;
        }
        return run.finding;
    }

    void Close(Run& run) {
        if (!run.open) return;
        run.open = false;
        CompareFinding& f = run.finding;
        f.count = run.count;
        f.feed = run.feed;
        switch (f.kind) {
        case CompareKind::Deviation:
        case CompareKind::Missing: f.severity = Severity::Error; break;
        case CompareKind::Extra: f.severity = run.feed ? Severity::Warning : Severity::Note; break;
        default: break;  // the readers' findings are made elsewhere
        }
        ordered_.emplace_back(run.order, std::move(f));
    }

    const CompareOptions& options_;
    std::vector<CompareFinding>& findings_;
    Run deviation_, missing_, extra_;
    std::vector<std::pair<std::uint64_t, CompareFinding>> ordered_;
};

}  // namespace

// Reader kinds borrow the check's names; a value outside the enum yields an empty string.
const char* CompareKindName(CompareKind kind) {
    switch (kind) {
    case CompareKind::Deviation: return "deviation";
    case CompareKind::Missing: return "missing";
    case CompareKind::Extra: return "extra";
    case CompareKind::Number: return check::FindingKindName(check::FindingKind::Number);
    case CompareKind::Frame: return check::FindingKindName(check::FindingKind::Frame);
    case CompareKind::Unsupported: return check::FindingKindName(check::FindingKind::Unsupported);
    case CompareKind::Empty: return check::FindingKindName(check::FindingKind::Empty);
    }
    return "";
}

// The summary is reset, while findings are only appended to.
void CollectFindings(const MotionList& nc, const MotionList& clsf, const check::ChunkedStore<AlignStep>& reversedSteps,
                     const CompareOptions& options, const PairSink& sink, CompareSummary& summary,
                     std::vector<CompareFinding>& findings, check::ChunkedStore<MotionDeviation>* perMotion) {
    summary = CompareSummary{};
    summary.ncMotions = nc.Size();
    summary.clsfMotions = clsf.Size();
    Collector collector(options, findings);
    double angleSum = 0, distanceSum = 0;
    std::uint64_t i = 0, j = 0;
    const std::uint64_t steps = reversedSteps.Size();
    for (std::uint64_t n = 0; n < steps; ++n) {
        // The store holds the last step first, so step n of the walk sits at steps - 1 - n.
        const AlignStep step = reversedSteps[steps - 1 - n];
        if (step == AlignStep::Match) {
            const ComparedMotion& a = nc.motions[i];
            const ComparedMotion& b = clsf.motions[j];
            const double angle = PairAngle(a, b);
            const double distance = PairDistance(a, b);
            ++summary.matched;
            angleSum += angle;
            summary.maxAngle = std::max(summary.maxAngle, angle);
            if (!std::isnan(distance)) {
                ++summary.distancePairs;
                distanceSum += distance;
                summary.maxDistance = std::max(summary.maxDistance, distance);
            }
            if (sink) sink(a.line, b.line, angle, distance);
            if (perMotion != nullptr)
                perMotion->PushBack({static_cast<float>(angle), static_cast<float>(distance), a.line, b.line});
            collector.Pair(n, i, a, b, angle, distance);
            ++i;
            ++j;
        } else if (step == AlignStep::Extra) {
            // The rapid flags share the motion index, so nc.rapid[i] belongs to nc.motions[i].
            collector.Extra(n, i, nc.motions[i], nc.rapid[i] != 0);
            if (perMotion != nullptr) {
                constexpr float none = std::numeric_limits<float>::quiet_NaN();
                perMotion->PushBack({none, none, nc.motions[i].line, 0});
            }
            ++i;
        } else {
            collector.Missing(n, i, clsf.motions[j]);
            ++j;
        }
    }
    collector.Finish();
    // The means stay 0 when nothing counted, which avoids a division by zero.
    if (summary.matched > 0) summary.meanAngle = angleSum / static_cast<double>(summary.matched);
    if (summary.distancePairs > 0) summary.meanDistance = distanceSum / static_cast<double>(summary.distancePairs);
}

}  // namespace kinecalc::compare
