#include "check/solution_choice.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "check/whole_numbers.h"
#include "engine/tolerance.h"

namespace kinecalc::check {

namespace {

constexpr double kFullTurn = 360.0;
constexpr double kSameAngle = 1e-9;
// Within this of a pole (1 - cosine, about 1.4e-6 radians) a solver's angle
// of the free axis says nothing.
constexpr double kAtPole = 1e-12;
constexpr double kDegreesToRadians = 0.017453292519943295769;

double Dot(const Vector& a, const Vector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Whole turns of an angle stay more than kSameAngle apart while every axis's
// travel, and so every turn kept, lies well within this.
constexpr double kDistinctTurnsTravel = 1e14;

// Whole turns of value that lie within [min, max] (with the limit
// tolerance); when none does, the one turn nearest to the travel. A travel
// of more turns than are kept (a table of +-99999 degrees) keeps the turn
// nearest each angle the axis had at the motion before, so the angles
// follow the program instead of starting from the lowest turn.
// Inlined where it is called: a call costs a third of what it does.
[[gnu::always_inline]] inline int TurnsWithin(double value, const AxisFacts& axis, const Candidate* before,
                                              int beforeCount, int slot, double* out, bool& inside, bool& followed) {
    const double low = CeilOf((axis.min - Eps - value) / kFullTurn);
    const double high = FloorOf((axis.max + Eps - value) / kFullTurn);
    int count = 0;
    if (high - low < MaxTurnsPerAxis) {
        for (double k = low; k <= high; ++k) out[count++] = value + k * kFullTurn;
    } else {
        followed = true;
        for (int p = 0; p < beforeCount && count < MaxTurnsPerAxis; ++p) {
            const double k = std::clamp(std::round((before[p].pose[slot] - value) / kFullTurn), low, high);
            const double turned = value + k * kFullTurn;
            if (std::find(out, out + count, turned) == out + count) out[count++] = turned;
        }
    }
    inside = count > 0;
    if (inside) return count;
    const double below = value + high * kFullTurn;  // under min
    const double above = value + low * kFullTurn;   // over max
    out[0] = axis.min - below <= above - axis.max ? below : above;
    return 1;
}

// Every present axis a whole number of turns (or nothing) from the other pose.
bool WholeTurnsApart(const double* a, const double* b, int axes) {
    for (int n = 0; n < axes; ++n) {
        const double turns = (a[n] - b[n]) / kFullTurn;
        if (std::fabs(turns - std::round(turns)) > kSameAngle) return false;
    }
    return true;
}

}  // namespace

const AngleLimit& ReachedLimit() {
    static const AngleLimit limit(ReachedDegrees);
    return limit;
}

CandidateMaker::CandidateMaker(const CheckModel& model)
    : model_(model), reachedCosine_(std::cos(ReachedDegrees * kDegreesToRadians)) {
    distinctTurns_ = true;
    for (int n = 0; n < model_.presentCount; ++n) {
        const AxisFacts& axis = model_.axes[model_.presentSlots[n]];
        distinctTurns_ = distinctTurns_ && std::fabs(axis.min) < kDistinctTurnsTravel &&
                         std::fabs(axis.max) < kDistinctTurnsTravel;
    }
}

void CandidateMaker::Add(const Candidate& candidate, Lists& lists) const {
    Candidate* list = candidate.inLimits ? lists.current : lists.outside;
    int& count = candidate.inLimits ? lists.currentCount : lists.outsideCount;
    for (int c = 0; c < count; ++c) {
        bool same = true;
        for (int n = 0; n < model_.presentCount && same; ++n) {
            const int slot = model_.presentSlots[n];
            same = std::fabs(list[c].pose[slot] - candidate.pose[slot]) <= kSameAngle;
        }
        if (same) return;
    }
    if (count < CandidateCapacity) list[count++] = candidate;
}

bool CandidateMaker::Reaches(const Pose& pose, const Vector& wanted) const {
    const Vector v = model_.Forward(pose);
    return Dot(v, wanted) >= reachedCosine_ * std::sqrt(Dot(v, v));
}

// Near a pole a tool vector of a few hundredths of a degree (a CAM system's
// rounded k) is reached with the free axis kept about as well as with the
// angle a solver gives it: the kept angle is a candidate too, so the free
// axis does not turn for a tilt the machine hardly makes.
void CandidateMaker::AddKept(const Pose& solution, int freeSlot, const Vector& wanted, const Candidate* before,
                             int beforeCount, Lists& lists) const {
    for (int p = 0; p < beforeCount; ++p) {
        Pose pose = solution;
        pose[freeSlot] = before[p].pose[freeSlot];
        if (pose[freeSlot] == solution[freeSlot]) continue;
        if (Reaches(pose, wanted)) AddTurns(pose, freeSlot, true, -1, before, beforeCount, lists);
    }
}

// Every combination of the whole turns of each present axis; fixedSlot (the
// free axis at a pole) keeps its angle as it is. recipeBase: the first
// recipe of the solution's combinations, -1 for none. Returns whether an
// axis's turns followed the motion before's.
bool CandidateMaker::AddTurns(const Pose& solution, int fixedSlot, bool reaches, int recipeBase,
                              const Candidate* before, int beforeCount, Lists& lists) const {
    double turns[AxisSlots][MaxTurnsPerAxis];
    int counts[AxisSlots] = {1, 1, 1};
    bool inside[AxisSlots] = {true, true, true};
    bool followed = false;
    for (int slot = 0; slot < AxisSlots; ++slot) turns[slot][0] = solution[slot];
    for (int n = 0; n < model_.presentCount; ++n) {
        const int slot = model_.presentSlots[n];
        if (slot == fixedSlot) {
            inside[slot] = model_.InLimits(slot, solution[slot]);
            continue;
        }
        counts[slot] = TurnsWithin(solution[slot], model_.axes[slot], before, beforeCount, slot, turns[slot],
                                   inside[slot], followed);
    }
    const bool inLimits = reaches && inside[0] && inside[1] && inside[2];
    // A solution past the fourth has no recipe; the fourth's last combination
    // would be NoRecipe itself.
    const int withRecipe = recipeBase >= 0 && recipeBase < NoRecipe ? RecipeCombinations : 0;
    const auto recipeOf = [recipeBase, withRecipe](int combination) {
        return static_cast<std::uint8_t>(combination < withRecipe ? recipeBase + combination : NoRecipe);
    };
    // Into an empty list the combinations go as they are: any two differ by
    // whole turns of some axis, so none is the same angles as another.
    Candidate* list = inLimits ? lists.current : lists.outside;
    int& count = inLimits ? lists.currentCount : lists.outsideCount;
    int combination = 0;
    if (distinctTurns_ && count == 0) {
        for (int a = 0; a < counts[0]; ++a)
            for (int b = 0; b < counts[1]; ++b)
                for (int c = 0; c < counts[2] && count < CandidateCapacity; ++c)
                    list[count++] = {{turns[0][a], turns[1][b], turns[2][c]}, inLimits, reaches,
                                     recipeOf(combination++)};
        return followed;
    }
    for (int a = 0; a < counts[0]; ++a)
        for (int b = 0; b < counts[1]; ++b)
            for (int c = 0; c < counts[2]; ++c)
                Add({{turns[0][a], turns[1][b], turns[2][c]}, inLimits, reaches, recipeOf(combination++)}, lists);
    return followed;
}

Candidate CandidateMaker::MakeByRecipe(const Vector& vector, const InverseResult& inverse, bool firstReaches,
                                       std::uint8_t recipe) const {
    const int solution = recipe / RecipeCombinations;
    int combination = recipe % RecipeCombinations;
    const Pose& angles = inverse.solutions[solution].angles;
    const bool reaches = firstReaches || (solution > 0 && Reaches(angles, UnitVector(vector)));
    // The combination's turn of each axis, as AddTurns makes them for a
    // motion that needs nothing of the one before: the last axis's turns
    // change fastest.
    Pose pose = angles;
    bool inLimits = reaches;
    for (int n = model_.presentCount; n-- > 0;) {
        const int slot = model_.presentSlots[n];
        double turns[MaxTurnsPerAxis];
        bool inside = true, followed = false;
        const int count = TurnsWithin(angles[slot], model_.axes[slot], nullptr, 0, slot, turns, inside, followed);
        int turn = 0;
        if (count > 1) {
            turn = combination % count;
            combination /= count;
        }
        pose[slot] = turns[turn];
        inLimits = inLimits && inside;
    }
    return {pose, inLimits, reaches, recipe};
}

bool CandidateMaker::Make(const Vector& vector, const InverseResult& inverse, bool firstReaches,
                          const Candidate* before, int beforeCount, Lists& lists) const {
    lists.currentCount = 0;
    lists.outsideCount = 0;
    // Needed only near a pole or where the first solution misses.
    Vector wanted{};
    bool haveWanted = false;
    const auto wantedVector = [&]() -> const Vector& {
        if (!haveWanted) wanted = UnitVector(vector);
        haveWanted = true;
        return wanted;
    };

    // The machine names the free slot at a pole where it knows one; the
    // catalogue rows do so only for the calculator's C rule, so the pole
    // list (the machine's own directions) answers for the others.
    int freeSlot = inverse.freeSlot;
    int nearPole = -1;
    if (!model_.poles.empty()) {
        const Vector unit = UnitVector(inverse.solvedVector);
        for (std::size_t p = 0; p < model_.poles.size(); ++p) {
            const double cosine = Dot(unit, model_.poles[p].direction);
            if (freeSlot < 0 && 1.0 - cosine <= kAtPole) freeSlot = model_.poles[p].freeSlot;
            if (cosine >= reachedCosine_) nearPole = static_cast<int>(p);
        }
    }
    const int solutionCount = inverse.count;
    if (solutionCount == 0) {
        // A machine without axes stands still.
        if (before == nullptr) return true;
        Add({before[0].pose, true, true, NoRecipe}, lists);
        return true;
    }
    // Made ahead (no motion before), the candidates are of no use once they
    // turn out to need it: the rest of the work is not done.
    bool needed = freeSlot >= 0;
    if (needed && before == nullptr) return true;
    for (int s = 0; s < solutionCount; ++s) {
        const Pose& solution = inverse.solutions[s].angles;
        const bool reaches = firstReaches || (s > 0 && Reaches(solution, wantedVector()));
        if (freeSlot < 0) {
            needed = AddTurns(solution, -1, reaches, s * RecipeCombinations, before, beforeCount, lists) || needed;
            if (nearPole >= 0 && reaches) {
                needed = true;
                AddKept(solution, model_.poles[nearPole].freeSlot, wantedVector(), before, beforeCount, lists);
            }
            if (needed && before == nullptr) return true;
            continue;
        }
        for (int p = 0; p < beforeCount; ++p) {
            Pose pose = solution;
            pose[freeSlot] = before[p].pose[freeSlot];
            AddTurns(pose, freeSlot, reaches, -1, before, beforeCount, lists);
        }
    }
    return needed;
}

void CandidateMaker::MakeAhead(const Vector& vector, const InverseResult& inverse, bool firstReaches,
                               MadeCandidates& made) const {
    Lists lists;
    made.valid = !Make(vector, inverse, firstReaches, nullptr, 0, lists);
    if (!made.valid) return;
    made.unreachable = lists.currentCount == 0;
    const Candidate* from = made.unreachable ? lists.outside : lists.current;
    made.count = made.unreachable ? lists.outsideCount : lists.currentCount;
    for (int c = 0; c < made.count; ++c) made.candidates[c] = from[c];
    made.firstReached = firstReaches;
    made.solved = inverse.solvedVector;
}

CandidateGenerator::CandidateGenerator(const CheckModel& model, const Pose& start) : model_(model), maker_(model) {
    previous_[0] = {start, true, true, NoRecipe};
}

const Candidate* CandidateGenerator::Next(const Vector& vector, int& count, Vector& solved, const SolvedAhead* ahead) {
    if (IsDegenerate(vector)) {
        solved = model_.Forward(previous_[0].pose);
        unreachable_ = false;
        independent_ = false;
        count = previousCount_;
        return previous_;
    }
    // A solver may hand back angles that point elsewhere (a vector out of the
    // machine's reach is solved as a nearby one): those take part only as
    // the angles of an unreachable motion. Every solution points the same
    // way, unless the first misses, so the first alone is tried first; the
    // machine has measured how far off it points already. Away from a pole
    // the kept angles change nothing in the machine's answer.
    if (ahead != nullptr && ahead->inverse.freeSlot < 0) {
        if (ahead->made.valid) return Adopt(ahead->made, count, solved);
        return Generate(vector, ahead->inverse, ahead->inverse.reachable, count, solved);
    }
    const InverseResult inverse = model_.machine.InverseWithin(vector, previous_[0].pose, ReachedLimit());
    return Generate(vector, inverse, inverse.reachable, count, solved);
}

const Candidate* CandidateGenerator::Again(const Vector& vector, bool firstReached, int& count, Vector& solved,
                                           const SolvedAhead* ahead) {
    if (IsDegenerate(vector)) return Next(vector, count, solved);
    if (ahead != nullptr) {
        if (ahead->inverse.freeSlot >= 0) return Next(vector, count, solved);  // the kept angle goes in
        if (ahead->made.valid) return Adopt(ahead->made, count, solved);
        return Generate(vector, ahead->inverse, firstReached, count, solved);
    }
    const InverseResult inverse = model_.machine.Inverse(vector);
    if (inverse.freeSlot >= 0) return Next(vector, count, solved);
    return Generate(vector, inverse, firstReached, count, solved);
}

const Candidate* CandidateGenerator::Generate(const Vector& vector, const InverseResult& inverse, bool firstReaches,
                                              int& count, Vector& solved) {
    firstReached_ = firstReaches;
    solved = inverse.solvedVector;
    independent_ = !maker_.Make(vector, inverse, firstReaches, previous_, previousCount_, lists_);
    unreachable_ = lists_.currentCount == 0;
    if (unreachable_) {
        for (int c = 0; c < lists_.outsideCount; ++c) lists_.current[c] = lists_.outside[c];
        lists_.currentCount = lists_.outsideCount;
    }
    for (int c = 0; c < lists_.currentCount; ++c) previous_[c] = lists_.current[c];
    previousCount_ = lists_.currentCount;
    count = lists_.currentCount;
    return lists_.current;
}

// The candidates become the motion before's, as Generate leaves them, and
// are handed out from there.
const Candidate* CandidateGenerator::Adopt(const MadeCandidates& made, int& count, Vector& solved) {
    firstReached_ = made.firstReached;
    solved = made.solved;
    unreachable_ = made.unreachable;
    independent_ = true;
    for (int c = 0; c < made.count; ++c) previous_[c] = made.candidates[c];
    previousCount_ = count = made.count;
    return previous_;
}

SolutionChooser::SolutionChooser(const CheckModel& model, const CheckOptions& options)
    : model_(model), jumpDegrees_(options.jumpDegrees), generator_(model, options.start) {
    if (model.geometry != nullptr) placement_.emplace(*model.geometry, options);
    for (int n = 0; n < model_.presentCount; ++n) previous_[0][n] = options.start[model_.presentSlots[n]];
}

// Field by field, the counts before the travel. A move is a jump when any
// axis turns further than the threshold (a NaN threshold switches jumps off,
// as it does for the findings).
bool Cheaper(const PathCost& a, const PathCost& b) {
    if (a.outside != b.outside) return a.outside < b.outside;
    if (a.feedJumps != b.feedJumps) return a.feedJumps < b.feedJumps;
    if (a.jumps != b.jumps) return a.jumps < b.jumps;
    return a.travel < b.travel;
}

// The cheapest way into each candidate, for a machine of Axes present axes:
// the count known at compile time lets the axis loop unroll, and the poses
// come in packed by present axis so that the inner loop reads them in order.
template <int Axes>
void ChooseWaysIn(const double (*to)[AxisSlots], int count, const double (*from)[AxisSlots], int fromCount,
                  const PathCost* cost, const double* weights, double jumpDegrees, std::uint64_t jumpWeight,
                  std::uint64_t feedJumpWeight, PathCost* next, std::uint8_t* links) {
    for (int c = 0; c < count; ++c) {
        PathCost best;
        int bestFrom = 0;
        for (int p = 0; p < fromCount; ++p) {
            double travel = 0;
            bool jump = false;
            for (int n = 0; n < Axes; ++n) {
                const double move = std::fabs(to[c][n] - from[p][n]);
                travel += weights[n] * move;
                jump = jump | (move > jumpDegrees);
            }
            const PathCost& before = cost[p];
            const PathCost total = {before.outside, before.feedJumps + (jump ? feedJumpWeight : 0),
                                    before.jumps + (jump ? jumpWeight : 0), before.travel + travel};
            if (p == 0 || Cheaper(total, best)) {  // the earlier candidate wins a tie
                best = total;
                bestFrom = p;
            }
        }
        next[c] = best;
        links[c] = static_cast<std::uint8_t>(bestFrom);
    }
}

void SolutionChooser::Add(const Vector& vector, MotionType type, const Vec3* tip, const SolvedAhead* ahead) {
    int count = 0;
    Vector solved;
    const Candidate* candidates = generator_.Next(vector, count, solved, ahead);
    std::uint8_t links[CandidateCapacity + 1];
    // The move from the start pose into the first motion is where the
    // machine gets ready, never a jump of the program.
    const std::uint64_t jumpWeight = motions_ == 0 ? 0 : 1;
    const std::uint64_t feedJumpWeight = type == MotionType::Feed ? jumpWeight : 0;
    // Copied out of the model so that the inner loop keeps them in registers.
    const int axes = model_.presentCount;
    int slots[AxisSlots] = {};
    double weights[AxisSlots] = {};
    for (int n = 0; n < axes; ++n) {
        slots[n] = model_.presentSlots[n];
        weights[n] = model_.weight[slots[n]];
    }
    double to[CandidateCapacity][AxisSlots];
    for (int c = 0; c < count; ++c)
        for (int n = 0; n < axes; ++n) to[c][n] = candidates[c].pose[slots[n]];
    switch (axes) {
        case 1:
            ChooseWaysIn<1>(to, count, previous_, previousCount_, cost_, weights, jumpDegrees_, jumpWeight,
                            feedJumpWeight, nextCost_, links);
            break;
        case 2:
            ChooseWaysIn<2>(to, count, previous_, previousCount_, cost_, weights, jumpDegrees_, jumpWeight,
                            feedJumpWeight, nextCost_, links);
            break;
        default:
            ChooseWaysIn<3>(to, count, previous_, previousCount_, cost_, weights, jumpDegrees_, jumpWeight,
                            feedJumpWeight, nextCost_, links);
            break;
    }
    bool linearInside[CandidateCapacity];
    for (int c = 0; c < count; ++c) {
        // The same for every way in: counted once the best is known.
        cost_[c] = nextCost_[c];
        bool inside = candidates[c].inLimits;
        if (inside && tip != nullptr && placement_) {
            // Candidates whole turns apart stand the same: placed once.
            int same = -1;
            for (int e = 0; e < c && same < 0; ++e)
                if (candidates[e].inLimits && WholeTurnsApart(to[c], to[e], axes)) same = e;
            inside = same >= 0 ? linearInside[same]
                               : placement_->InTravel(placement_->Position(candidates[c].pose, {*tip, true}));
        }
        linearInside[c] = inside;
        cost_[c].outside += inside ? 0 : 1;
        for (int n = 0; n < axes; ++n) previous_[c][n] = to[c][n];
    }
    previousCount_ = count;
    // The motion's links, then their count: Choose reads them from the end.
    for (int c = 0; c < count; ++c) links[c] |= static_cast<std::uint8_t>(candidates[c].recipe << kRecipeShift);
    links[count] = static_cast<std::uint8_t>(count);
    links_.Append(links, static_cast<std::size_t>(count) + 1);
    chosen_.PushBack(static_cast<std::uint16_t>((generator_.LastFirstReached() ? kFirstReachedBit : 0) |
                                                (generator_.LastUnreachable() ? kUnreachableBit : 0) |
                                                (generator_.LastIndependent() ? kIndependentBit : 0)));
    ++motions_;
}

void SolutionChooser::Choose() {
    if (motions_ == 0) return;
    int best = 0;
    for (int c = 1; c < previousCount_; ++c) {
        if (Cheaper(cost_[c], cost_[best])) best = c;
    }
    // A motion is made by its recipe only where the motion after needs
    // nothing of its candidates either; the last has none after it.
    bool afterIndependent = true;
    std::uint64_t end = links_.Size();  // of the motion's links and their count
    for (std::uint64_t m = motions_; m-- > 0;) {
        const int count = links_[end - 1];
        end -= 1 + static_cast<std::uint64_t>(count);
        const std::uint8_t link = best < count ? links_[end + static_cast<std::uint64_t>(best)] : 0;
        const int recipe = link >> kRecipeShift;
        const bool independent = (chosen_[m] & kIndependentBit) != 0;
        const bool byRecipe = independent && afterIndependent && recipe != NoRecipe;
        chosen_[m] = static_cast<std::uint16_t>((chosen_[m] & (kUnreachableBit | kIndependentBit | kFirstReachedBit)) |
                                                (byRecipe ? kByRecipeBit : 0) | recipe << kRecipeShift | best);
        afterIndependent = independent;
        best = link & kIndexBits;
    }
    links_.Clear();
}

}  // namespace kinecalc::check
