/*
 * Computes, for a machine with geometry, the X, Y, Z readings of each motion and checks them
 * against the linear travel limits and every axis's top speed. LinearPlacement turns a pose and
 * programmed point into machine readings. LinearTracker takes the motions strictly in order
 * through Add, keeping the previous motion's pose, point and readings to derive each block's
 * moves, time and feed. It keeps one run per axis while that axis stays outside its travel or over
 * its speed. Runs close when the axis comes back, when a rapid ends the speed runs, or in Finish,
 * and each closed run becomes one Finding; MergeFindings then folds these into a result's sorted
 * list and counts.
 */
#include "check/linear_check.h"

#include <algorithm>
#include <cmath>

#include "check/motion_check.h"
#include "engine/tolerance.h"

namespace kinecalc::check {

namespace {

// Distances below this are no move: rounding in the programmed words.
constexpr double kNoMove = 1e-9;
// A speed this little over the limit is the limit, reached exactly.
constexpr double kSpeedSlack = 1e-9;


// Straight-line distance, used for the programmed path between consecutive points rather than
// between machine readings.
double Distance(const Vec3& a, const Vec3& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

}  // namespace

// The option's origin wins when given; otherwise the machine file's origin is program zero.
LinearPlacement::LinearPlacement(const MachineGeometry& geometry, const CheckOptions& options)
    : geometry_(geometry), toolLength_(options.toolLength), origin_(options.origin.value_or(geometry.origin)) {}

Vec3 LinearPlacement::Position(const Pose& pose, const ProgrammedMove& move) const {
    if (move.tip) return LinearPosition(geometry_, pose.data(), move.point, toolLength_, origin_);
    // Without tool-centre-point control the words are the axes' own
    // readings, counted from the program zero.
    return {origin_[0] + move.point[0], origin_[1] + move.point[1], origin_[2] + move.point[2]};
}

bool LinearPlacement::InTravel(const Vec3& position) const {
    for (int i = 0; i < 3; ++i) {
        const LinearAxisGeometry& axis = geometry_.linear[i];
        // An axis missing either limit counts as unbounded and never fails the check.
        if (axis.min && axis.max && !WithinTravel(position[i], *axis.min, *axis.max)) return false;
    }
    return true;
}

LinearTracker::LinearTracker(const CheckModel& model, const CheckOptions& options)
    : model_(model), placement_(*model.geometry, options) {
    const MachineGeometry& g = *model.geometry;
    // A missing max_speed becomes 0, which later means "no limit": such axes are left out of rapid
    // times and speed ratios.
    for (int i = 0; i < 3; ++i) maxSpeed_[i] = g.linear[i].maxSpeed.value_or(0);
    for (int n = 0; n < g.rotaryCount; ++n) maxSpeed_[LinearAxisBase + g.rotary[n].slot] = g.rotary[n].maxSpeed.value_or(0);
}

// maxSpeed_ and the moves are indexed X, Y, Z, then the rotary slots; a
// finding's axis is the other way round (slots first).
static int FindingAxis(int a) { return a < 3 ? LinearAxisBase + a : a - 3; }

void LinearTracker::Extend(Run& run, std::uint64_t line, MotionType type) {
    if (!run.open) {
        // Resetting to Run{} puts excess back to -1, so the run's first motion always becomes its
        // worst.
        run = Run{};
        run.open = true;
        run.line = line;
        run.motion = motions_;
        run.type = type;
    }
    run.lastLine = line;
    run.lastMotion = motions_;
}

void LinearTracker::TrackTravel(std::uint64_t line, const Vec3& position, MotionType type) {
    for (int i = 0; i < 3; ++i) {
        const AxisFacts& axis = model_.linear[i];
        if (!axis.limited) continue;
        Run& run = travel_[i];
        if (WithinTravel(position[i], axis.min, axis.max)) {
            if (run.open) CloseTravel(i);
            continue;
        }
        // The limit is the side that was passed. For example, with travel -10 to 500 and a reading
        // of -12.5, the limit is -10 and the excess 2.5. The strict > keeps the earliest motion
        // among equally far ones.
        const double limit = position[i] < axis.min ? axis.min : axis.max;
        Extend(run, line, type);
        if (std::fabs(position[i] - limit) > run.excess) {
            run.excess = std::fabs(position[i] - limit);
            run.value = position[i];
            run.limit = limit;
        }
    }
}

double LinearTracker::BlockMinutes(const ProgrammedMove& move, MotionType type, const double* moves,
                                   double pathLength, double turn) const {
    if (type == MotionType::Rapid) {
        // Every axis at its own top speed; the slowest one sets the time.
        double minutes = 0;
        for (int a = 0; a < kSpeedAxes; ++a)
            if (maxSpeed_[a] > 0) minutes = std::max(minutes, moves[a] / maxSpeed_[a]);
        return minutes;
    }
    // A zero, negative, NaN or infinite F leaves the block untimed (0), as does FeedKind::Unknown
    // below.
    if (!(move.feed > 0) || !std::isfinite(move.feed)) return 0;
    if (move.feedKind == FeedKind::InverseTime) return 1.0 / move.feed;
    // When the point does not move, the rotary turn (the root of the squared angle moves) is taken
    // over F, so a pure rotation is timed in degrees per minute.
    if (move.feedKind == FeedKind::PerMinute) return (pathLength > kNoMove ? pathLength : turn) / move.feed;
    return 0;
}

PlotTravel LinearTracker::Add(std::uint64_t line, const Pose& pose, const ProgrammedMove& move, MotionType type,
                              Vec3* exact) {
    const Vec3 position = placement_.Position(pose, move);
    if (exact != nullptr) *exact = position;
    for (int i = 0; i < 3; ++i) {
        AxisSummary& axis = summary_[i];
        // The first motion seeds min and max; travel sums each later motion's absolute change.
        if (!havePrevious_) {
            axis.min = axis.max = position[i];
        } else {
            axis.min = std::min(axis.min, position[i]);
            axis.max = std::max(axis.max, position[i]);
            axis.travel += std::fabs(position[i] - previousPosition_[i]);
        }
    }
    TrackTravel(line, position, type);
    PlotTravel plot = {{static_cast<float>(position[0]), static_cast<float>(position[1]), static_cast<float>(position[2])},
                       0, 0};
    double minutes = 0, pathLength = 0, turn = 0;
    double moves[kSpeedAxes] = {};
    // The first motion has no previous one, so it has no moves and no time and cannot start a
    // speed run.
    if (havePrevious_) {
        for (int i = 0; i < 3; ++i) moves[i] = std::fabs(position[i] - previousPosition_[i]);
        for (int n = 0; n < model_.presentCount; ++n) {
            const int slot = model_.presentSlots[n];
            const double d = pose[slot] - previousPose_[slot];
            moves[3 + slot] = std::fabs(d);
            turn += d * d;
        }
        turn = std::sqrt(turn);
        pathLength = Distance(move.point, previousPoint_);
        minutes = BlockMinutes(move, type, moves, pathLength, turn);
    }
    const bool timed = type == MotionType::Feed && minutes > 0;
    if (type == MotionType::Feed) {
        // The path feed: F itself per minute; in inverse time the distance
        // the block covers in its minutes.
        const bool degrees = havePrevious_ && !(pathLength > kNoMove);
        // For example, a 50 mm block at G93 F2 takes 0.5 min, giving a path feed of 100 mm/min.
        const double feed = move.feedKind == FeedKind::PerMinute ? move.feed
                            : timed                              ? (degrees ? turn : pathLength) / minutes
                                                                 : 0.0;
        // worst starts at 1, so the reachable feed never exceeds the programmed one. For example,
        // feed 1000 with X asked for 12000 mm/min against 10000 gives a ratio of 1.2 and a
        // reachable feed of 833.3.
        double worst = 1;
        double ratio[kSpeedAxes] = {};
        for (int a = 0; a < kSpeedAxes && timed; ++a) {
            if (maxSpeed_[a] > 0) ratio[a] = moves[a] / minutes / maxSpeed_[a];
            worst = std::max(worst, ratio[a]);
        }
        const double reachable = feed / worst;
        plot.feed = static_cast<float>(feed);
        plot.reachableFeed = static_cast<float>(reachable);
        for (int a = 0; a < kSpeedAxes; ++a) {
            Run& run = speed_[a];
            // Ratios within the slack over 1 count as within the limit; untimed motions leave
            // every ratio at 0 and so close their runs.
            if (!(ratio[a] > 1 + kSpeedSlack)) {
                if (run.open) CloseSpeed(a);
                continue;
            }
            Extend(run, line, type);
            if (ratio[a] > run.excess) {
                run.excess = ratio[a];
                run.value = moves[a] / minutes;
                run.limit = maxSpeed_[a];
                run.feed = feed;
                run.reachable = reachable;
                run.degreesFeed = degrees;
            }
        }
    } else {
        // Rapids are not checked for speed, and each one ends any open speed run.
        for (int a = 0; a < kSpeedAxes; ++a)
            if (speed_[a].open) CloseSpeed(a);
    }
    // Stored only after the checks, so the next motion's moves are measured from this one.
    previousPose_ = pose;
    previousPoint_ = move.point;
    previousPosition_ = position;
    havePrevious_ = true;
    ++motions_;
    return plot;
}

void LinearTracker::CloseTravel(int axis) {
    Run& run = travel_[axis];
    Finding finding;
    finding.kind = FindingKind::Travel;
    finding.line = run.line;
    finding.lastLine = run.lastLine;
    finding.motion = run.motion;
    finding.lastMotion = run.lastMotion;
    finding.motionType = run.type;
    finding.severity = Severity::Error;
    finding.axis = LinearAxisBase + axis;
    finding.value = run.value;
    finding.hasLimit = true;
    finding.limit = run.limit;
    finding.facts.code = DetailCode::Travel;
    // Motions counted inclusively, for example motions 4 to 6 give 3.
    finding.facts.count = run.lastMotion - run.motion + 1;
    findings_.push_back(std::move(finding));
    run.open = false;
}

void LinearTracker::CloseSpeed(int a) {
    Run& run = speed_[a];
    Finding finding;
    finding.kind = FindingKind::Speed;
    finding.line = run.line;
    finding.lastLine = run.lastLine;
    finding.motion = run.motion;
    finding.lastMotion = run.lastMotion;
    finding.motionType = run.type;
    // The controller slows down or stops with an alarm: time or surface.
    finding.severity = Severity::Warning;
    finding.axis = FindingAxis(a);
    finding.value = run.value;
    finding.hasLimit = true;
    finding.limit = run.limit;
    finding.facts.code = DetailCode::Speed;
    finding.facts.count = run.lastMotion - run.motion + 1;
    finding.facts.feed = run.feed;
    finding.facts.reachableFeed = run.reachable;
    finding.facts.degreesFeed = run.degreesFeed;
    findings_.push_back(std::move(finding));
    run.open = false;
}

// Travel findings come before speed findings and are not sorted by line; the findings are moved
// out, so Finish is meant to be called once.
std::vector<Finding> LinearTracker::Finish() {
    for (int i = 0; i < 3; ++i)
        if (travel_[i].open) CloseTravel(i);
    for (int a = 0; a < kSpeedAxes; ++a)
        if (speed_[a].open) CloseSpeed(a);
    return std::move(findings_);
}

void MergeFindings(std::vector<Finding> extra, std::vector<Finding>& findings, CheckSummary& summary) {
    if (extra.empty()) return;
    // Each extra finding is counted by kind here, since the tracker's own summary never saw it.
    for (const Finding& finding : extra) ++summary.counts[static_cast<int>(finding.kind)];
    findings.insert(findings.end(), std::make_move_iterator(extra.begin()), std::make_move_iterator(extra.end()));
    // The stable sort keeps, for equal line and kind, the existing findings ahead of the merged
    // ones.
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        return a.line != b.line ? a.line < b.line : a.kind < b.kind;
    });
}

}  // namespace kinecalc::check
