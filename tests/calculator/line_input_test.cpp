/*
 * Checks the one-line input path of the calculator. ExtractKeyValue and TakeKeyValue pull the
 * value text that follows a key out of a line. EstrChange spreads a typed line over the angle or
 * vector fields of a built-in row and then solves. AutoFillLine joins field texts back into a
 * line, AppendVectorLength adds a length, and StepAngle steps an angle by an increment. RunLine
 * drives every EstrChange case: it starts from a fresh FieldHolder and collects each reported line
 * as its Russian text, so a case compares field texts and message lists.
 */
#include <gtest/gtest.h>

#include "messages/calculator_texts.h"
#include "calculator/line_input.h"
#include "calculator/stepping.h"
#include "solve_test_support.h"

namespace kinecalc::test {
namespace {

using Messages = std::vector<std::string>;

TEST(ExtractKeyValue, TakesBlanksBeforeDigitsAndSignsAndPointsAnywhere) {
    struct Case {
        const char* line;
        const char* key;
        int length;
        const char* value;
    };
    const Case cases[] = {
        {"A -12.5 B 3", "A", 6, " -12.5"},
        {"A 12-3 ", "A", 5, " 12-3"},
        {"A B 7", "A", 1, " "},
        {"A", "A", 0, ""},
        {"AB", "A", 0, ""},
        {"A   .5.+ C", "A", 7, "   .5.+"},
        {"Theta 30 Phi 45", "Phi", 3, " 45"},
        {"xA 5", "A", 2, " 5"},  // a key inside a longer word is found too
        {"A 5 A 6", "A", 2, " 5"},
        {"A 5Б", "A", 2, " 5"},
    };
    for (const Case& c : cases) {
        // The sentinel shows whether out was written: a found key with no value still sets it to
        // an empty text, while an absent key leaves it as it was.
        std::string out = "untouched";
        EXPECT_EQ(ExtractKeyValue(c.line, c.key, out), c.length) << c.line;
        EXPECT_EQ(out, c.value) << c.line;
    }
    std::string out = "untouched";
    EXPECT_EQ(ExtractKeyValue("B 5", "A", out), 0);
    EXPECT_EQ(out, "untouched");
}

// The key and its value are overwritten with as many blanks, so the line keeps its length. Here "C
// 40" becomes four blanks and "B 30" stays. With a zero-length value the key itself is left in
// place, so a later search still finds it.
TEST(TakeKeyValue, BlanksTheKeyAndItsValueOnly) {
    std::string line = "B 30 C 40";
    EXPECT_EQ(TakeKeyValue(line, "C"), 3);
    EXPECT_EQ(line, "B 30     ");
    std::string keyOnly = "C, 5";
    EXPECT_EQ(TakeKeyValue(keyOnly, "C"), 0);
    EXPECT_EQ(keyOnly, "C, 5");
}

// Collects what one EstrChange call leaves behind: the fields it wrote and every message as text.
struct LineRun {
    FieldHolder fields;
    Messages messages;
};

// For an index outside the catalogue EstrChange is never called, so the run holds untouched
// default fields and no messages.
LineRun RunLine(int machine, int method, const std::string& line, bool enabled = true) {
    LineRun run;
    if (IsMachineIndex(machine))
        EstrChange(BuiltInMachine(machine), method, enabled, line, run.fields,
                   [&run](const CalculatorLine& line) { run.messages.push_back(CalculatorText(Language::Russian, line)); });
    return run;
}

// In method 0 a key is one of the row's present axis names, matched by case. Keyed values are
// taken first, then the remaining bare numbers fill the slots from the first onward, skipping
// keyed slots. So on row 3, "B=30 5" puts 30 in E2 and 5 in E1. A letter that names no present
// axis, such as A on row 3 or b, is not a key, and its number counts by position.
TEST(EstrChange, AnglesByKeyOrPosition) {
    struct Case {
        const char* name;
        int machine;
        std::string line;
        std::string e1, e2, e3;
    };
    const std::vector<Case> cases = {
        {"keys", 3, "B=30 C=40", "0.00000", "30.00000", "40.00000"},
        {"positions, even into an absent axis", 3, "10 20 30", "10.00000", "20.00000", "30.00000"},
        {"key then position", 3, "B=30 5", "5.00000", "30.00000", "0.00000"},
        {"keys match case", 3, "b=30", "30.00000", "0.00000", "0.00000"},
        {"key with no number", 9, "A B=7", "0.00000", "7.00000", "0.00000"},
        {"spherical keys out of order", 0, "Phi=45 Theta=30", "30.00000", "45.00000", "1.00000"},
        {"key wins over position", 3, "1 2 3 C=9", "1.00000", "2.00000", "9.00000"},
        {"separators", 3, "(B;-30)|(C,45)", "0.00000", "-30.00000", "45.00000"},
        {"comma separates numbers", 17, "1,5", "1.00000", "5.00000", "0.00000"},
        {"Cyrillic stops the numbers", 17, "1 Б 2 3", "1.00000", "0.00000", "0.00000"},
        {"Cyrillic ends a key value", 3, "C=4Б 1", "0.00000", "0.00000", "4.00000"},
        {"decimals rounded by the field", 17, "1.234567 -0.000004", "1.23457", "-0.00000", "0.00000"},
        {"value text 12-3", 3, "C=12-3", "0.00000", "0.00000", "12.00000"},
        {"absent axis is no key", 3, "A=5 7", "5.00000", "7.00000", "0.00000"},
        {"the appended length fills a gap", 17, "1 2 = 2.2360679775", "1.00000", "2.00000", "2.23607"},
        {"fourth number ignored", 17, "1 2 3 4", "1.00000", "2.00000", "3.00000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Method 0 reads angles into E1..E3, which the field rounds to five decimals.
        const LineRun run = RunLine(c.machine, 0, c.line);
        EXPECT_EQ(run.fields.Text(Field::E1), c.e1);
        EXPECT_EQ(run.fields.Text(Field::E2), c.e2);
        EXPECT_EQ(run.fields.Text(Field::E3), c.e3);
    }
}

TEST(EstrChange, LettersOfOtherKeysStayKeysForLaterAxes) {
    // Theta is searched first; blanking it must leave "Phi" intact.
    const LineRun run = RunLine(0, 0, "Theta=10;Phi=20");
    EXPECT_EQ(run.fields.Text(Field::E1), "10.00000");
    EXPECT_EQ(run.fields.Text(Field::E2), "20.00000");
}

// EstrChange solves after writing. B 200 lies outside row 3's 0..180 travel both before and after
// wrapping, so it is reported twice, and every field equals a direct solve of the same texts.
TEST(EstrChange, RunsSolveOnTheFieldsItWrote) {
    const LineRun run = RunLine(3, 0, "B=200");
    EXPECT_EQ(run.messages, (Messages{"DMU-50ev>! B 0.0°..180.0°", "DMU-50ev>! B 0.0°..180.0°"}));
    const SolveRun direct = RunSolve(3, 0, {"0", "200", "0"});
    for (Field field : {Field::E1, Field::E2, Field::E3, Field::E4, Field::E5, Field::E6})
        EXPECT_EQ(run.fields.Text(field), direct.fields.Text(field)) << FieldName(field);
}

// On row 17 in method 1 the numbers go to E4..E6 and are checked by EstrChange itself. Its
// messages are single lines with a four-decimal koef, unlike Solve's two-line reports. An empty or
// letters-only line counts as a zero vector and becomes (0, 0, 1). "(1;2;2)" has length 3, so koef
// is 0.3333.
TEST(EstrChange, VectorLineIsNormalisedWithItsOwnMessages) {
    struct Case {
        const char* name;
        std::string line;
        Messages messages;
        std::string i, j, k;
    };
    const std::string zero = "Проверка ввода: !! вектор={i,j,k} - нулевой.";
    const std::vector<Case> cases = {
        {"keys are only letters", "i=0 j=0 k=2",
         {"Проверка ввода: !! вектор={i,j,k} - не нормирован->нормируем... koef=0.5000 "}, "0.00000000",
         "0.00000000", "1.00000000"},
        {"empty", "", {zero}, "0.00000000", "0.00000000", "1.00000000"},
        {"initial text", "a b c", {zero}, "0.00000000", "0.00000000", "1.00000000"},
        {"unit", "0.6 0.8 0", {}, "0.60000000", "0.80000000", "0.00000000"},
        {"length 3", "(1;2;2)", {"Проверка ввода: !! вектор={i,j,k} - не нормирован->нормируем... koef=0.3333 "},
         "0.33333333", "0.66666667", "0.66666667"},
        {"appended length ignored", "0 0.6 0.8 = 1.0000000000", {}, "0.00000000", "0.60000000", "0.80000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LineRun run = RunLine(17, 1, c.line);
        EXPECT_EQ(run.messages, c.messages);  // Solve adds nothing: the vector is unit now
        EXPECT_EQ(run.fields.Text(Field::E4), c.i);
        EXPECT_EQ(run.fields.Text(Field::E5), c.j);
        EXPECT_EQ(run.fields.Text(Field::E6), c.k);
    }
}

// A switched-off call in either method, and row 18 outside the catalogue, leave every field equal
// to a fresh FieldHolder and report nothing.
TEST(EstrChange, DoesNothingWhenSwitchedOffOrBeyondTheCatalogue) {
    const FieldHolder initial;
    for (const LineRun& run : {RunLine(3, 0, "B=30", false), RunLine(3, 1, "1 0 0", false), RunLine(18, 0, "5")}) {
        EXPECT_TRUE(run.messages.empty());
        for (int field = 0; field < FieldCount; ++field)
            EXPECT_EQ(run.fields.Text(static_cast<Field>(field)), initial.Text(static_cast<Field>(field)));
    }
}

// The keys follow 300 blanks, so they are read from the full line and not from a prefix of it.
TEST(EstrChange, LongLinesAreReadWhole) {
    const std::string line = std::string(300, ' ') + "B=30 C=40";
    const LineRun run = RunLine(3, 0, line);
    EXPECT_EQ(run.fields.Text(Field::E2), "30.00000");
    EXPECT_EQ(run.fields.Text(Field::E3), "40.00000");
}

// Only the chosen method's fields are joined, each text with one blank between. Method 1 reads
// E4..E6, which are never set here and so hold the FieldHolder's initial texts.
TEST(AutoFillLine, JoinsTheMethodsFieldTextsAsTheyStand) {
    FieldHolder fields;
    fields.SetText(Field::E1, "0.00000");
    fields.SetText(Field::E2, "90.00000");
    fields.SetText(Field::E3, "0.00000");
    EXPECT_EQ(AutoFillLine(0, fields), "0.00000 90.00000 0.00000");
    EXPECT_EQ(AutoFillLine(1, fields), "0.0000000 0.0000000 1.0000000");
}

// The first three numbers are read with brackets, semicolons and commas as blanks. Reading stops
// at a letter or at '='. Then " = " and the Euclidean length with ten decimals are appended: "1 1
// 1" gives sqrt(3) = 1.7320508076, and an empty line gives length 0.
TEST(AppendVectorLength, AppendsTheLengthOfTheFirstThreeNumbers) {
    struct Case {
        std::string line;
        std::string result;
    };
    const Case cases[] = {
        {"1 2 2", "1 2 2 = 3.0000000000"},
        {"i=1", "i=1 = 0.0000000000"},          // the letter stops the reading
        {"(1;2,2)", "(1;2,2) = 3.0000000000"},  // separators are blanks here
        {"3 4 = 5", "3 4 = 5 = 5.0000000000"},  // '=' is no separator here
        {"", " = 0.0000000000"},
        {"1 1 1", "1 1 1 = 1.7320508076"},
        // Beyond the double range a number counts as 0, and a length beyond
        // it is not shown at all.
        {"3 4 1" + std::string(400, '0'), "3 4 1" + std::string(400, '0') + " = 5.0000000000"},
        {"17" + std::string(307, '0') + " 17" + std::string(307, '0'),
         "17" + std::string(307, '0') + " 17" + std::string(307, '0')},
    };
    for (const Case& c : cases) EXPECT_EQ(AppendVectorLength(c.line), c.result) << c.line;
}

// Each text is read for its leading number, with 0 for unreadable text, and the result is field +
// sign * increment printed with six decimals. "1,5" reads as 1, so stepping by an empty increment
// (0) gives 1.000000. "12.5 deg" keeps 12.5 when the increment "abc" reads as 0.
TEST(StepAngle, AddsOrSubtractsTheIncrementWithPercentF) {
    struct Case {
        const char* field;
        const char* increment;
        int sign;
        std::string result;
    };
    const Case cases[] = {
        {"0.0000", "90", +1, "90.000000"},   {"0.0000", "90", -1, "-90.000000"},
        {"270.000000", "90", +1, "360.000000"}, {"10", "-15", +1, "-5.000000"},
        {"10", "0.5", -1, "9.500000"},       {"12.5 deg", "abc", +1, "12.500000"},
        {"1,5", "", -1, "1.000000"},         {"любое", "90", +1, "90.000000"},
        {"1e300", "0", +1, FormatFixed(1e300, 6)},
        // Texts beyond the double range count as 0; a step beyond it leaves
        // the angle where it was.
        {"1e400", "5", +1, "5.000000"},      {"10", "-1e400", +1, "10.000000"},
        {"1.7e308", "1.7e308", +1, FormatFixed(1.7e308, 6)},
    };
    for (const Case& c : cases) EXPECT_EQ(StepAngle(c.field, c.increment, c.sign), c.result) << c.field;

    // Steps accumulate with no wrapping: four clicks of 90 from 0 end at 360, not 0.
    std::string text = "0.0000";
    for (int click = 0; click < 4; ++click) text = StepAngle(text, "90", +1);
    EXPECT_EQ(text, "360.000000");
}

// A number beyond the double range is taken as 0 and named in the message
// window, in either method.
TEST(EstrChange, NumbersBeyondTheDoubleRangeAreTakenAsZero) {
    // The line blanks every Latin letter, an exponent's e too: only digits
    // reach beyond the range.
    const std::string huge = "1" + std::string(400, '0');
    // Row 2 has axes A and C. Each out-of-range number gives a two-line report naming its own
    // axis, and both angles become 0, so the solved vector is (0, 0, 1).
    const LineRun angles = RunLine(2, 0, "A=" + huge + " C=-" + huge);
    EXPECT_EQ(angles.messages, (Messages{"Проверка ввода :", "\t!! A: число вне диапазона - взят 0.",
                                         "Проверка ввода :", "\t!! C: число вне диапазона - взят 0."}));
    EXPECT_EQ(angles.fields.Text(Field::E1), "0.00000");
    EXPECT_EQ(angles.fields.Text(Field::E3), "0.00000");
    EXPECT_EQ(angles.fields.Text(Field::E4), "0.00000000");
    EXPECT_EQ(angles.fields.Text(Field::E6), "1.00000000");

    // j is taken as 0, which leaves (0, 0, 1), already unit, so the only report is the range
    // message.
    const LineRun vector = RunLine(17, 1, "0 " + huge + " 1");
    EXPECT_EQ(vector.messages, (Messages{"Проверка ввода :", "\t!! j: число вне диапазона - взят 0."}));
    EXPECT_EQ(vector.fields.Text(Field::E5), "0.00000000");
    EXPECT_EQ(vector.fields.Text(Field::E6), "1.00000000");
}

}  // namespace
}  // namespace kinecalc::test
