// The CLSF reader on strings: motions, their type and tool axis, statements
// continued with '$', units and the MSYS frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "program/clsf_reader.h"

namespace kinecalc {
namespace {

// One motion the test wants: the line where its statement began, its type, its point and its tool
// axis.
struct Expected {
    std::uint64_t line;
    MoveType type;
    double point[3];
    ToolVector vector;
};

// A named file given as its lines, with the motions it must yield in order.
struct FileCase {
    const char* name;
    std::vector<const char*> lines;
    std::vector<Expected> motions;
};

// Lines are numbered from 1. Read returns true when a statement has completed a motion, which
// Motion() then gives. Finish must follow the last line, because it completes a statement still
// open, such as one ending in '$'. The notes are taken last so that they include what Finish
// found.
std::vector<ClsfMove> ReadAll(const std::vector<const char*>& lines, ClsfFrame frame, ReadNotes* notes = nullptr) {
    ClsfReader reader(frame);
    std::vector<ClsfMove> motions;
    std::uint64_t number = 0;
    for (const char* line : lines)
        if (reader.Read(++number, line)) motions.push_back(reader.Motion());
    if (reader.Finish()) motions.push_back(reader.Motion());
    if (notes != nullptr) *notes = reader.Notes();
    return motions;
}

void ExpectMotions(const char* name, const std::vector<ClsfMove>& got, const std::vector<Expected>& expected) {
    // The sizes are asserted first so that indexing both vectors below stays in range.
    ASSERT_EQ(got.size(), expected.size()) << name;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].line, expected[i].line) << name << ", motion " << i;
        EXPECT_EQ(got[i].type, expected[i].type) << name << ", motion " << i;
        for (int k = 0; k < 3; ++k) {
            // A tolerance is used because inch conversion and the MSYS transform multiply the
            // written numbers.
            EXPECT_NEAR(got[i].point[k], expected[i].point[k], 1e-12) << name << ", motion " << i;
            EXPECT_NEAR(got[i].vector[k], expected[i].vector[k], 1e-12) << name << ", motion " << i;
        }
    }
}

constexpr MoveType R = MoveType::Rapid;
constexpr MoveType F = MoveType::Feed;

TEST(ClsfReader, ReadsMotionsAsWritten) {
    const std::vector<FileCase> files = {
        {"a three-number GOTO keeps the last tool axis, at first (0, 0, 1)",
         {"GOTO/1,2,3", "GOTO/4,5,6,0,1,0", "GOTO/7,8,9", "GOTO / 1.5, 2.5, 3.5, 0.6, 0, 0.8"},
         {{1, F, {1, 2, 3}, {0, 0, 1}},
          {2, F, {4, 5, 6}, {0, 1, 0}},
          {3, F, {7, 8, 9}, {0, 1, 0}},
          {4, F, {1.5, 2.5, 3.5}, {0.6, 0, 0.8}}}},
        {"RAPID marks the next motion only; FEDRAT ends it",
         {"RAPID", "GOTO/0,0,10", "GOTO/0,0,5", "RAPID ", "FEDRAT/MMPM,250.0000", "GOTO/0,0,1",
          "FROM/1,1,1,0,0,1", "GOHOME/2,2,2"},
         {{2, R, {0, 0, 10}, {0, 0, 1}},
          {3, F, {0, 0, 5}, {0, 0, 1}},
          {6, F, {0, 0, 1}, {0, 0, 1}},
          {7, R, {1, 1, 1}, {0, 0, 1}},
          {8, R, {2, 2, 2}, {0, 0, 1}}}},
        {"a '$' continues the statement, even inside a number; its line is the first",
         {"FROM  / -26.370000,   0.000000,  46.745000,  -1.000000,   0.000000,   0$", ".752602",
          "GOTO / 351.5, 98.5, 144.0,  $", "            0.6, 0.0, 0.8", "GOTO/1,2,3 $$ not continued $$"},
         {{1, R, {-26.37, 0, 46.745}, {-1, 0, 0.752602}},
          {3, F, {351.5, 98.5, 144.0}, {0.6, 0, 0.8}},
          {5, F, {1, 2, 3}, {0.6, 0, 0.8}}}},
        {"comments, a continued comment and other statements are no motions",
         {"$$ GOTO/1,2,3", "$$-> CSYS / 1.0, 0.0, 0.0,  $", "            0.0, 1.0, 0.0", "PAINT/COLOR,186",
          "CIRCLE/0,0,0,0,0,1,5,0.01,0.5,10,0", "TLDATA/MILL,32.0000,5.0000,75.0000", "GOTO/1,2",
          "PPRINT/GOTO/1,2,3"},
         {}},
        {"a degenerate tool vector is passed on as written",
         {"GOTO/0,0,0,1e-7,0,1e-7", "GOTO/0,0,0,0,0,0", "GOTO/0,0,0,0,0,-2"},
         {{1, F, {0, 0, 0}, {1e-7, 0, 1e-7}}, {2, F, {0, 0, 0}, {0, 0, 0}}, {3, F, {0, 0, 0}, {0, 0, -2}}}},
        {"inches give millimetres for points, never for vectors",
         {"UNITS / INCHES", "GOTO/1,2,3,0,0,1", "UNITS/MM", "GOTO/1,2,3"},
         {{2, F, {25.4, 50.8, 76.2}, {0, 0, 1}}, {4, F, {1, 2, 3}, {0, 0, 1}}}},
        {"a statement open at the end of the file is read as it stands",
         {"GOTO/1,2,3,$"},
         {{1, F, {1, 2, 3}, {0, 0, 1}}}},
    };
    // AsWritten passes points and vectors on without applying any MSYS frame.
    for (const FileCase& file : files) ExpectMotions(file.name, ReadAll(file.lines, ClsfFrame::AsWritten), file.motions);
}

TEST(ClsfReader, FollowsMultax) {
    // MULTAX alone turns it on, /OFF and / ON set it, and the keyword is read in any case.
    ClsfReader reader;
    const std::pair<const char*, bool> steps[] = {
        {"MULTAX", true}, {"MULTAX/OFF", false}, {"MULTAX / ON", true}, {"multax/off", false}};
    for (const auto& [line, on] : steps) {
        reader.Read(1, line);
        EXPECT_EQ(reader.Multax(), on) << line;
    }
    // The feed is taken as written, 10.0, with the unit word after it changing nothing.
    reader.Read(2, "FEDRAT/ 10.0, IPM");
    EXPECT_EQ(reader.Feed(), 10.0);
}

// The MSYS of the sample file with swapped axes: X of the file is Y of the
// machine's frame and Y is X, so Z = X x Y is -Z.
TEST(ClsfReader, MsysIsANoteAsWrittenAndAppliedInTheAbsoluteFrame) {
    const std::vector<const char*> lines = {
        "TOOL PATH/VARIABLE_CONTOUR,TOOL,BPR",
        "MSYS/-120.2591,-1196.5000,142.5000,0.0000000,1.0000000,0.0000000,1.0000000,0.0000000,0.0000000",
        "GOTO/0.0000,222.6719,-177.5000,0.0000000,0.0000000,-1.0000000", "GOTO/1,2,3"};
    ReadNotes notes;
    ExpectMotions("as written", ReadAll(lines, ClsfFrame::AsWritten, &notes),
                  {{3, F, {0, 222.6719, -177.5}, {0, 0, -1}}, {4, F, {1, 2, 3}, {0, 0, -1}}});
    EXPECT_EQ(notes.Get(ReadNoteKind::Frame).count, 1u);
    EXPECT_EQ(notes.Get(ReadNoteKind::Frame).firstLine, 2u);
    // Absolute maps a point p to origin + p.x·X + p.y·Y + p.z·Z, with X = (0, 1, 0), Y = (1, 0, 0)
    // and Z = (0, 0, -1). So (0, 222.6719, -177.5) becomes (-120.2591 + 222.6719, -1196.5, 142.5 +
    // 177.5), and the tool axis (0, 0, -1) becomes (0, 0, 1).
    ExpectMotions("absolute", ReadAll(lines, ClsfFrame::Absolute, &notes),
                  {{3, F, {-120.2591 + 222.6719, -1196.5, 142.5 + 177.5}, {0, 0, 1}},
                   {4, F, {-120.2591 + 2, -1196.5 + 1, 142.5 - 3}, {0, 0, 1}}});
    // Each ReadAll uses a new reader, so the count is again 1 and not an accumulated 2.
    EXPECT_EQ(notes.Get(ReadNoteKind::Frame).count, 1u);

    // A frame that only moves the origin does not turn anything.
    ReadAll({"MSYS/393.0,-297.5,3.0,1,0,0,0,1,0"}, ClsfFrame::AsWritten, &notes);
    // Unit X and Y axes with only an offset origin produce no Frame note at all.
    EXPECT_EQ(notes.Get(ReadNoteKind::Frame).count, 0u);
}

TEST(ClsfReader, ANumberBeyondTheRangeMakesNoMotion) {
    // 400 nines overflow a double just as 1e400 does.
    const std::string digits(400, '9');
    const std::string huge = "GOTO/1," + digits + ",3";
    const std::vector<const char*> lines = {"GOTO/1,2,3,0,1,0", "GOTO/1,2,1e400,0,0,1", huge.c_str(), "GOTO/4,5,6",
                                            "FEDRAT/MMPM,1e999"};
    ReadNotes notes;
    ExpectMotions("huge numbers", ReadAll(lines, ClsfFrame::AsWritten, &notes),
                  {{1, F, {1, 2, 3}, {0, 1, 0}}, {4, F, {4, 5, 6}, {0, 1, 0}}});
    const ReadNote& note = notes.Get(ReadNoteKind::Number);
    EXPECT_EQ(note.count, 3u);
    EXPECT_EQ(note.firstLine, 2u);
    EXPECT_EQ(note.sample, "1e400");
}

}  // namespace
}  // namespace kinecalc
