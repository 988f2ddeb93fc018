/*
 * Tracks what a check finds along a program's motions, with one Add per motion in program order,
 * and names kinds, severities and classes for output. Limit, unreachable, degenerate and pole
 * findings are runs: a Run opens at the first motion that meets its condition, extends while the
 * condition holds, and closes into one finding when it stops or at Finish. A jump is one finding
 * for one motion. Finish closes the open runs, turns the jumps of a closing rapid return home into
 * notes, and sorts by line, then kind. The summary keeps each present axis's span and travel and a
 * count for each kind.
 */
#include "check/findings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/tolerance.h"

namespace kinecalc::check {

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295769;
constexpr double kFullTurn = 360.0;
// Two tool vectors this close point the same way (a CAM system's rounding
// at the sixth decimal turns a vector by less).
constexpr double kSameDirectionDegrees = 1e-3;

// Gives how far value lies outside the axis's travel, or 0 inside, and stores the limit it passed.
// For travel [-30, 110], 120 gives 10 with limit 110, and -40 gives 10 with limit -30. Inside the
// travel, limit is still set to max.
double Excess(const AxisFacts& axis, double value, double& limit) {
    if (value < axis.min) {
        limit = axis.min;
        return axis.min - value;
    }
    limit = axis.max;
    return value > axis.max ? value - axis.max : 0.0;
}

}  // namespace

const char* FindingKindName(FindingKind kind) {
    switch (kind) {
    case FindingKind::Limit: return "limit";
    case FindingKind::Jump: return "jump";
    case FindingKind::Pole: return "pole";
    case FindingKind::Unreachable: return "unreachable";
    case FindingKind::Degenerate: return "degenerate";
    case FindingKind::Number: return "number";
    case FindingKind::Frame: return "frame";
    case FindingKind::Unsupported: return "unsupported";
    case FindingKind::Empty: return "empty";
    case FindingKind::Travel: return "travel";
    case FindingKind::Speed: return "speed";
    }
    return "";
}

const char* SeverityName(Severity severity) {
    switch (severity) {
    case Severity::Note: return "note";
    case Severity::Warning: return "warning";
    case Severity::Error: return "error";
    }
    return "";
}

// Any type other than Rapid is named "feed".
const char* MotionTypeName(MotionType type) { return type == MotionType::Rapid ? "rapid" : "feed"; }

const char* JumpClassName(JumpClass jumpClass) {
    switch (jumpClass) {
    case JumpClass::Unwind: return "unwind";
    case JumpClass::Flip: return "flip";
    case JumpClass::Swing: return "swing";
    case JumpClass::None: break;
    }
    return "";
}

std::string DegreesText(double value, bool sign) {
    // Fixed notation with five decimals. buffer[0] is kept free so that a '+' can go before the
    // digits without moving them. 400 bytes hold the fixed text of any double, which has at most
    // about 309 digits before the point.
    char buffer[400];
    char* start = buffer + 1;
    const auto result = std::to_chars(start, buffer + sizeof buffer, value, std::chars_format::fixed, 5);
    if (!sign) return std::string(start, result.ptr);
    // A move that rounds to nothing is no move back: "+0.00000", never
    // "+-0.00000" or "-0.00000".
    if (*start == '-' && std::string_view(start + 1, result.ptr).find_first_not_of("0.") == std::string_view::npos)
        ++start;
    // A number that is not negative gets '+' in the spare byte, and a negative one keeps its '-'.
    if (*start != '-') *--start = '+';
    return std::string(start, result.ptr);
}

FindingTracker::FindingTracker(const CheckModel& model, const CheckOptions& options, bool limitRuns)
    : model_(model), options_(options), limitRuns_(limitRuns),
      poleCosine_(std::cos(options.poleDegrees * kDegreesToRadians)) {}

void FindingTracker::Add(std::uint64_t line, const Pose& pose, const Vector& vector, MotionType type,
                         bool reachable, double reachOff, bool degenerate) {
    // The motion index is the count of motions added so far, so the first Add is motion 0.
    const std::uint64_t motion = summary_.motions;
    type_ = type;
    // rapidTail_ ends one past the last feed motion, so the motions from it on are the program's
    // closing run of rapids.
    if (type != MotionType::Rapid) rapidTail_ = motion + 1;
    for (int n = 0; n < model_.presentCount; ++n) {
        const int slot = model_.presentSlots[n];
        AxisSummary& axis = summary_.axes[slot];
        // The first motion sets the span. Travel sums the absolute steps between consecutive
        // poses: 0, 90, 30 gives 90 + 60 = 150.
        if (motion == 0) {
            axis.min = axis.max = pose[slot];
        } else {
            axis.min = std::min(axis.min, pose[slot]);
            axis.max = std::max(axis.max, pose[slot]);
            axis.travel += std::fabs(pose[slot] - previous_[slot]);
        }
    }
    if (limitRuns_) TrackLimits(line, pose);
    TrackUnreachable(line, pose, reachable, reachOff);
    TrackDegenerate(line, degenerate);
    // The pole is found before the jump test, so that a jump of the free axis into or inside a
    // pole can be excused.
    const int pole = PoleAround(vector);
    if (havePrevious_) TrackJump(line, pose, vector, pole);
    TrackPole(line, pose, pole);
    // previous_ and previousVector_ change only after every tracker has compared against the
    // motion before.
    previous_ = pose;
    previousVector_ = vector;
    havePrevious_ = true;
    ++summary_.motions;
}

void FindingTracker::Extend(Run& run, std::uint64_t line) {
    const std::uint64_t motion = summary_.motions;
    // On opening, every field is reset, so a run never carries values from the run before. feed
    // then records whether any motion of the run was a feed.
    if (!run.open) {
        run = Run{};
        run.open = true;
        run.line = line;
        run.motion = motion;
        run.type = type_;
    }
    run.lastLine = line;
    run.lastMotion = motion;
    run.feed = run.feed || type_ == MotionType::Feed;
}

Finding FindingTracker::RunFinding(FindingKind kind, const Run& run) const {
    Finding finding;
    finding.kind = kind;
    finding.line = run.line;
    finding.lastLine = run.lastLine;
    finding.motion = run.motion;
    finding.lastMotion = run.lastMotion;
    finding.motionType = run.type;
    finding.severity = Severity::Error;
    // The run's motion count: motions 4 to 6 give 3. Every run starts as an error, and
    // ClosePoleRun overrides that.
    finding.facts.count = run.lastMotion - run.motion + 1;
    return finding;
}

void FindingTracker::TrackLimits(std::uint64_t line, const Pose& pose) {
    for (int n = 0; n < model_.presentCount; ++n) {
        const int slot = model_.presentSlots[n];
        Run& run = limit_[slot];
        // A motion back inside the travel closes the run, so a pose that leaves the travel twice
        // makes two findings.
        if (model_.InLimits(slot, pose[slot])) {
            if (run.open) CloseLimitRun(slot);
            continue;
        }
        double limit = 0;
        const double excess = Excess(model_.axes[slot], pose[slot], limit);
        const bool opening = !run.open;
        Extend(run, line);
        // Extend resets the run on opening, so axis is set after it.
        if (opening) run.axis = slot;
        // The run reports its worst motion: the largest excess, the value there and the limit it
        // passed.
        if (excess > run.excess) {
            run.excess = excess;
            run.value = pose[slot];
            run.limit = limit;
        }
    }
}

void FindingTracker::CloseLimitRun(int slot) {
    Run& run = limit_[slot];
    Finding finding = RunFinding(FindingKind::Limit, run);
    finding.axis = slot;
    finding.value = run.value;
    finding.hasLimit = true;
    finding.limit = run.limit;
    finding.facts.code = DetailCode::Limit;
    Push(std::move(finding));
    run.open = false;
}

void FindingTracker::TrackUnreachable(std::uint64_t line, const Pose& pose, bool reachable, double reachOff) {
    Run& run = unreachable_;
    if (reachable) {
        if (run.open) CloseUnreachableRun();
        return;
    }
    Extend(run, line);
    // The axis furthest outside its travel is the one to blame; a vector the
    // machine cannot point along at all is measured by how far off it stays.
    for (int n = 0; n < model_.presentCount; ++n) {
        const int slot = model_.presentSlots[n];
        double limit = 0;
        const double excess = Excess(model_.axes[slot], pose[slot], limit);
        // excess > 0 keeps axes inside their travel out, so only a pose outside the travel blames
        // an axis and sets hasLimit.
        if (excess > 0 && excess > run.excess) {
            run.excess = excess;
            run.axis = slot;
            run.value = pose[slot];
            run.limit = limit;
            run.hasLimit = true;
        }
    }
    // While no axis is blamed, value keeps the largest reachOff of the run. Once an axis is
    // blamed, value is that axis's pose.
    if (reachOff > 0 && run.axis < 0 && reachOff > run.value) run.value = reachOff;
}

void FindingTracker::CloseUnreachableRun() {
    Run& run = unreachable_;
    Finding finding = RunFinding(FindingKind::Unreachable, run);
    finding.axis = run.axis;
    finding.value = run.value;
    finding.hasLimit = run.hasLimit;
    finding.limit = run.limit;
    // A run that blamed an axis is NoSolution, and one that never did is OutOfReach.
    finding.facts.code = run.axis >= 0 ? DetailCode::NoSolution : DetailCode::OutOfReach;
    Push(std::move(finding));
    run.open = false;
}

void FindingTracker::TrackDegenerate(std::uint64_t line, bool degenerate) {
    if (degenerate)
        Extend(degenerate_, line);
    else if (degenerate_.open)
        CloseDegenerateRun();
}

void FindingTracker::CloseDegenerateRun() {
    Run& run = degenerate_;
    Finding finding = RunFinding(FindingKind::Degenerate, run);
    finding.facts.code = DetailCode::Degenerate;
    Push(std::move(finding));
    run.open = false;
}

int FindingTracker::PoleAround(const Vector& vector) const {
    for (std::size_t p = 0; p < model_.poles.size(); ++p) {
        const Vector& d = model_.poles[p].direction;
        // Returns the first pole in the model's order whose cone holds the vector, or -1 when
        // there is none; where cones overlap, the earlier pole wins.
        if (vector[0] * d[0] + vector[1] * d[1] + vector[2] * d[2] >= poleCosine_) return static_cast<int>(p);
    }
    return -1;
}

void FindingTracker::TrackJump(std::uint64_t line, const Pose& pose, const Vector& vector, int pole) {
    int axis = -1;
    double largest = 0;
    for (int n = 0; n < model_.presentCount; ++n) {
        const int slot = model_.presentSlots[n];
        const double move = std::fabs(pose[slot] - previous_[slot]);
        // The jump is led by the axis with the largest move. The test is strict, so a tie keeps
        // the earlier slot.
        if (move > largest) {
            largest = move;
            axis = slot;
        }
    }
    // A largest move at or below jumpDegrees is no jump.
    if (axis < 0 || !(largest > options_.jumpDegrees)) return;
    // An axis that comes back within the threshold of where it stood, a
    // whole number of turns away, unwinds: a 350-degree table turn between
    // poses 10 degrees apart is an unwind, not a swing.
    bool unwinds = false;
    double moves[AxisSlots] = {};
    for (int n = 0; n < model_.presentCount; ++n) {
        const int slot = model_.presentSlots[n];
        const double move = pose[slot] - previous_[slot];
        // With jumpDegrees 30, a move of 350 gives turns 1, and 350 - 360 = -10 is within 30, so
        // it unwinds. A move of 200 also gives turns 1, but 200 - 360 = -160, so it does not.
        const double turns = std::round(move / kFullTurn);
        unwinds = unwinds || (turns != 0 && std::fabs(move - turns * kFullTurn) <= options_.jumpDegrees);
        moves[slot] = move;
    }
    const double toolTurn = AngleBetweenDegrees(previousVector_, vector);
    // Unwind wins over the other classes. Otherwise a tool vector turning by less than
    // FlipToolTurnDegrees while an axis jumps is a flip, and anything else is a swing.
    const JumpClass jumpClass = unwinds                          ? JumpClass::Unwind
                                : toolTurn < FlipToolTurnDegrees ? JumpClass::Flip
                                                                 : JumpClass::Swing;
    // Into, inside and out of a pole passage the free axis may turn: the
    // passage's own finding tells how far. Another axis swinging there is
    // still a jump.
    const int passage = pole >= 0 ? pole : pole_.open ? pole_.pole : -1;
    // Only a swing led by the passage's free axis is reconsidered. The leader is sought again
    // among the other axes, and the jump stands, reported for that axis, only if one of them still
    // moves more than jumpDegrees.
    if (jumpClass == JumpClass::Swing && passage >= 0 && axis == model_.poles[passage].freeSlot) {
        const int freeSlot = axis;
        axis = -1;
        largest = 0;
        for (int n = 0; n < model_.presentCount; ++n) {
            const int slot = model_.presentSlots[n];
            const double move = std::fabs(pose[slot] - previous_[slot]);
            if (slot != freeSlot && move > largest) {
                largest = move;
                axis = slot;
            }
        }
        if (axis < 0 || !(largest > options_.jumpDegrees)) return;
    }
    Finding finding;
    finding.kind = FindingKind::Jump;
    finding.jumpClass = jumpClass;
    finding.line = finding.lastLine = line;
    finding.motion = finding.lastMotion = summary_.motions;
    finding.axis = axis;
    // value is the signed move of the leading axis.
    finding.value = pose[axis] - previous_[axis];
    // A jump in the cut marks the surface or breaks the tool; at a rapid it
    // costs time.
    finding.motionType = type_;
    finding.severity = type_ == MotionType::Feed ? Severity::Error : Severity::Warning;
    finding.facts.code = DetailCode::Jump;
    finding.facts.count = 1;
    // moves holds the signed move of every present slot, and 0 for absent slots.
    std::copy(std::begin(moves), std::end(moves), finding.facts.moves);
    finding.facts.toolTurn = toolTurn;
    Push(std::move(finding));
}

void FindingTracker::TrackPole(std::uint64_t line, const Pose& pose, int inside) {
    Run& run = pole_;
    // A run closes when the tool leaves the pole or enters another one. The free axis's angle at
    // this motion is the after value, so the turn includes the motion that leaves the cone.
    if (run.open && inside != run.pole) ClosePoleRun(pose[model_.poles[run.pole].freeSlot]);
    if (inside < 0) return;
    if (!run.open) {
        const int freeSlot = model_.poles[inside].freeSlot;
        Extend(run, line);
        run.pole = inside;
        run.axis = freeSlot;
        // The turn is counted from where the free axis stood before the tool
        // came into the cone: the motion before, or the start pose.
        run.before = havePrevious_ ? previous_[freeSlot] : options_.start[freeSlot];
    }
    // For an open run this moves the end forward; on opening it sets the same end a second time.
    Extend(run, line);
    // value is the free axis's angle at the latest motion inside the cone, which Finish uses as
    // the after value.
    run.value = pose[run.axis];
}

void FindingTracker::ClosePoleRun(double after) {
    Run& run = pole_;
    Finding finding = RunFinding(FindingKind::Pole, run);
    // The free axis turning while the tool cuts leaves a mark; during
    // positioning it only costs time.
    finding.severity = run.feed ? Severity::Warning : Severity::Note;
    finding.axis = run.axis;
    // The turn is signed: before 0 and after 180 give 180.
    finding.value = after - run.before;
    finding.facts.code = DetailCode::Pole;
    finding.facts.poleDirection = model_.poles[run.pole].direction;
    finding.facts.poleDegrees = options_.poleDegrees;
    Push(std::move(finding));
    run.open = false;
}

void FindingTracker::Push(Finding finding) {
    // counts is indexed by the kind's integer value.
    ++summary_.counts[static_cast<int>(finding.kind)];
    findings_.push_back(std::move(finding));
}

// Home is the start pose, or the tool pointing as it did there: for a
// program of tool vectors (a CLSF's GOHOME) the angles chosen keep the free
// axis at a pole, so they need not equal the start.
void FindingTracker::MarkReturnHome() {
    // There is nothing to mark when no motion was added or the program ends in a feed, because
    // rapidTail_ then equals the motion count.
    if (!havePrevious_ || rapidTail_ >= summary_.motions) return;
    bool atStart = true;
    for (int n = 0; n < model_.presentCount; ++n) {
        const int slot = model_.presentSlots[n];
        atStart = atStart && EqEps(previous_[slot], options_.start[slot]);
    }
    // Home is reached by pose, or by a tool direction within kSameDirectionDegrees of the start
    // pose's vector.
    if (!atStart && !(AngleBetweenDegrees(previousVector_, model_.Forward(options_.start)) <= kSameDirectionDegrees))
        return;
    for (Finding& finding : findings_) {
        // Only jumps from the first motion of the closing rapids on become notes, flagged as a
        // return home.
        if (finding.kind != FindingKind::Jump || finding.motion < rapidTail_) continue;
        finding.severity = Severity::Note;
        finding.facts.returnHome = true;
    }
}

void FindingTracker::Finish() {
    for (int slot = 0; slot < AxisSlots; ++slot) {
        if (limit_[slot].open) CloseLimitRun(slot);
    }
    if (unreachable_.open) CloseUnreachableRun();
    if (degenerate_.open) CloseDegenerateRun();
    // No motion left the pole, so the run closes with its last angle inside as the after value.
    if (pole_.open) ClosePoleRun(pole_.value);
    // MarkReturnHome runs after the runs close, so their findings are all pushed, and before the
    // sort.
    MarkReturnHome();
    // stable_sort keeps push order among findings of the same line and kind, and each run is
    // sorted by its first line.
    std::stable_sort(findings_.begin(), findings_.end(), [](const Finding& a, const Finding& b) {
        return a.line != b.line ? a.line < b.line : a.kind < b.kind;
    });
}

}  // namespace kinecalc::check
