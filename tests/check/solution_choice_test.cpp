// The angles chosen over a whole program of tool vectors: small programs
// with a known best choice, and random programs against every path tried.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "check/check_pipeline.h"
#include "check/solution_choice.h"
#include "check/whole_numbers.h"
#include "check_test_support.h"

namespace kinecalc::check {
namespace {

using testing::CheckVectorsOfPoses;
using testing::FindingTexts;
using testing::Recorded;

// Engine angles carry the degree factor's offsets of a few 1e-6 degrees.
constexpr double kAngle = 1e-4;

// A/C poses whose azimuth sweeps across 180 degrees at a tilt of -40.
std::vector<Pose> SweepAcross180() {
    std::vector<Pose> poses;
    for (double c = 155; c <= 205; c += 10) poses.push_back({-40, 0, c});
    return poses;
}

std::vector<double> ChosenSlot(const std::vector<Recorded>& recorded, int slot) {
    std::vector<double> values;
    for (const Recorded& motion : recorded) values.push_back(motion.pose[slot]);
    return values;
}

TEST(SolutionChoice, CrossingHalfTurnKeepsTurnAxisContinuous) {
    const Machine& machine = BuiltInMachine(testing::kAcTable);  // C -360..360
    std::vector<Recorded> recorded;
    const CheckResult result = CheckVectorsOfPoses(machine, SweepAcross180(), &recorded);
    EXPECT_TRUE(result.findings.empty()) << ::testing::PrintToString(FindingTexts(result));
    const std::vector<double> c = ChosenSlot(recorded, 2);
    ASSERT_EQ(c.size(), 6u);
    for (std::size_t n = 0; n < c.size(); ++n) EXPECT_NEAR(c[n], 155 + 10.0 * n, kAngle) << n;
    for (const Recorded& motion : recorded) EXPECT_NEAR(motion.pose[0], -40, kAngle);
}

TEST(SolutionChoice, OneWayTiltAndHalfTurnAxisJumpOnceWhereItMust) {
    // A -120..0 leaves one branch; C -180..180 cannot pass 180 without a jump.
    const testing::LimitedMachine machine(testing::kAcTable, -120, 0, 0, 0, -180, 180);
    std::vector<Recorded> recorded;
    const CheckResult result = CheckVectorsOfPoses(machine, SweepAcross180(), &recorded);
    // 175 and -175 are 10 degrees apart: the table unwinds.
    EXPECT_EQ(FindingTexts(result), (std::vector<std::string>{"jump/unwind@4 C"}));
    EXPECT_NEAR(result.findings[0].value, -350, kAngle);
    const std::vector<double> c = ChosenSlot(recorded, 2);
    EXPECT_NEAR(c[2], 175, kAngle);
    EXPECT_NEAR(c[3], -175, kAngle);
}

TEST(SolutionChoice, TiltBothWaysTakesTheOtherBranchInstead) {
    const testing::LimitedMachine machine(testing::kAcTable, -120, 120, 0, 0, -180, 180);
    std::vector<Recorded> recorded;
    const CheckResult result = CheckVectorsOfPoses(machine, SweepAcross180(), &recorded);
    EXPECT_TRUE(result.findings.empty()) << ::testing::PrintToString(FindingTexts(result));
    for (std::size_t n = 0; n < recorded.size(); ++n) {
        EXPECT_NEAR(recorded[n].pose[0], 40, kAngle);
        EXPECT_NEAR(recorded[n].pose[2], -25 + 10.0 * n, kAngle);
    }
}

TEST(SolutionChoice, StartPoseChangesTheChoice) {
    const testing::LimitedMachine machine(testing::kAcTable, -120, 120, 0, 0, -180, 180);
    const std::vector<Pose> program = {{-40, 0, 60}, {-42, 0, 62}};
    std::vector<Recorded> fromZero;
    CheckVectorsOfPoses(machine, program, &fromZero);
    EXPECT_NEAR(fromZero[0].pose[0], -40, kAngle);
    EXPECT_NEAR(fromZero[0].pose[2], 60, kAngle);

    CheckOptions options;
    options.start = {40, 0, -120};
    std::vector<Recorded> fromOtherBranch;
    CheckVectorsOfPoses(machine, program, &fromOtherBranch, options);
    EXPECT_NEAR(fromOtherBranch[0].pose[0], 40, kAngle);
    EXPECT_NEAR(fromOtherBranch[0].pose[2], -120, kAngle);
    EXPECT_NEAR(fromOtherBranch[1].pose[2], -118, kAngle);
}

TEST(SolutionChoice, UnreachableRunNamesTheNearestLimit) {
    const Machine& machine = BuiltInMachine(testing::kAcOneWay);  // A -120..10
    const CheckResult result =
        CheckVectorsOfPoses(machine, {{-20, 0, 0}, {-130, 0, 0}, {-135, 0, 10}, {-20, 0, 10}});
    // Into the run and out of it the tilt swings by more than a jump.
    EXPECT_EQ(FindingTexts(result),
              (std::vector<std::string>{"jump/swing@2 A", "unreachable@2..3 A", "jump/swing@4 A"}));
    const Finding& finding = result.findings[1];
    EXPECT_NEAR(finding.value, -135, kAngle);
    EXPECT_EQ(finding.limit, -120);
    EXPECT_TRUE(finding.hasLimit);
}

TEST(SolutionChoice, VectorBeyondTheHeadsReachIsUnreachable) {
    // A 45-degree head never points below the horizontal.
    const Machine& machine = BuiltInMachine(testing::kNutating);
    const CheckModel model(machine);
    VectorCheck check(model, {});
    check.Add(1, {0.6, 0, 0.8});
    check.Add(2, {0.6, 0, -0.8});
    check.Add(3, {0.6, 0, 0.8});
    const CheckResult result = check.Finish();
    // The head points at the mirror image (0.6, 0, 0.8) and stands still.
    ASSERT_EQ(FindingTexts(result), (std::vector<std::string>{"unreachable@2"}));
    EXPECT_FALSE(result.findings[0].hasLimit);
    EXPECT_EQ(result.findings[0].axis, -1);
    EXPECT_NEAR(result.findings[0].value, 2 * std::atan2(0.8, 0.6) * 180 / std::numbers::pi, 1e-6);
}

TEST(SolutionChoice, AtThePoleTheFreeAxisStaysWhereItWas) {
    const Machine& machine = BuiltInMachine(testing::kAcOneWay);  // A cannot go positive
    std::vector<Recorded> recorded;
    const CheckResult result = CheckVectorsOfPoses(machine, {{-20, 0, 30}, {0, 0, 0}, {-20, 0, 30}}, &recorded);
    EXPECT_EQ(FindingTexts(result), (std::vector<std::string>{"pole@2 C"}));
    EXPECT_NEAR(recorded[1].pose[2], 30, kAngle);
    EXPECT_NEAR(result.findings[0].value, 0, kAngle);
}

// Candidates made ahead on a worker (from the answer solved with any kept
// angles) are exactly those the walk makes in order, wherever they are
// made; at a pole, near one, and for an axis of many turns they are not.
TEST(CandidatesMadeAhead, AreThoseMadeInOrderOrLeftToTheWalk) {
    const testing::LimitedMachine manyTurns(testing::kAcTable, -120, 30, 0, 0, -99999, 99999);
    struct Case {
        const Machine& machine;
        bool someMade;  // false: every motion's candidates follow the motion before
        bool poleAtK;   // +k is a pole of the turn axis
    };
    const Case cases[] = {{BuiltInMachine(testing::kAcTable), true, true},
                          {BuiltInMachine(testing::kNutating), true, true},
                          {BuiltInMachine(9), true, false},
                          {BuiltInMachine(14), true, false},
                          {manyTurns, false, true}};
    std::mt19937_64 random(1217);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (const Case& c : cases) {
        const CheckModel model(c.machine);
        const CandidateMaker maker(model);
        CandidateGenerator generator(model, {-10, 0, 20});
        int made = 0, atPole = 0;
        for (int m = 0; m < 3000; ++m) {
            // Random directions, the pole itself, a hair off it, and beyond
            // the head's reach.
            Vector v = UnitVector({unit(random), unit(random), unit(random)});
            if (m % 7 == 0) v = {0, 0, 1};
            if (m % 11 == 0) v = UnitVector({1e-5, 0, 1});
            SolvedAhead ahead;
            CopySolved(c.machine.InverseWithin(v, {0, 0, 0}, ReachedLimit()), ahead.inverse);
            maker.MakeAhead(v, ahead.inverse, ahead.inverse.reachable, ahead.made);
            int count = 0;
            Vector solved;
            const Candidate* list = generator.Next(v, count, solved);
            if (m % 7 == 0) atPole += ahead.made.valid ? 0 : 1;
            if (!ahead.made.valid) continue;
            ++made;
            ASSERT_EQ(ahead.made.count, count) << c.machine.Name() << " motion " << m;
            for (int k = 0; k < count; ++k) {
                ASSERT_EQ(std::memcmp(&ahead.made.candidates[k].pose, &list[k].pose, sizeof(Pose)), 0)
                    << c.machine.Name() << " motion " << m << " candidate " << k;
                ASSERT_EQ(ahead.made.candidates[k].inLimits, list[k].inLimits);
                ASSERT_EQ(ahead.made.candidates[k].reaches, list[k].reaches);
            }
            ASSERT_EQ(std::memcmp(&ahead.made.solved, &solved, sizeof solved), 0) << c.machine.Name();
            ASSERT_EQ(ahead.made.unreachable, generator.LastUnreachable());
            ASSERT_EQ(ahead.made.firstReached, generator.LastFirstReached());
        }
        EXPECT_EQ(made > 1000, c.someMade) << c.machine.Name() << ": " << made << " made ahead";
        if (c.poleAtK) {
            EXPECT_EQ(atPole, 3000 / 7 + 1) << c.machine.Name();
        }
    }
}

// The chosen candidate of a motion that needs nothing of the motion before
// is made alone by its recipe in the second walk: the same angles to the
// bit and the same flags as the candidate the list holds.
TEST(CandidatesByRecipe, AreTheCandidatesOfTheList) {
    std::mt19937_64 random(1218);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (const int row : {0, 1, 2, 3, 7, 9, 12, 13, 14, 16}) {
        const Machine& machine = BuiltInMachine(row);
        const CheckModel model(machine);
        const CandidateMaker maker(model);
        CandidateGenerator generator(model, {0, 0, 0});
        int withRecipe = 0;
        for (int m = 0; m < 3000; ++m) {
            // Random directions, whole degrees (angles on a turn's edge) and
            // the pole.
            Vector v = UnitVector({unit(random), unit(random), unit(random)});
            if (m % 5 == 0)
                v = machine.Forward({std::round(unit(random) * 90), 0, std::round(unit(random) * 180)}).vector;
            if (m % 13 == 0) v = {0, 0, 1};
            int count = 0;
            Vector solved;
            const Candidate* list = generator.Next(v, count, solved);
            if (!generator.LastIndependent()) continue;
            const InverseResult inverse = machine.Inverse(v);
            for (int k = 0; k < count; ++k) {
                if (list[k].recipe == NoRecipe) continue;
                ++withRecipe;
                const Candidate made = maker.MakeByRecipe(v, inverse, generator.LastFirstReached(), list[k].recipe);
                ASSERT_EQ(std::memcmp(&made.pose, &list[k].pose, sizeof(Pose)), 0)
                    << "row " << row << " motion " << m << " candidate " << k;
                ASSERT_EQ(made.inLimits, list[k].inLimits) << "row " << row << " motion " << m;
                ASSERT_EQ(made.reaches, list[k].reaches) << "row " << row << " motion " << m;
            }
        }
        EXPECT_GT(withRecipe, 1500) << "row " << row;  // most motions have one
    }
}

// ---- Random programs against every path --------------------------------

// What a path costs, counted the slow way: motions outside the limits,
// jumps into feed motions, jumps at all (never into the first motion), then
// weighted travel.
PathCost CostOf(const CheckModel& model, const Pose& start, const std::vector<Pose>& path,
                const std::vector<MotionType>& types, const std::vector<bool>& outside, double jumpDegrees) {
    PathCost cost;
    Pose at = start;
    for (std::size_t m = 0; m < path.size(); ++m) {
        bool jump = false;
        for (int n = 0; n < model.presentCount; ++n) {
            const int slot = model.presentSlots[n];
            const double move = std::fabs(path[m][slot] - at[slot]);
            cost.travel += model.weight[slot] * move;
            jump = jump || move > jumpDegrees;
        }
        if (m > 0 && jump) {
            ++cost.jumps;
            if (types[m] == MotionType::Feed) ++cost.feedJumps;
        }
        if (outside[m]) ++cost.outside;
        at = path[m];
    }
    return cost;
}

// The cheapest of every path through the candidates, tried one by one.
void CheapestPath(const CheckModel& model, const Pose& start, const std::vector<std::vector<Candidate>>& candidates,
                  const std::vector<MotionType>& types, std::vector<Pose>& path, std::vector<bool>& outside,
                  PathCost& best) {
    const std::size_t motion = path.size();
    if (motion == candidates.size()) {
        best = std::min(best, CostOf(model, start, path, types, outside, CheckOptions{}.jumpDegrees));
        return;
    }
    for (const Candidate& candidate : candidates[motion]) {
        path.push_back(candidate.pose);
        outside.push_back(!candidate.inLimits);
        CheapestPath(model, start, candidates, types, path, outside, best);
        path.pop_back();
        outside.pop_back();
    }
}

TEST(SolutionChoiceRandom, ChoiceIsTheCheapestOfEveryPathAndReachesEveryVector) {
    std::mt19937_64 random(20261217);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (const int row : {1, 2, 3, 4, 5, 7, 9, 12, 13, 14, 16}) {
        const Machine& machine = BuiltInMachine(row);
        const CheckModel model(machine);
        for (int program = 0; program < 300; ++program) {
            // A smooth random walk of the tool vector with the odd leap.
            std::vector<Vector> vectors;
            Vector v = UnitVector({unit(random), unit(random), unit(random) + 1.2});
            for (int m = 0; m < 6; ++m) {
                const double step = m == 3 ? 0.8 : 0.15;
                v = UnitVector({v[0] + step * unit(random), v[1] + step * unit(random), v[2] + step * unit(random)});
                vectors.push_back(v);
            }
            CheckOptions options;
            options.start = {unit(random) * 90, unit(random) * 90, unit(random) * 180};

            std::vector<MotionType> types;
            for (std::size_t m = 0; m < vectors.size(); ++m)
                types.push_back(unit(random) > 0.5 ? MotionType::Rapid : MotionType::Feed);

            std::vector<Pose> chosen;
            VectorCheck check(model, options, [&](std::uint64_t, const Pose& pose, const Vector& vector) {
                chosen.push_back(pose);
                for (const double x : vector) ASSERT_TRUE(std::isfinite(x));
            });
            std::vector<std::vector<Candidate>> candidates;
            CandidateGenerator generator(model, options.start);
            std::vector<bool> unreachable;
            for (std::size_t m = 0; m < vectors.size(); ++m) {
                check.Add(m + 1, vectors[m], types[m]);
                int count = 0;
                Vector solved;
                const Candidate* list = generator.Next(vectors[m], count, solved);
                candidates.emplace_back(list, list + count);
                unreachable.push_back(generator.LastUnreachable());
            }
            const CheckResult result = check.Finish();
            ASSERT_EQ(chosen.size(), vectors.size());

            PathCost best{~0ull, 0, 0, 0};
            std::vector<Pose> path;
            std::vector<bool> outside;
            CheapestPath(model, options.start, candidates, types, path, outside, best);
            SolutionChooser chooser(model, options);
            for (std::size_t m = 0; m < vectors.size(); ++m) chooser.Add(vectors[m], types[m]);
            chooser.Choose();
            std::vector<Pose> picked;
            std::vector<bool> pickedOutside;
            for (std::size_t m = 0; m < vectors.size(); ++m) {
                picked.push_back(candidates[m][chooser.Chosen(m)].pose);
                pickedOutside.push_back(!candidates[m][chooser.Chosen(m)].inLimits);
            }
            const PathCost cost = CostOf(model, options.start, picked, types, pickedOutside, options.jumpDegrees);
            ASSERT_EQ(cost.outside, best.outside) << "row " << row << " program " << program;
            ASSERT_EQ(cost.feedJumps, best.feedJumps) << "row " << row << " program " << program;
            ASSERT_EQ(cost.jumps, best.jumps) << "row " << row << " program " << program;
            ASSERT_NEAR(cost.travel, best.travel, 1e-9 * (1 + best.travel)) << "row " << row << " program " << program;
            for (std::size_t m = 0; m < chosen.size(); ++m) {
                // Every shown pose is one the machine can stand in, the
                // nearest one for an unreachable motion; a reachable
                // motion's angles point the tool along its vector.
                for (int n = 0; n < model.presentCount; ++n) {
                    const int slot = model.presentSlots[n];
                    ASSERT_TRUE(model.InLimits(slot, chosen[m][slot])) << "row " << row << " motion " << m;
                }
                const Vector reached = UnitVector(machine.Forward(chosen[m]).vector);
                if (unreachable[m]) continue;
                ASSERT_LE(AngleBetweenDegrees(reached, vectors[m]), ReachedDegrees) << "row " << row << " motion " << m;
            }
            std::uint64_t unreachableRuns = 0;
            for (std::size_t m = 0; m < unreachable.size(); ++m)
                unreachableRuns += unreachable[m] && (m == 0 || !unreachable[m - 1]);
            ASSERT_LE(unreachableRuns, result.summary.counts[static_cast<int>(FindingKind::Unreachable)]);
        }
    }
}

// The turn counts round with CeilOf and FloorOf: the library's doubles to
// the bit, a zero's sign included (an angle of -0 prints as "-0.00000000").
TEST(WholeNumbers, AreTheLibrarysCeilAndFloorToTheBit) {
    const auto bits = [](double x) {
        std::uint64_t b = 0;
        std::memcpy(&b, &x, sizeof b);
        return b;
    };
    std::vector<double> values = {0.0, -0.0, 0.5, -0.5, 1.0, -1.0, 1.5, -1.5, 0x1p-1074, -0x1p-1074,
                                  0x1p52 - 0.5, -(0x1p52 - 0.5), 0x1p52, -0x1p52, 0x1p53 + 2, 1e300, -1e300,
                                  std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(), std::nextafter(1.0, 0.0),
                                  std::nextafter(-1.0, 0.0), std::nextafter(2.0, 3.0), -1e-300};
    std::mt19937_64 random(20261218);
    for (int n = 0; n < 200000; ++n) {
        std::uint64_t b = random();
        double x = 0;
        std::memcpy(&x, &b, sizeof x);
        values.push_back(x);  // any double
        const double turns = std::uniform_real_distribution<double>(-2000, 2000)(random) / 360.0;
        values.push_back(turns);
        values.push_back(std::round(turns) + (n % 3 - 1) * 1e-12);  // whole, or a hair off
    }
    for (const double x : values) {
        if (std::isnan(x)) {
            EXPECT_TRUE(std::isnan(CeilOf(x)) && std::isnan(FloorOf(x)));
            continue;
        }
        ASSERT_EQ(bits(CeilOf(x)), bits(std::ceil(x))) << x;
        ASSERT_EQ(bits(FloorOf(x)), bits(std::floor(x))) << x;
    }
}

}  // namespace
}  // namespace kinecalc::check
