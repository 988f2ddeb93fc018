// The NC block reader on strings: what a controller would do with each
// block, and what the reader says it cannot follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/nc_block_reader.h"

namespace kinecalc {
namespace {

constexpr MoveType R = MoveType::Rapid;
constexpr MoveType F = MoveType::Feed;

// One block and the expectations for it. The type is checked only for a motion, and the axes are
// the reader's state after the block, in millimetres for X Y Z.
struct Step {
    const char* block;
    bool motion;
    MoveType type;  // looked at for motions only
    double axes[NcAxisCount];  // X Y Z A B C after the block
};

struct Program {
    const char* name;
    std::vector<Step> steps;
};

// Each program is read block by block by one reader; a failure names the
// program and the block.
TEST(NcBlockReader, FollowsTheModalStateBlockByBlock) {
    // A parenthesis or ';' hides the rest of its comment, and an unclosed parenthesis hides the
    // rest of the line. G81 moves as a feed, G80 makes the next motion rapid again, and G20 scales
    // X Y Z by 25.4, so incremental Z.5 adds 12.7. G10, G92, G4, TRANS, AROT, G68.2 and CC carry
    // axis words that move nothing, and a Heidenhain FMAX line is rapid.
    const std::vector<Program> programs = {
        {"a comment is skipped, before or after the words",
         {{"(CAM 5X A20 B30) G1 X10 A5", true, F, {10, 0, 0, 5, 0, 0}},
          {"G0 Z5 (Z100 C90)", true, R, {10, 0, 5, 5, 0, 0}},
          {"(T1 D10.0 R2)", false, R, {10, 0, 5, 5, 0, 0}},
          {"M3 S1000 ; C45 in a comment", false, R, {10, 0, 5, 5, 0, 0}},
          {"; X1 Y2", false, R, {10, 0, 5, 5, 0, 0}},
          {"G1 X1 (unclosed C90", true, F, {1, 0, 5, 5, 0, 0}}}},
        {"lower case, blanks after the address, dense words",
         {{"g1 a90 b45", true, F, {0, 0, 0, 90, 45, 0}},
          {"G0  X  16.339  A -71.841  C -35.930", true, R, {16.339, 0, 0, -71.841, 45, -35.93}},
          {"N10G1X2.Y.5C-180.F300", true, F, {2, 0.5, 0, -71.841, 45, -180}}}},
        {"motion mode is modal; before any, a motion is rapid",
         {{"X1 A10", true, R, {1, 0, 0, 10, 0, 0}},
          {"G1 F100", false, R, {1, 0, 0, 10, 0, 0}},
          {"Y2 B3", true, F, {1, 2, 0, 10, 3, 0}},
          {"G2 X3 Y4 I1 J0", true, F, {3, 4, 0, 10, 3, 0}},
          {"G00 C5", true, R, {3, 4, 0, 10, 3, 5}},
          {"G81 X7 Z-5 R1", true, F, {7, 4, -5, 10, 3, 5}},
          {"G80", false, R, {7, 4, -5, 10, 3, 5}},
          {"X8", true, R, {8, 4, -5, 10, 3, 5}},
          {"G91 G28 Z0", true, R, {8, 4, -5, 10, 3, 5}}}},
        {"incremental words add, on every axis, whatever the word order",
         {{"G1 X10 A10", true, F, {10, 0, 0, 10, 0, 0}},
          {"X1 A1 G91", true, F, {11, 0, 0, 11, 0, 0}},
          {"C-5", true, F, {11, 0, 0, 11, 0, -5}},
          {"G90 C1", true, F, {11, 0, 0, 11, 0, 1}}}},
        {"inches apply to X Y Z, never to A B C",
         {{"G20 G1 X1 Y-2 A1", true, F, {25.4, -50.8, 0, 1, 0, 0}},
          {"G91 Z.5 B2", true, F, {25.4, -50.8, 12.7, 1, 2, 0}},
          {"G90 G21 X1", true, F, {1, -50.8, 12.7, 1, 2, 0}}}},
        {"blocks whose axis words are no positions",
         {{"G1 X5 A5", true, F, {5, 0, 0, 5, 0, 0}},
          {"g10 l2 p0 x1000 y-1000", false, F, {5, 0, 0, 5, 0, 0}},
          {"G92 X0 A0", false, F, {5, 0, 0, 5, 0, 0}},
          {"G4 X2.5", false, F, {5, 0, 0, 5, 0, 0}},
          {"TRANS X0 Y0 Z0", false, F, {5, 0, 0, 5, 0, 0}},
          {"AROT Y90.", false, F, {5, 0, 0, 5, 0, 0}},
          {"G68.2 X0 Y0 Z0 I0 J45 K0", false, F, {5, 0, 0, 5, 0, 0}},
          {"CC X+0 Y+0", false, F, {5, 0, 0, 5, 0, 0}}}},
        {"dialects: program numbers, block delete, percent, Heidenhain lines",
         {{"%", false, R, {0, 0, 0, 0, 0, 0}},
          {"O1234 (PART)", false, R, {0, 0, 0, 0, 0, 0}},
          {"OFinal ToolPath", false, R, {0, 0, 0, 0, 0, 0}},
          {"/N20 G1 B10", true, F, {0, 0, 0, 0, 10, 0}},
          {"7 L X+10 Y-5 R0 FMAX", true, R, {10, -5, 0, 0, 10, 0}},
          {"8 L Z-2 F200", true, F, {10, -5, -2, 0, 10, 0}},
          {"\xEF\xBB\xBFInformation listing created by\t11dha", false, F, {10, -5, -2, 0, 10, 0}},
          {"", false, F, {10, -5, -2, 0, 10, 0}}}},
    };
    for (const Program& program : programs) {
        // A new reader for each program; lines are numbered from 1, and each block must report the
        // number it was read with.
        NcBlockReader reader;
        std::uint64_t line = 0;
        for (const Step& step : program.steps) {
            const NcBlock& block = reader.Read(++line, step.block);
            EXPECT_EQ(block.line, line);
            EXPECT_EQ(block.motion, step.motion) << program.name << ": " << step.block;
            if (step.motion) {
                EXPECT_EQ(block.type, step.type) << program.name << ": " << step.block;
            }
            for (int axis = 0; axis < NcAxisCount; ++axis)
                EXPECT_DOUBLE_EQ(reader.State().axes[axis], step.axes[axis])
                    << program.name << ": " << step.block << ", axis " << "XYZABC"[axis];
        }
    }
}

TEST(NcBlockReader, ReportsTheWordsAndFeedOfEachBlock) {
    NcBlockReader reader;
    const NcBlock& first = reader.Read(1, "N5 G1 X1 Y2 Z3 A4 B5 C6 I7 J8 K9 F10 S11 T12 M3");
    // Each letter present sets one bit in the word set, M and N included. arc holds I J K in that
    // order, so arc[2] is the K value, 9.
    EXPECT_EQ(first.words, NcWordN | NcWordG | NcWordM | NcWordX | NcWordY | NcWordZ | NcWordA | NcWordB | NcWordC |
                               NcWordI | NcWordJ | NcWordK | NcWordF | NcWordS | NcWordT);
    EXPECT_EQ(first.arc[2], 9);
    EXPECT_EQ(reader.State().feed, 10);

    struct FeedCase {
        const char* block;
        FeedMode mode;
        double feed;
    };
    // Inverse time and per revolution are no lengths: inches leave them alone.
    const FeedCase cases[] = {{"G20 G94 F10", FeedMode::PerMinute, 254},
                              {"G93 F10", FeedMode::InverseTime, 10},
                              {"G95 F0.2", FeedMode::PerRevolution, 0.2},
                              {"G21 G94 X1", FeedMode::PerMinute, 0.2}};
    for (const FeedCase& c : cases) {
        reader.Read(2, c.block);
        EXPECT_EQ(reader.State().feedMode, c.mode) << c.block;
        EXPECT_DOUBLE_EQ(reader.State().feed, c.feed) << c.block;
    }
}

TEST(NcBlockReader, FollowsToolCentrePointControl) {
    // G43.4, M128, TRAORI, G234, M428 and G43.5 turn it on, and G49, M129, TRAFOOF and M429 turn
    // it off. After "G43 H1 Z5" the state is still on.
    const std::pair<const char*, bool> steps[] = {
        {"G43.4 H1", true}, {"G49", false}, {"M128", true}, {"M129", false}, {"TRAORI", true}, {"TRAFOOF", false},
        {"G234 H2", true},  {"G49", false}, {"m428 ;TCP:xyzac", true}, {"m429", false}, {"G43.5 H1", true},
        {"G43 H1 Z5", true}};
    NcBlockReader reader;
    for (const auto& [block, tcp] : steps) {
        reader.Read(1, block);
        EXPECT_EQ(reader.State().tcp, tcp) << block;
    }
}

// Blocks for one reader, the note of one kind they must leave (its count, first line and sample
// text), and how many of the blocks still move.
struct NotUnderstood {
    std::vector<const char*> blocks;
    ReadNoteKind kind;
    std::uint64_t count;
    std::uint64_t firstLine;
    const char* sample;
    int motions;  // blocks read as motions
};

TEST(NcBlockReader, NotesWhatItCannotFollowOncePerKind) {
    const NotUnderstood cases[] = {
        {{"G1 X10", "G0 Z=_Z_HOME D0", "X=R1 Y=R2"}, ReadNoteKind::Expression, 2, 2, "Z=_Z_HOME", 1},
        {{"x-[#<_hal[x]>+1] y0"}, ReadNoteKind::Expression, 1, 1, "[#<_hal[x]>+1]", 1},
        // Nothing inside brackets or a named parameter is a word or a construct of its own.
        {{"g10 l20 p0 y-#<_hal[kins.x-rot-point]> z-[#<_a> + #<_b.rot>] a0"}, ReadNoteKind::TiltedPlane, 0, 0, "", 0},
        {{"G1 X[1+C2]"}, ReadNoteKind::Expression, 1, 1, "[1+C2]", 0},
        {{"#1=5", "G1 X#1"}, ReadNoteKind::Variable, 2, 1, "#1=5", 0},
        {{"N110 _camtolerance=.02"}, ReadNoteKind::Variable, 1, 1, "_camtolerance=.02", 0},
        {{"R1=5 X10"}, ReadNoteKind::Variable, 1, 1, "R1=5", 1},
        {{"N30 DEF REAL _X_HOME, _Y_HOME", "N40 DEF AXIS A"}, ReadNoteKind::Definition, 2, 1,
         "DEF", 0},
        {{"G1 X1", "g68.2 q121 i25 j-10", "G53.1", "CYCLE800(1,\"TC1\",0)", "AROT Y90."},
         ReadNoteKind::TiltedPlane, 4, 2, "g68.2", 1},
        {{"PLANE SPATIAL SPA+0 SPB+45 SPC+0 TURN FMAX"}, ReadNoteKind::TiltedPlane, 1, 1, "PLANE", 0},
        {{"M98 P1000", "o100 REPEAT [100]", "o100 ENDREPEAT", "CALL LBL 1"}, ReadNoteKind::Subprogram, 4, 1, "M98",
         0},
        {{"L IX+10 F100"}, ReadNoteKind::Expression, 1, 1, "IX+10", 0},
    };
    for (const NotUnderstood& c : cases) {
        NcBlockReader reader;
        int motions = 0;
        std::uint64_t line = 0;
        // A block counts as a motion once, however many axes it names.
        for (const char* block : c.blocks) motions += reader.Read(++line, block).motion ? 1 : 0;
        const ReadNote& note = reader.Notes().Get(c.kind);
        EXPECT_EQ(note.count, c.count) << c.blocks[0];
        EXPECT_EQ(note.firstLine, c.firstLine) << c.blocks[0];
        EXPECT_EQ(note.sample, c.sample) << c.blocks[0];
        EXPECT_EQ(motions, c.motions) << c.blocks[0];
    }
}

TEST(NcBlockReader, TakesNoToolChangeOrQuotedStringForAConstruct) {
    NcBlockReader reader;
    // A tool call, quoted strings, a cycle with a named argument and a line of plain G codes must
    // leave no note of any kind.
    for (const char* block : {"TOOL CALL 1 Z S5000", "N210 T=\"PLAN_D50_N_AP4\"", "MSG(\"X=#1\")",
                              "CYCLE832(_camtolerance,1,1)", "G40 G17 G710 G94 G90 G60 G601 FNORM"})
        reader.Read(1, block);
    EXPECT_TRUE(reader.Notes().InLineOrder().empty());
}

TEST(NcBlockReader, KeepsThePreviousValueForANumberBeyondTheRange) {
    const std::string digits400(400, '9');
    struct Case {
        std::string block;
        bool motion;
        double c;  // C after the block; C was 7 before it
        const char* sample;
    };
    // The previous value is kept and the word is noted. A block whose only axis word is out of
    // range does not move, while X1 beside a bad C still moves. Under G91 it is the sum 1.7e308 +
    // 1.7e308 that overflows, and under G20 it is 1e308 × 25.4; C8 in that block is still applied.
    const Case cases[] = {
        {"G1 C1e400", false, 7, "C1e400"},
        {"G1 X1 C-" + digits400, true, 7, "C-999999999999999999\xE2\x80\xA6"},  // 20 characters shown
        {"G91 C1.7e308", false, 7, "C1.7e308"},  // 1.7e308 + 1.7e308 passes the range
        {"G20 X1e308 C8", true, 8, "X1e308"},
    };
    for (const Case& c : cases) {
        NcBlockReader reader;
        reader.Read(1, "G90 C7");
        // For the G91 case C is first set near the top of the range so that adding the word's
        // value overflows.
        if (c.block.starts_with("G91")) reader.Read(1, "G90 C1.7e308");
        const double before = reader.State().axes[5];
        const NcBlock& block = reader.Read(2, c.block);
        EXPECT_EQ(block.motion, c.motion) << c.block.substr(0, 30);
        // Under G91 the expected C is the 1.7e308 set just before, not the table's 7.
        EXPECT_EQ(reader.State().axes[5], c.block.starts_with("G91") ? before : c.c) << c.block.substr(0, 30);
        const ReadNote& note = reader.Notes().Get(ReadNoteKind::Number);
        EXPECT_EQ(note.count, 1u);
        EXPECT_EQ(note.firstLine, 2u);
        EXPECT_EQ(note.sample, c.sample);
    }
}

}  // namespace
}  // namespace kinecalc
