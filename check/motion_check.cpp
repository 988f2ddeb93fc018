#include "check/motion_check.h"

#include <algorithm>
#include <cmath>

#include "check/check_pipeline.h"

namespace kinecalc::check {

namespace {

void SetMachine(CheckResult& result, const CheckModel& model, ProgramKind kind) {
    result.kind = kind;
    result.machine = std::string(model.machine.Name());
    result.axes = model.axes;
    result.hasGeometry = model.geometry != nullptr;
    result.linear = model.linear;
}

PlotMotion MakePlotMotion(std::uint64_t line, const Pose& pose, float tilt) {
    return {line, {static_cast<float>(pose[0]), static_cast<float>(pose[1]), static_cast<float>(pose[2])}, tilt};
}

PlotMotion MakePlotMotion(std::uint64_t line, const Pose& pose, const Vector& vector) {
    return MakePlotMotion(line, pose, TiltDegrees(vector));
}

// Each axis held at the end of its travel it would pass.
Pose NearestInTravel(const CheckModel& model, Pose pose) {
    for (int n = 0; n < model.presentCount; ++n) {
        const int slot = model.presentSlots[n];
        const AxisFacts& axis = model.axes[slot];
        if (!model.InLimits(slot, pose[slot])) pose[slot] = std::clamp(pose[slot], axis.min, axis.max);
    }
    return pose;
}

// The chosen candidate of a motion, where it points the tool and whether
// the motion is reachable, as the walk shows them: the same on any thread.
void ShowChosen(const CheckModel& model, const Vector& vector, const Candidate& chosen, const Vector& reached,
                bool reachable, WalkedMotion& walked) {
    walked.pose = chosen.pose;
    walked.reached = reached;
    walked.reachable = reachable;
    walked.missed = chosen.reaches ? 0.0 : MissedDegrees(vector, reached);
    // The findings tell how far outside the travel an unreachable motion
    // would go; the plot and the angles show where the machine can stand.
    walked.shown = reachable ? chosen.pose : NearestInTravel(model, chosen.pose);
    walked.shownVector = reachable ? reached : model.Forward(walked.shown);
    walked.tilt = TiltDegrees(walked.shownVector);
}

// Memory is measured where the stores take or free a block: every block
// boundary of the smallest block (the plot's stores and the kept motions
// share the default size).
constexpr std::uint64_t kMeasureEvery = 65536;

// Motions whose machine answers one thread finds at a time in the second walk.
constexpr std::uint64_t kWalkRange = 512;

}  // namespace

float TiltDegrees(const Vector& v) {
    return static_cast<float>(std::atan2(std::sqrt(v[0] * v[0] + v[1] * v[1]), v[2]) * 57.295779513082320876798);
}

double MissedDegrees(const Vector& wanted, const Vector& solved) {
    const double off = AngleBetweenDegrees(UnitVector(wanted), UnitVector(solved));
    return off > ReachedDegrees ? off : 0.0;
}

PoseCheck::PoseCheck(const CheckModel& model, const CheckOptions& options, MotionSink sink)
    : model_(model), sink_(std::move(sink)), tracker_(model, options, true) {
    SetMachine(result_, model, ProgramKind::Nc);
    if (model.geometry != nullptr) linear_.emplace(model, options);
}

void PoseCheck::Add(std::uint64_t line, const Pose& pose, MotionType type, const ProgrammedMove& move) {
    Add(line, pose, model_.Forward(pose), type, move);
}

void PoseCheck::Add(std::uint64_t line, const Pose& pose, const Vector& vector, MotionType type,
                    const ProgrammedMove& move) {
    tracker_.Add(line, pose, vector, type);
    result_.plot.PushBack(MakePlotMotion(line, pose, vector));
    Vec3 position;
    if (linear_) result_.travel.PushBack(linear_->Add(line, pose, move, type, &position));
    if (sink_) sink_(line, pose, vector, linear_ ? &position : nullptr);
}

CheckResult PoseCheck::Finish() {
    tracker_.Finish();
    result_.summary = tracker_.Summary();
    result_.findings = tracker_.Findings();
    if (linear_) {
        for (int i = 0; i < 3; ++i) result_.summary.linear[i] = linear_->Summary(i);
        MergeFindings(linear_->Finish(), result_.findings, result_.summary);
    }
    result_.peakBytes = result_.plot.MemoryBytes() + result_.travel.MemoryBytes();
    return std::move(result_);
}

VectorCheck::VectorCheck(const CheckModel& model, const CheckOptions& options, MotionSink sink)
    : model_(model), options_(options), sink_(std::move(sink)), chooser_(model, options) {}

void VectorCheck::Add(std::uint64_t line, const Vector& vector, MotionType type, const Vec3& point, double feed,
                      const SolvedAhead* ahead) {
    kept_.PushBack({(line & ~kRapidBit) | (type == MotionType::Rapid ? kRapidBit : 0), vector});
    if (model_.geometry == nullptr) {
        chooser_.Add(vector, type, nullptr, ahead);
        return;
    }
    places_.PushBack({point, feed});
    chooser_.Add(vector, type, &point, ahead);
}

CheckResult VectorCheck::Finish() {
    CheckResult result;
    SetMachine(result, model_, ProgramKind::Clsf);
    const auto keptBytes = [this] { return kept_.MemoryBytes() + places_.MemoryBytes(); };
    std::uint64_t peakBytes = keptBytes() + chooser_.MemoryBytes();
    chooser_.Choose();
    std::optional<LinearTracker> linear;
    if (model_.geometry != nullptr) linear.emplace(model_, options_);

    // The second walk meets every motion's candidates again in the same
    // order, so the chosen index names the same exact angles.
    FindingTracker tracker(model_, options_, false);
    CandidateGenerator generator(model_, options_.start);
    const auto walk = [&](std::uint64_t m, const SolvedAhead* ahead) {
        const Kept& motion = kept_[m];
        const std::uint64_t line = motion.lineAndType & ~kRapidBit;
        const MotionType type = (motion.lineAndType & kRapidBit) != 0 ? MotionType::Rapid : MotionType::Feed;
        // A motion made by its recipe leaves the generator as it was: the
        // motion after needs nothing of it.
        WalkedMotion here;
        if (ahead == nullptr || !ahead->byRecipe) {
            int count = 0;
            Vector solved;
            const Candidate* candidates =
                generator.Again(motion.vector, chooser_.FirstReached(m), count, solved, ahead);
            const Candidate& chosen = candidates[chooser_.Chosen(m)];
            const Vector reached =
                ahead != nullptr && ahead->made.valid ? ahead->reached : model_.Forward(chosen.pose);
            ShowChosen(model_, motion.vector, chosen, reached, !generator.LastUnreachable(), here);
        }
        const WalkedMotion& walked = ahead != nullptr && ahead->byRecipe ? ahead->walked : here;
        tracker.Add(line, walked.pose, walked.reached, type, walked.reachable, walked.missed,
                    IsDegenerate(motion.vector));
        const Pose& shown = walked.shown;
        const Vector& shownVector = walked.shownVector;
        result.plot.PushBack(MakePlotMotion(line, shown, walked.tilt));
        Vec3 position;
        if (linear) {
            const KeptPlace& place = places_[m];
            const ProgrammedMove move = {place.point, true, FeedKind::PerMinute, place.feed};
            result.travel.PushBack(linear->Add(line, shown, move, type, &position));
        }
        if (sink_) sink_(line, shown, shownVector, linear ? &position : nullptr);
        // What the walk has passed is read no more: its blocks go as the
        // plot's grow, so that the two are never held whole at once.
        kept_.ReleaseBefore(m);
        places_.ReleaseBefore(m);
        if (m % kMeasureEvery == 0)
            peakBytes = std::max(peakBytes, keptBytes() + chooser_.MemoryBytes() + result.plot.MemoryBytes() +
                                                result.travel.MemoryBytes());
    };
    const int threads = CheckThreads(options_);
    if (threads == 1) {
        for (std::uint64_t m = 0; m < kept_.Size(); ++m) walk(m, nullptr);
    } else {
#ifdef KINECALC_HAVE_TBB
        // The machine's answers for the kept vectors, and the candidates
        // wherever they need nothing of the motion before, on every thread;
        // the walk itself in order. A motion made by its recipe is walked
        // there whole, and the walk only records it.
        const CandidateMaker maker(model_);
        const auto solve = [&](std::uint64_t first, std::uint64_t end, std::vector<SolvedAhead>& ahead) {
            if (ahead.size() < end - first) ahead.resize(end - first);
            for (std::uint64_t m = first; m < end; ++m) {
                const Vector& vector = kept_[m].vector;
                if (IsDegenerate(vector)) continue;
                SolvedAhead& solved = ahead[m - first];
                solved.byRecipe = chooser_.ByRecipe(m);
                if (solved.byRecipe) {
                    const Candidate chosen = maker.MakeByRecipe(vector, model_.machine.Inverse(vector),
                                                                chooser_.FirstReached(m), chooser_.Recipe(m));
                    ShowChosen(model_, vector, chosen, model_.Forward(chosen.pose), !chooser_.Unreachable(m),
                               solved.walked);
                    continue;
                }
                CopySolved(model_.machine.Inverse(vector), solved.inverse);
                maker.MakeAhead(vector, solved.inverse, chooser_.FirstReached(m), solved.made);
                if (solved.made.valid)
                    solved.reached = model_.Forward(solved.made.candidates[chooser_.Chosen(m)].pose);
            }
        };
        const auto take = [&](std::uint64_t first, std::uint64_t end, std::vector<SolvedAhead>& ahead) {
            for (std::uint64_t m = first; m < end; ++m)
                walk(m, IsDegenerate(kept_[m].vector) ? nullptr : &ahead[m - first]);
        };
        RunRangesInOrder(kept_.Size(), kWalkRange, threads, solve, take);
#endif
    }
    tracker.Finish();
    result.summary = tracker.Summary();
    result.findings = tracker.Findings();
    if (linear) {
        for (int i = 0; i < 3; ++i) result.summary.linear[i] = linear->Summary(i);
        MergeFindings(linear->Finish(), result.findings, result.summary);
    }
    result.peakBytes = std::max(peakBytes, keptBytes() + chooser_.MemoryBytes() + result.plot.MemoryBytes() +
                                               result.travel.MemoryBytes());
    kept_.Clear();
    places_.Clear();
    return result;
}

}  // namespace kinecalc::check
