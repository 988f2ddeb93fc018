// The angles chosen over a whole program of tool vectors: small programs
// with a known best choice, and random programs against every path tried.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include "check/solution_choice.h"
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
    EXPECT_EQ(FindingTexts(result), (std::vector<std::string>{"jump/swing@4 C"}));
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

// ---- Random programs against every path --------------------------------

double PathCost(const CheckModel& model, const Pose& start, const std::vector<Pose>& path) {
    double cost = 0;
    Pose at = start;
    for (const Pose& pose : path) {
        for (int n = 0; n < model.presentCount; ++n) {
            const int slot = model.presentSlots[n];
            cost += model.weight[slot] * std::fabs(pose[slot] - at[slot]);
        }
        at = pose;
    }
    return cost;
}

// The cheapest of every path through the candidates, tried one by one.
double CheapestPath(const CheckModel& model, const Pose& start, const std::vector<std::vector<Pose>>& candidates,
                    std::size_t motion, const Pose& at, double cost) {
    if (motion == candidates.size()) return cost;
    double best = std::numeric_limits<double>::infinity();
    for (const Pose& pose : candidates[motion]) {
        const double step = PathCost(model, at, {pose});
        best = std::min(best, CheapestPath(model, start, candidates, motion + 1, pose, cost + step));
    }
    return best;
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

            std::vector<Pose> chosen;
            VectorCheck check(model, options, [&](std::uint64_t, const Pose& pose, const Vector& vector) {
                chosen.push_back(pose);
                for (const double x : vector) ASSERT_TRUE(std::isfinite(x));
            });
            std::vector<std::vector<Pose>> candidates;
            CandidateGenerator generator(model, options.start);
            std::vector<bool> unreachable;
            for (std::size_t m = 0; m < vectors.size(); ++m) {
                check.Add(m + 1, vectors[m]);
                int count = 0;
                Vector solved;
                const Candidate* list = generator.Next(vectors[m], count, solved);
                candidates.emplace_back();
                for (int c = 0; c < count; ++c) candidates.back().push_back(list[c].pose);
                unreachable.push_back(generator.LastUnreachable());
            }
            const CheckResult result = check.Finish();
            ASSERT_EQ(chosen.size(), vectors.size());

            const double best = CheapestPath(model, options.start, candidates, 0, options.start, 0);
            ASSERT_NEAR(PathCost(model, options.start, chosen), best, 1e-9 * (1 + best))
                << "row " << row << " program " << program;
            for (std::size_t m = 0; m < chosen.size(); ++m) {
                // A reachable motion's angles point the tool along its vector.
                const Vector reached = UnitVector(machine.Forward(chosen[m]).vector);
                if (unreachable[m]) continue;
                ASSERT_LE(AngleBetweenDegrees(reached, vectors[m]), ReachedDegrees) << "row " << row << " motion " << m;
                for (int n = 0; n < model.presentCount; ++n) {
                    const int slot = model.presentSlots[n];
                    ASSERT_TRUE(model.InLimits(slot, chosen[m][slot])) << "row " << row << " motion " << m;
                }
            }
            std::uint64_t unreachableRuns = 0;
            for (std::size_t m = 0; m < unreachable.size(); ++m)
                unreachableRuns += unreachable[m] && (m == 0 || !unreachable[m - 1]);
            ASSERT_LE(unreachableRuns, result.summary.counts[static_cast<int>(FindingKind::Unreachable)]);
        }
    }
}

}  // namespace
}  // namespace kinecalc::check
