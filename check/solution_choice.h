// The angles of a program whose tool vectors are given, chosen over the whole
// program at once. The candidates of a motion are every solution of the
// machine and each of them turned by whole turns that stay within the
// travel; where any candidate is within the limits, only those take part.
// One forward pass (Viterbi) keeps, for every candidate, the cheapest way to
// reach it from the start pose and which candidate of the motion before it
// came from. A way costs, compared in this order: its motions outside the
// limits (for a machine with geometry, the linear axes' limits too), its
// jumps during feed motions, its jumps at all, and the travel of each axis
// times its weight. So a jump the travel forces is made at a rapid
// where the program has one, and one the start pose can avoid is avoided.
// Walking the back links from the cheapest last candidate gives the choice.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>

#include "check/check_model.h"
#include "check/chunked_store.h"
#include "check/findings.h"
#include "check/linear_check.h"

namespace kinecalc::check {

// Candidates kept per motion; enough for four solutions of a head whose turn
// axis travels three turns. Further ones (machines with wider travels) are
// dropped, those within the limits first kept.
inline constexpr int CandidateCapacity = 16;
// Whole turns kept of each axis's angle.
inline constexpr int MaxTurnsPerAxis = 8;

// A pose reaches a tool vector when it points the tool within this angle of
// it. CAM output carries vectors whose length is off by up to 1e-6, which
// the machines solve as they stand; near the pole that alone tilts the
// answer by up to sqrt(2e-6) radians (0.08 degrees). A vector the machine
// cannot point along at all misses by far more.
inline constexpr double ReachedDegrees = 0.1;
// The same limit as the machines compare a deviation with.
const AngleLimit& ReachedLimit();

// How a candidate of a motion that needs nothing of the motion before was
// made: the machine's solution and the combination of whole turns, so that
// the second walk can make the chosen candidate alone. Four bits, to ride in
// a back link's spare bits; NoRecipe where it does not fit.
inline constexpr int RecipeCombinations = 4;
inline constexpr std::uint8_t NoRecipe = 15;

struct Candidate {
    Pose pose;
    bool inLimits;  // reaches the vector with every axis within its travel
    bool reaches;   // points the tool along the vector
    std::uint8_t recipe;  // NoRecipe for a candidate of a motion that needs the one before
};

// A motion's candidates made on another thread ahead of the serial walk,
// where they depend on nothing before the motion (CandidateMaker::MakeAhead).
struct MadeCandidates {
    bool valid = false;  // false: the walk makes them in order
    bool unreachable = false;
    bool firstReached = true;
    int count = 0;
    Vector solved{};
    Candidate candidates[CandidateCapacity];
};

// A motion as the second walk shows it: the chosen candidate's angles and
// where they point the tool, how far that misses the vector, and the pose
// the plot and the angles show (for an unreachable motion the nearest one
// within the travel) with its vector and tilt.
struct WalkedMotion {
    Pose pose;
    Vector reached;
    bool reachable;
    double missed;  // degrees
    Pose shown;
    Vector shownVector;
    float tilt;  // degrees of shownVector from +k
};

// What a motion's parallel stage leaves for the serial walk: the machine's
// answer, and the candidates where they could be made there; in the second
// walk, where they were, also where the chosen one points the tool. A motion
// the second walk takes by its recipe is walked there whole.
struct SolvedAhead {
    InverseResult inverse;
    MadeCandidates made;
    Vector reached{};
    bool byRecipe = false;
    WalkedMotion walked{};
};

// Makes one motion's candidates from the machine's answer and the candidates
// of the motion before. It holds nothing that changes, so any thread may use
// one, and the same inputs always make the same candidates.
class CandidateMaker {
public:
    explicit CandidateMaker(const CheckModel& model);

    // The candidates, those within the limits and the others apart.
    struct Lists {
        Candidate current[CandidateCapacity];
        int currentCount = 0;
        Candidate outside[CandidateCapacity];
        int outsideCount = 0;
    };

    // Fills lists from the motion before's candidates (before, beforeCount).
    // Returns whether they were needed: at a pole (the kept angle), near one
    // (the kept angle as a candidate), for a machine without solution, or
    // where an axis travels more turns than are kept (the turn nearest the
    // one before). With before null nothing of it is read; the lists are
    // then of no use when this returns true.
    bool Make(const Vector& vector, const InverseResult& inverse, bool firstReaches, const Candidate* before,
              int beforeCount, Lists& lists) const;

    // The candidates of a motion that needs nothing of the motion before,
    // made as CandidateGenerator makes them; made.valid false where it would.
    void MakeAhead(const Vector& vector, const InverseResult& inverse, bool firstReaches, MadeCandidates& made) const;

    // The one candidate of such a motion that its recipe names, the same as
    // Make makes it.
    Candidate MakeByRecipe(const Vector& vector, const InverseResult& inverse, bool firstReaches,
                           std::uint8_t recipe) const;

private:
    bool Reaches(const Pose& pose, const Vector& wanted) const;
    bool AddTurns(const Pose& solution, int fixedSlot, bool reaches, int recipeBase, const Candidate* before,
                  int beforeCount, Lists& lists) const;
    void AddKept(const Pose& solution, int freeSlot, const Vector& wanted, const Candidate* before, int beforeCount,
                 Lists& lists) const;
    void Add(const Candidate& candidate, Lists& lists) const;

    const CheckModel& model_;
    double reachedCosine_;
    bool distinctTurns_;  // every travel small enough that whole turns never coincide
};

// The candidates of each motion in turn. At a pole the free axis may stand
// anywhere: its candidates keep the angle each candidate of the motion
// before had, instead of the arbitrary one a solver gives there. The same
// sequence of vectors always gives the same candidates, so a second walk
// over the motions finds each chosen candidate again by its index.
class CandidateGenerator {
public:
    CandidateGenerator(const CheckModel& model, const Pose& start);

    // Candidates of the next motion; valid until the next call. A degenerate
    // vector (no direction) gives the candidates of the motion before as
    // they were: the machine stays where it stood.
    // ahead: the machine's InverseWithin of the vector, solved beforehand on
    // another thread with any kept angles; taken as it is unless the vector
    // is at a pole, where only the motion before knows the angle to keep.
    // Its candidates, where made there, are taken as they are.
    const Candidate* Next(const Vector& vector, int& count, Vector& solved, const SolvedAhead* ahead = nullptr);

    // The same for a motion met before, told whether the machine's first
    // solution reached the vector then (LastFirstReached): unless the vector
    // is at a pole, the machine's plain solver gives the same solutions, and
    // the forward calculation that measured how far off they point is spared.
    // ahead: the machine's Inverse of the vector, solved beforehand, and the
    // candidates made from it with firstReached where they could be.
    const Candidate* Again(const Vector& vector, bool firstReached, int& count, Vector& solved,
                           const SolvedAhead* ahead = nullptr);

    // True when the last motion had no candidate within the limits.
    bool LastUnreachable() const { return unreachable_; }
    // True when the machine's first solution of the last motion reached its vector.
    bool LastFirstReached() const { return firstReached_; }
    // True when the last motion's candidates needed nothing of the motion before.
    bool LastIndependent() const { return independent_; }

private:
    const Candidate* Generate(const Vector& vector, const InverseResult& inverse, bool firstReaches, int& count,
                              Vector& solved);
    const Candidate* Adopt(const MadeCandidates& made, int& count, Vector& solved);

    const CheckModel& model_;
    CandidateMaker maker_;
    Candidate previous_[CandidateCapacity];
    int previousCount_ = 1;
    CandidateMaker::Lists lists_;
    bool unreachable_ = false;
    bool firstReached_ = true;
    bool independent_ = false;
};

// What a way through the candidates costs; less is better, field by field.
struct PathCost {
    std::uint64_t outside = 0;    // motions outside the limits
    std::uint64_t feedJumps = 0;  // jumps into a motion at feed
    std::uint64_t jumps = 0;      // jumps at all
    double travel = 0;            // weighted rotary travel, degrees

    friend auto operator<=>(const PathCost&, const PathCost&) = default;
};

// a < b, the same order as the comparison operators, in fewer steps.
bool Cheaper(const PathCost& a, const PathCost& b);

class SolutionChooser {
public:
    // The start pose and the jump threshold come from the options.
    SolutionChooser(const CheckModel& model, const CheckOptions& options);

    // Forward pass: one motion's tool vector after the other, and whether
    // the machine moves there at rapid or at feed. With the motion's tool
    // tip (a machine with geometry), a candidate that puts a linear axis
    // outside its travel counts as outside the limits.
    // ahead as for CandidateGenerator::Next.
    void Add(const Vector& vector, MotionType type = MotionType::Feed, const Vec3* tip = nullptr,
             const SolvedAhead* ahead = nullptr);

    // Ends the forward pass: the index of the chosen candidate of every motion,
    // found by walking the back links; the links are released.
    void Choose();

    std::uint64_t Motions() const { return motions_; }
    int Chosen(std::uint64_t motion) const { return chosen_[motion] & kIndexBits; }
    // The generator's LastFirstReached for the motion, kept for its second walk.
    bool FirstReached(std::uint64_t motion) const { return (chosen_[motion] & kFirstReachedBit) != 0; }
    // Whether a second walk may make the motion's chosen candidate alone, by
    // Recipe: the motion needs nothing of the one before, nor the motion
    // after anything of it, and its recipe fits.
    bool ByRecipe(std::uint64_t motion) const { return (chosen_[motion] & kByRecipeBit) != 0; }
    std::uint8_t Recipe(std::uint64_t motion) const {
        return static_cast<std::uint8_t>((chosen_[motion] >> kRecipeShift) & kIndexBits);
    }
    // The generator's LastUnreachable for the motion.
    bool Unreachable(std::uint64_t motion) const { return (chosen_[motion] & kUnreachableBit) != 0; }

    std::uint64_t MemoryBytes() const { return links_.MemoryBytes() + chosen_.MemoryBytes(); }

private:
    // A link or a chosen index fits in the low four bits of its byte; a
    // link's high four carry its candidate's recipe. links_ holds each
    // motion's links, one for each of its candidates, then their count. A
    // motion's entry in chosen_ holds what the generator told of it, from
    // the forward pass on, and from Choose the chosen index and recipe.
    static constexpr std::uint16_t kIndexBits = 0x0F;
    static constexpr int kRecipeShift = 4;
    static constexpr std::uint16_t kByRecipeBit = 0x100;
    static constexpr std::uint16_t kUnreachableBit = 0x200;
    static constexpr std::uint16_t kIndependentBit = 0x400;
    static constexpr std::uint16_t kFirstReachedBit = 0x800;
    static_assert(CandidateCapacity <= kIndexBits + 1 && NoRecipe <= kIndexBits);

    const CheckModel& model_;
    double jumpDegrees_;
    CandidateGenerator generator_;
    std::optional<LinearPlacement> placement_;
    double previous_[CandidateCapacity][AxisSlots];  // the present axes' angles, packed
    PathCost cost_[CandidateCapacity];
    PathCost nextCost_[CandidateCapacity];  // kept here: a local array would be cleared on every motion
    int previousCount_ = 1;
    std::uint64_t motions_ = 0;
    HugeBlockStore<std::uint8_t> links_;
    ChunkedStore<std::uint16_t> chosen_;
};

}  // namespace kinecalc::check
