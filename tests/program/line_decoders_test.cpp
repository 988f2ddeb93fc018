// The per-line decoders on strings: the modal state of NC blocks and the
// motion statements of CLSF lines.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "program/clsf_statement.h"
#include "program/nc_modal_state.h"

namespace kinecalc {
namespace {

// One block and what the state must hold after it: the A B C pose and whether G91 is in force.
struct BlockStep {
    const char* block;
    AxisAngles pose;  // after the block
    bool incremental;
};

// Each program is applied block by block to one state; a failure names the
// program and the block.
TEST(NcModalState, FollowsModeAndAxesBlockByBlock) {
    // A G word counts only when its value is a number. "GOTO" gives its G none, so G91 on that
    // block is ignored, while "G 91" is read through the blank and "G91.1" is not taken as G91. An
    // address in lower case, with "=", or first met inside a comment like "(CAM)" has no value and
    // leaves its axis as it was.
    const std::vector<std::pair<const char*, std::vector<BlockStep>>> programs = {
        {"absolute words are modal",
         {{"A10 B20 C30", {10, 20, 30}, false},
          {"X5 Y5", {10, 20, 30}, false},
          {"B-5", {10, -5, 30}, false},
          {"A1 A2 C+7", {1, -5, 7}, false}}},
        {"incremental words add to the previous pose",
         {{"A10 B20", {10, 20, 0}, false},
          {"G91 A5", {15, 20, 0}, true},
          {"B-5 C1", {15, 15, 1}, true},
          {"X1", {15, 15, 1}, true},
          {"G90 A1", {1, 15, 1}, false}}},
        {"G words count only when the first G has a value",
         {{"GOTO G91 A5", {5, 0, 0}, false},
          {"G G91 B5", {5, 5, 0}, true},  // the first G has a blank for its value
          {"G0 G91 A1", {6, 5, 0}, true},
          {"G91 G90 A3", {3, 5, 0}, false},
          {"G 91 A1", {4, 5, 0}, true},
          {"G91.0 G90.0", {4, 5, 0}, false},
          {"G91.1 A1", {1, 5, 0}, false}}},
        {"an address without a number is not there",
         {{"A7 B8 C9", {7, 8, 9}, false},
          {"A B5 C", {7, 5, 9}, false},
          {"a1 b2 c3", {7, 5, 9}, false},
          {"A=1", {7, 5, 9}, false},
          {"(CAM) A20", {7, 5, 9}, false},
          {"A1.5e1 B 2", {1.5, 2, 9}, false},
          {"", {1.5, 2, 9}, false}}},
    };
    for (const auto& [name, steps] : programs) {
        // A new state for each program, so modal words carry only within one program.
        NcModalState state;
        for (const BlockStep& step : steps) {
            // Apply returns a reference to the state's own pose, which the address check on the
            // next line confirms.
            const AxisAngles& pose = state.Apply(step.block);
            EXPECT_EQ(pose, step.pose) << name << ": " << step.block;
            EXPECT_EQ(&pose, &state.Pose());
            EXPECT_EQ(state.Incremental(), step.incremental) << name << ": " << step.block;
        }
    }
}

// An incremental block forms the sum even without a word, which turns a
// negative zero into a positive one; the log has always shown that zero.
TEST(NcModalState, NoticesACarriageReturnInTheBlock) {
    // A carriage return anywhere sets the flag, after 40 characters or alone as well; a later
    // block without one clears it, so the flag describes the last block only.
    NcModalState state;
    for (const std::string& block : {std::string("A1\r"), std::string(40, 'x') + "\rB2", std::string("\r")}) {
        state.Apply(block);
        EXPECT_TRUE(state.BlockHadCarriageReturn()) << block;
    }
    state.Apply("A1 B2 " + std::string(40, 'x'));
    EXPECT_FALSE(state.BlockHadCarriageReturn());
}

TEST(NcModalState, IncrementalSumOfNegativeZero) {
    NcModalState state;
    // Absolute "A-0" stores -0, and "X1" has no rotary word, so the -0 stays. Under G91 the block
    // forms -0 + 0 = +0.
    EXPECT_TRUE(std::signbit(state.Apply("A-0")[0]));
    EXPECT_TRUE(std::signbit(state.Apply("X1")[0]));
    EXPECT_FALSE(std::signbit(state.Apply("G91")[0]));
}

struct StatementCase {
    const char* line;
    // Empty when the line must decode to nothing.
    std::optional<std::array<double, 6>> numbers;
};

TEST(DecodeClsfMotion, SixNumbersOfAMotionStatementOrNothing) {
    // The keyword must be upper case and followed at once by '/'. Six numbers are needed and any
    // after them are ignored. When a line holds two motion statements the later one is taken.
    // Repeated commas or slashes between numbers are allowed, but an infinity or hexadecimal form
    // fails the whole line.
    const StatementCase cases[] = {
        {"GOTO/10,20,30,0,0,1", {{10, 20, 30, 0, 0, 1}}},
        {"FROM/0,0,100,1,0,0", {{0, 0, 100, 1, 0, 0}}},
        {"GOHOME/0.0,0.0,150.0,0.0,1.0,0.0", {{0, 0, 150, 0, 1, 0}}},
        {"   GOTO/1.5,2.5,3.5,0.5,0.5,0.7 and text after", {{1.5, 2.5, 3.5, 0.5, 0.5, 0.7}}},
        {"PAINT/TOOL GOTO/1,2,3,0,-1,0", {{1, 2, 3, 0, -1, 0}}},
        {"GOTO/1,2,3,0,0,-1,7,8", {{1, 2, 3, 0, 0, -1}}},
        {"FROM/9,9,9,1,0,0 GOTO/1,2,3,0,1,0", {{1, 2, 3, 0, 1, 0}}},
        {"GOTO/1/2/3/0/0/1", {{1, 2, 3, 0, 0, 1}}},
        {"GOTO/1,,,2,,,3,,,0,,,1,,,0", {{1, 2, 3, 0, 1, 0}}},
        {"GOTO/1e1,2E+1,3e-1,0,-0.5e0,1", {{10, 20, 0.3, 0, -0.5, 1}}},
        {"GOTO/10,20,30", std::nullopt},
        {"GOTO/1,2,3,0.6,0.8", std::nullopt},
        {"goto/1,2,3,0,0,1", std::nullopt},
        {"GOTO /1,2,3,0,0,1", std::nullopt},
        {"GOTO/1,2,3,inf,0,1", std::nullopt},
        {"GOTO/1,2,3,0x10,0,1", std::nullopt},
        {"$$ a comment that names GOTO without its slash", std::nullopt},
        {"", std::nullopt},
    };
    for (const StatementCase& c : cases) {
        const std::optional<ClsfMotion> motion = DecodeClsfMotion(c.line);
        ASSERT_EQ(motion.has_value(), c.numbers.has_value()) << c.line;
        if (!motion) continue;
        // The six numbers are packed into one array so that a single comparison shows them all.
        const std::array<double, 6> got = {motion->point[0],  motion->point[1],  motion->point[2],
                                           motion->vector[0], motion->vector[1], motion->vector[2]};
        EXPECT_EQ(got, *c.numbers) << c.line;
    }
}

}  // namespace
}  // namespace kinecalc
