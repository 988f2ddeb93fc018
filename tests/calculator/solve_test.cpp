/*
 * Checks Solve on the catalogue rows in both methods through RunSolve and RunEngine. RunSolve
 * types three texts into a row's angle or vector fields, runs Solve and collects the messages as
 * text. RunEngine returns the engine's own angles and vector for given numbers. Most cases first
 * work out what a row should pass to the engine, such as wrapped angles or a corrected vector,
 * then require Solve's fields to match the engine given exactly those values. Messages are
 * compared whole and in order: input check, corrections, engine notes, then limit reports.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "solve_test_support.h"

namespace kinecalc::test {
namespace {

using Messages = std::vector<std::string>;

// A zero vector is reported in two lines, this one and the next; a non-unit vector shares this
// first line, with NotUnit as its second.
const std::string kZeroVector1 = "Проверка ввода :";
const std::string kZeroVector2 = "\t!! вектор={i,j,k} - нулевой.";
// koef is the inverse of the typed length with three decimals. For example, (3, 4, 0) has length
// 5, giving "0.200". The tab and blank that open the text differ from the one-line input's own
// message.
std::string NotUnit(const std::string& koef) {
    return "\t !! вектор={i,j,k} - не нормирован->нормируем... koef=" + koef + " ";
}
// Row 0 adds these four notes at the end of every solve in either method, after any limit report.
const Messages kSphericalNotes = {
    "Cферическиe>Внимание! В Unigraphics -не общепринятое- обозначение углов !",
    "Cферическиe>Внимание!      Угол Phi (UG) -> это угол Theta=0°..+180°",
    "Cферическиe>Внимание!      Угол Theta (UG) -> это угол Phi=0°..+360°",
    "Cферическиe>Единственное решение.....",
};

void ExpectVectorFields(const SolveRun& run, const double* vector) {
    EXPECT_EQ(run.fields.Text(Field::E4), Component(vector[0]));
    EXPECT_EQ(run.fields.Text(Field::E5), Component(vector[1]));
    EXPECT_EQ(run.fields.Text(Field::E6), Component(vector[2]));
}

// Angles to vector with the typed angles 370, 730, -370 on every machine:
// which slots each machine wraps, which limits both passes report, and the
// notes it adds after the engine.
struct WrapCase {
    // Row index into the catalogue.
    int machine;
    std::array<double, 3> anglesToEngine;  // after the machine's wrapping
    Messages messages;
};

// Every row gets 370, 730, -370, and only its present axes are wrapped. On row 3, the absent first
// slot keeps 370, B 730 becomes 10, and C -370 becomes -10. Row 7's C and the C of rows 14 and 16
// keep -370. Each present axis is reported once, from the typed angle beyond its travel; the
// wrapped angle lies inside, so the pass after the engine adds nothing.
TEST(SolveAnglesToVector, EachMachineWrapsItsOwnAxesAndReportsTypedLimits) {
    const std::vector<WrapCase> cases = {
        {1, {10, 730, -10}, {"MAG3ex>! A -110.0°..110.0°", "MAG3ex>! C -360.0°..360.0°"}},
        {2, {10, 730, -10}, {"Variaxis-630>! A -120.0°..30.0°", "Variaxis-630>! C -360.0°..360.0°"}},
        {3, {370, 10, -10}, {"DMU-50ev>! B 0.0°..180.0°", "DMU-50ev>! C -360.0°..360.0°"}},
        {4, {10, 730, -10}, {"DMU-125PA>! A -120.0°..10.0°", "DMU-125PA>! C -360.0°..360.0°"}},
        {5, {370, 10, -10}, {"DMU-125PB>! B 0.0°..180.0°", "DMU-125PB>! C -360.0°..360.0°"}},
        {6, {370, 10, -10}, {"DMU-200PT>! B 0.0°..180.0°", "DMU-200PT>! C -360.0°..360.0°"}},
        {7, {370, 10, -370}, {"V-STAR (+POGO)>! B -110.0°..110.0°"}},
        {8, {370, 10, -10}, {"BФ-5BC>! B -110.0°..110.0°", "BФ-5BC>! C -360.0°..360.0°"}},
        {9, {10, 10, -370},
         {"FSQV-80KR>! A -180.0°..30.0°", "FSQV-80KR>! B -90.0°..90.0°",
          "FSQV-80KR> Преобразование (i,j,k) <-> (A,B) является однозначным. "}},
        {10, {10, 10, -370},
         {"MA655c5>! A -21.5°..21.5°", "MA655c5>! B -21.5°..21.5°",
          "MA655c5> Преобразование (i,j,k) <-> (A,B) является однозначным. "}},
        {11, {10, 10, -370},
         {">ФП-14В7>! A -21.5°..21.5°", ">ФП-14В7>! B -21.5°..21.5°",
          ">ФП-14В7> Преобразование (i,j,k) <-> (A,B) является однозначным. "}},
        {12, {370, 10, -10}, {"NC-1325IP>! B -105.0°..105.0°", "NC-1325IP>! C -200.0°..200.0°"}},
        {13, {10, 730, -10}, {"PФП-6K>! A -30.0°..30.0°", "PФП-6K>! C -270.0°..270.0°"}},
        {14, {370, 10, -370}, {"AGP630-800b>! B -360.0°..360.0°"}},
        {15, {370, 10, -10}, {"DMU-35M>! B -15.0°..105.0°", "DMU-35M>! C -360.0°..360.0°"}},
        {16, {10, 730, -370}, {"Kлеп. авт. Ipac>! A -180.0°..180.0°"}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE("machine " + std::to_string(c.machine));
        const SolveRun run = RunSolve(c.machine, 0, {"370", "730", "-370"});
        const EngineRun engine = RunEngine(c.machine, 0, c.anglesToEngine);
        EXPECT_EQ(run.messages, c.messages);
        EXPECT_EQ(run.fields.Text(Field::E1), Angle(c.anglesToEngine[0]));
        EXPECT_EQ(run.fields.Text(Field::E2), Angle(c.anglesToEngine[1]));
        EXPECT_EQ(run.fields.Text(Field::E3), Angle(c.anglesToEngine[2]));
        ExpectVectorFields(run, engine.vector);
        EXPECT_TRUE(run.fields.AuxVisible());
        EXPECT_EQ(run.fields.Text(Field::E11), "");  // not written in this method
    }
}

// On row 3 an angle moves by one turn only when beyond ±360, so 400 becomes 40 while 200 and -360
// stay. Row 7's C moves by 360 only beyond ±400, and only once: 450 becomes 90, 380 stays, and 770
// becomes 410. An angle still outside its travel after wrapping is reported again by the second
// pass, and on row 9 the engine's note falls between the two reports.
TEST(SolveAnglesToVector, LimitPassesBeforeAndAfterTheBranch) {
    struct Case {
        const char* name;
        int machine;
        std::array<std::string, 3> angles;
        std::string e1, e2, e3;
        Messages messages;
    };
    const std::string b50 = "DMU-50ev>! B 0.0°..180.0°";
    const std::string cStar = "V-STAR (+POGO)>! C -400.0°..400.0°";
    const std::vector<Case> cases = {
        {"B 200 stays, reported twice", 3, {"0", "200", "0"}, "0.00000", "200.00000", "0.00000", {b50, b50}},
        {"B 180 is inside", 3, {"0", "180", "0"}, "0.00000", "180.00000", "0.00000", {}},
        {"B 400 wraps to 40", 3, {"0", "400", "0"}, "0.00000", "40.00000", "0.00000", {b50}},
        {"400 step: 450 to 90", 7, {"0", "0", "450"}, "0.00000", "0.00000", "90.00000", {cStar}},
        {"400 step: 380 stays", 7, {"0", "0", "380"}, "0.00000", "0.00000", "380.00000", {}},
        {"400 step: -401 to -41", 7, {"0", "0", "-401"}, "0.00000", "0.00000", "-41.00000", {cStar}},
        {"400 step: one step only", 7, {"0", "0", "770"}, "0.00000", "0.00000", "410.00000", {cStar, cStar}},
        {"400 step: -770 to -410", 7, {"0", "0", "-770"}, "0.00000", "0.00000", "-410.00000", {cStar, cStar}},
        {"note between the passes", 9, {"-200", "0", "0"}, "-200.00000", "0.00000", "0.00000",
         {"FSQV-80KR>! A -180.0°..30.0°", "FSQV-80KR> Преобразование (i,j,k) <-> (A,B) является однозначным. ",
          "FSQV-80KR>! A -180.0°..30.0°"}},
        {"lower bound of wrapping kept", 3, {"0", "-360", "-360"}, "0.00000", "-360.00000", "-360.00000", {b50, b50}},
        {"absent axis never reported", 3, {"999", "0", "0"}, "999.00000", "0.00000", "0.00000", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SolveRun run = RunSolve(c.machine, 0, c.angles);
        EXPECT_EQ(run.messages, c.messages);
        EXPECT_EQ(run.fields.Text(Field::E1), c.e1);
        EXPECT_EQ(run.fields.Text(Field::E2), c.e2);
        EXPECT_EQ(run.fields.Text(Field::E3), c.e3);
    }
}

// Row 17 writes each angle back as read: leading blanks are skipped and the number's trailing
// letters ignored, "1,5" reads as 1 and "abc" as 0. Its vector is (0, 0, 1) whatever the angles.
TEST(SolveAnglesToVector, NoneWritesTheAnglesBackAndTheUpVector) {
    const SolveRun run = RunSolve(17, 0, {"  12.345678xyz", "1,5", "abc"});
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(run.fields.Text(Field::E1), "12.34568");
    EXPECT_EQ(run.fields.Text(Field::E2), "1.00000");
    EXPECT_EQ(run.fields.Text(Field::E3), "0.00000");
    EXPECT_EQ(run.fields.Text(Field::E4), "0.00000000");
    EXPECT_EQ(run.fields.Text(Field::E5), "0.00000000");
    EXPECT_EQ(run.fields.Text(Field::E6), "1.00000000");
}

TEST(SolveAnglesToVector, KnownVectors) {
    // Head and table kinematics at simple angles; the engine's degree factor
    // is 3.1415926/180, so the last digits are the program's own.
    struct Case {
        int machine;
        std::array<std::string, 3> angles;
        std::string i, j, k;
    };
    const std::vector<Case> cases = {
        {3, {"0", "30", "40"}, "0.31389622", "0.17594449", "0.93301270"},
        {2, {"-30", "0", "-45"}, "0.35355338", "0.35355339", "0.86602541"},
        {17, {"30", "0", "0"}, "0.00000000", "0.00000000", "1.00000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("machine " + std::to_string(c.machine));
        const SolveRun run = RunSolve(c.machine, 0, c.angles);
        EXPECT_EQ(run.fields.Text(Field::E4), c.i);
        EXPECT_EQ(run.fields.Text(Field::E5), c.j);
        EXPECT_EQ(run.fields.Text(Field::E6), c.k);
    }
}

// Both methods are given in-range input, so the notes are the only messages.
TEST(SolveSpherical, BothMethodsHideTheAuxFieldsAndEndWithTheNotes) {
    for (int method : {0, 1}) {
        SCOPED_TRACE("method " + std::to_string(method));
        const SolveRun run = RunSolve(0, method, method == 0 ? std::array<std::string, 3>{"30", "45", "0"}
                                                             : std::array<std::string, 3>{"0.6", "0", "0.8"});
        EXPECT_FALSE(run.fields.AuxVisible());
        EXPECT_EQ(run.messages, kSphericalNotes);
    }
}

TEST(SolveSpherical, ThetaWrapsByAFullTurn) {
    // Theta 200 is the direction of Theta 160 at Phi + 180; a wrap by 180
    // would have made it Theta 20, another direction.
    const SolveRun run = RunSolve(0, 0, {"200", "0", "0"});
    const EngineRun engine = RunEngine(0, 0, {200, 0, 0});
    const EngineRun wrongWrap = RunEngine(0, 0, {20, 0, 0});
    EXPECT_EQ(run.fields.Text(Field::E1), Angle(engine.angles[0]));
    EXPECT_EQ(run.fields.Text(Field::E2), Angle(engine.angles[1]));
    ExpectVectorFields(run, engine.vector);
    EXPECT_NE(run.fields.Text(Field::E4), Component(wrongWrap.vector[0]));

    // The Theta 200 limit report comes before the notes.
    Messages expected = {"Cферическиe>! Theta 0.0°..180.0°"};
    expected.insert(expected.end(), kSphericalNotes.begin(), kSphericalNotes.end());
    EXPECT_EQ(run.messages, expected);

    // The engine input {200, -5, 0} shows Theta 560 brought down by one turn and Phi -725 up by
    // two turns (-725 + 720 = -5).
    const SolveRun wrapped = RunSolve(0, 0, {"560", "-725", "0"});
    const EngineRun wrappedEngine = RunEngine(0, 0, {200, -5, 0});
    EXPECT_EQ(wrapped.fields.Text(Field::E1), Angle(wrappedEngine.angles[0]));
    EXPECT_EQ(wrapped.fields.Text(Field::E2), Angle(wrappedEngine.angles[1]));
    ExpectVectorFields(wrapped, wrappedEngine.vector);
}

// Row 17 shows the input check alone. A vector shorter than about 1e-6, such as length 7.07e-7
// here, counts as zero, as does unreadable text, and both become (0, 0, 1). A longer non-unit
// vector is scaled by koef: (0, -0.2, 0.2236068) has length 0.3, giving koef 3.333. A length
// within 1e-6 of 1 passes unchanged and silent, as 1.000001 does.
TEST(SolveInputCheck, ZeroAndNonUnitVectors) {
    struct Case {
        const char* name;
        std::array<std::string, 3> vector;
        Messages messages;
        std::string i, j, k;
    };
    const std::vector<Case> cases = {
        {"zero", {"0", "0", "0"}, {kZeroVector1, kZeroVector2}, "0.00000000", "0.00000000", "1.00000000"},
        {"near zero", {"0.0000005", "0", "0.0000005"}, {kZeroVector1, kZeroVector2}, "0.00000000", "0.00000000",
         "1.00000000"},
        {"unreadable", {"i", "j", "k"}, {kZeroVector1, kZeroVector2}, "0.00000000", "0.00000000", "1.00000000"},
        {"length 2", {"0", "0", "2"}, {kZeroVector1, NotUnit("0.500")}, "0.00000000", "0.00000000", "1.00000000"},
        {"length 5", {"3", "4", "0"}, {kZeroVector1, NotUnit("0.200")}, "0.60000000", "0.80000000", "0.00000000"},
        {"length 1/3", {"0", "-0.2", "0.2236068"}, {kZeroVector1, NotUnit("3.333")}, "0.00000000", "-0.66666666",
         "0.74535600"},
        {"unit within 1e-6", {"0.6", "0.8", "0"}, {}, "0.60000000", "0.80000000", "0.00000000"},
        {"just long enough", {"0", "0", "1.000001"}, {}, "0.00000000", "0.00000000", "1.00000100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SolveRun run = RunSolve(17, 1, c.vector);
        EXPECT_EQ(run.messages, c.messages);
        EXPECT_EQ(run.fields.Text(Field::E4), c.i);
        EXPECT_EQ(run.fields.Text(Field::E5), c.j);
        EXPECT_EQ(run.fields.Text(Field::E6), c.k);
        for (Field field : {Field::E1, Field::E2, Field::E3, Field::E11, Field::E22, Field::E33})
            EXPECT_EQ(run.fields.Text(field), "0.00000") << FieldName(field);
    }
}

// Vector to angles: what each machine does to the checked vector before the
// engine, and what it reports after it. The expected angles come from the
// engine given the corrected vector, which is what the driver must pass on.
struct VectorCase {
    const char* name;
    int machine;
    // Texts typed into E4..E6.
    std::array<std::string, 3> typed;
    // The vector the row should pass to the engine after the input check and its own correction;
    // it need not be unit, as {1, 0, 1} shows.
    std::array<double, 3> vectorToEngine;
    Messages before;     // messages before the engine's
    bool alternatives;   // the two "Доп. решение" lines follow
    Messages after;      // further messages after the engine, second limit pass included
};

// Rows 3, 5, 6, 10 and 13 flip a negative k and report it, while rows 4, 9, 1 and 7 pass it on
// unchanged. Rows 4, 10, 11 and 13 replace a k within 1e-6 of 0 by 1 without rescaling, so (1, 0,
// 0) reaches the engine as (1, 0, 1). Row 14 reports a non-zero j and row 16 a non-zero i, but
// neither changes the vector.
TEST(SolveVectorToAngles, MachineCorrectionsAndReports) {
    const std::string k0 = "Предупреждение! k=0 - ошибка! - исправляем....";
    const std::string kNeg = "Предупреждение! k<0 - ошибка! - исправляем....";
    const std::string unique = " Преобразование (i,j,k) <-> (A,B) является однозначным. ";
    const std::vector<VectorCase> cases = {
        {"DMU-50ev k<0", 3, {"0", "0.6", "-0.8"}, {0, 0.6, 0.8}, {"DMU-50ev>" + kNeg}, true, {}},
        {"DMU-50ev k>0", 3, {"0.6", "0", "0.8"}, {0.6, 0, 0.8}, {}, true, {}},
        {"DMU-125PB k<0", 5, {"0", "0.6", "-0.8"}, {0, 0.6, 0.8}, {"DMU-125PB>" + kNeg}, true, {}},
        {"DMU-200PT k<0", 6, {"0.6", "0", "-0.8"}, {0.6, 0, 0.8}, {"DMU-200PT>" + kNeg}, true, {}},
        {"DMU-125PA k=0", 4, {"1", "0", "0"}, {1, 0, 1}, {"DMU-125PA>" + k0}, false,
         {"DMU-125PA>! A -120.0°..10.0°"}},
        {"DMU-125PA k<0 kept", 4, {"0", "0.6", "-0.8"}, {0, 0.6, -0.8}, {}, false,
         {"DMU-125PA>! A -120.0°..10.0°"}},
        {"MA655c5 k within 1e-6 of 0", 10, {"0.6", "0.8", "-0.0000009"}, {0.6, 0.8, 1}, {"MA655c5>" + k0}, false,
         {"MA655c5>" + unique, "MA655c5>! A -21.5°..21.5°", "MA655c5>! B -21.5°..21.5°"}},
        {"MA655c5 k<0", 10, {"0", "0.2", "-0.9797959"}, {0, 0.2, 0.9797959}, {"MA655c5>" + kNeg}, false,
         {"MA655c5>" + unique}},
        {">ФП-14В7 k=0", 11, {"0", "1", "0"}, {0, 1, 1}, {">ФП-14В7>" + k0}, false,
         {">ФП-14В7>" + unique, ">ФП-14В7>! A -21.5°..21.5°"}},
        {"PФП-6K k=0", 13, {"1", "0", "0"}, {1, 0, 1}, {"PФП-6K>" + k0}, false,
         {"PФП-6K>! A -30.0°..30.0°", "PФП-6K>! C -270.0°..270.0°"}},  // C 270.0000046: the degree factor
        {"PФП-6K k<0", 13, {"0", "0.2", "-0.9797959"}, {0, 0.2, 0.9797959}, {"PФП-6K>" + kNeg}, false, {}},
        {"FSQV-80KR k<0 kept", 9, {"0", "0.6", "-0.8"}, {0, 0.6, -0.8}, {}, false, {"FSQV-80KR>" + unique}},
        {"AGP630-800b j test", 14, {"0", "0.6", "0.8"}, {0, 0.6, 0.8}, {"AGP630-800b>! должно быть j=0 "}, false,
         {}},
        {"AGP630-800b j=0", 14, {"0.6", "0", "0.8"}, {0.6, 0, 0.8}, {}, false, {}},
        {"Ipac i test", 16, {"0.6", "0", "0.8"}, {0.6, 0, 0.8}, {"Kлеп. авт. Ipac>! должно быть i=0 "}, false, {}},
        {"MAG3ex no correction", 1, {"0", "0.6", "-0.8"}, {0, 0.6, -0.8}, {}, false, {"MAG3ex>! A -110.0°..110.0°"}},
        {"V-STAR no correction", 7, {"0.6", "0", "-0.8"}, {0.6, 0, -0.8}, {}, false,
         {"V-STAR (+POGO)>! B -110.0°..110.0°"}},
        {"DMU-35M no correction", 15, {"0.6", "0", "0.8"}, {0.6, 0, 0.8}, {}, false,
         {"DMU-35M>! C -360.0°..360.0°"}},  // C 360.0000061
    };
    for (const VectorCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SolveRun run = RunSolve(c.machine, 1, c.typed);
        const EngineRun engine = RunEngine(c.machine, 1, c.vectorToEngine);
        // The expected list is built in call order: the corrections, then for rows 3, 5 and 6 the
        // two alternative solutions from engine angles 7, 8 and 10, 11 with four decimals, then
        // the later messages.
        Messages expected = c.before;
        const std::string prefix = MessagePrefix(c.machine);
        if (c.alternatives) {
            expected.push_back(prefix + "Доп. решение 1: B3=" + FormatFixed(engine.angles[7], 4) +
                               "  С3=" + FormatFixed(engine.angles[8], 4) + " ");
            expected.push_back(prefix + "Доп. решение 2: B4=" + FormatFixed(engine.angles[10], 4) +
                               "  С4=" + FormatFixed(engine.angles[11], 4) + " ");
        }
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(run.messages, expected);
        // E1..E3 and E11..E33 hold the engine's angles 0..5 in that order.
        const Field angleFields[6] = {Field::E1, Field::E2, Field::E3, Field::E11, Field::E22, Field::E33};
        for (int slot = 0; slot < 6; ++slot)
            EXPECT_EQ(run.fields.Text(angleFields[slot]), Angle(engine.angles[slot])) << FieldName(angleFields[slot]);
        ExpectVectorFields(run, engine.vector);
        EXPECT_TRUE(run.fields.AuxVisible());
    }
}

// On row 5, (0, 0.6, 0.8) gives B 53.1301 with C 70.52878, and the second fields give the same B
// with C a turn lower, at -289.47123. The two alternatives pair B -53.1301 with C 289.4712 and
// with C -70.5288, which lie one turn apart.
TEST(SolveVectorToAngles, KnownAlternativeSolutions) {
    const SolveRun run = RunSolve(5, 1, {"0", "0.6", "0.8"});
    EXPECT_EQ(run.messages, (Messages{"DMU-125PB>Доп. решение 1: B3=-53.1301  С3=289.4712 ",
                                      "DMU-125PB>Доп. решение 2: B4=-53.1301  С4=-70.5288 "}));
    EXPECT_EQ(run.fields.Text(Field::E2), "53.13010");
    EXPECT_EQ(run.fields.Text(Field::E3), "70.52878");
    EXPECT_EQ(run.fields.Text(Field::E22), "53.13010");
    EXPECT_EQ(run.fields.Text(Field::E33), "-289.47123");
}

TEST(SolveVectorToAngles, NcMachineStepsCIntoItsRange) {
    // The engine gives this machine C in (0, 360]; above 200 it is shown a
    // turn lower, before the second limit pass, which then has nothing to say.
    const SolveRun run = RunSolve(12, 1, {"0", "-0.6", "0.8"});
    const EngineRun engine = RunEngine(12, 1, {0, -0.6, 0.8});
    ASSERT_GT(engine.angles[2], 200);
    EXPECT_EQ(run.fields.Text(Field::E3), Angle(engine.angles[2] - 360));
    EXPECT_EQ(run.fields.Text(Field::E33), Angle(engine.angles[5]));  // only C itself is stepped
    EXPECT_TRUE(run.messages.empty());

    // A C at or below 200 is shown as the engine gives it.
    const SolveRun inside = RunSolve(12, 1, {"0", "0.6", "0.8"});
    const EngineRun insideEngine = RunEngine(12, 1, {0, 0.6, 0.8});
    ASSERT_LE(insideEngine.angles[2], 200);
    EXPECT_EQ(inside.fields.Text(Field::E3), Angle(insideEngine.angles[2]));
}

// The text "любое" goes into both C fields when the vector handed on lies along C. That includes
// row 3's (0, 0, -1) after its k<0 flip, row 2's (0, 0, -1) without one, and row 8's zero vector
// after it becomes (0, 0, 1). It never goes into E1, and never on a tilted vector, a row without
// C, or row 17.
TEST(SolveVectorToAngles, AnyCWhenTheToolLiesAlongTheCAxis) {
    struct Case {
        const char* name;
        int machine;
        std::array<std::string, 3> vector;
        bool any;
    };
    const std::vector<Case> cases = {
        {"Variaxis up", 2, {"0", "0", "1"}, true},
        {"Variaxis down, no k<0 correction", 2, {"0", "0", "-1"}, true},
        {"DMU-50ev down, corrected", 3, {"0", "0", "-1"}, true},
        {"DMU-125PB up", 5, {"0", "0", "1"}, true},
        {"zero vector becomes up", 8, {"0", "0", "0"}, true},
        {"tilted", 2, {"0", "0.6", "0.8"}, false},
        {"no C axis", 9, {"0", "0", "1"}, false},
        {"none", 17, {"0", "0", "1"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SolveRun run = RunSolve(c.machine, 1, c.vector);
        EXPECT_EQ(run.fields.Text(Field::E3) == "любое", c.any);
        EXPECT_EQ(run.fields.Text(Field::E33) == "любое", c.any);
        EXPECT_NE(run.fields.Text(Field::E1), "любое");
    }
}

TEST(SolveVectorToAngles, MessageOrderOfOneCall) {
    // Input check, corrections before the engine, notes after it, then the
    // second limit pass.
    const SolveRun run = RunSolve(10, 1, {"0", "1.2", "-1.6"});
    // (0, 1.2, -1.6) has length 2, so koef is 0.500 and the checked vector is (0, 0.6, -0.8). Its
    // k is then flipped before the engine, whose note precedes the A limit report.
    EXPECT_EQ(run.messages,
              (Messages{kZeroVector1, NotUnit("0.500"), "MA655c5>Предупреждение! k<0 - ошибка! - исправляем....",
                        "MA655c5> Преобразование (i,j,k) <-> (A,B) является однозначным. ",
                        "MA655c5>! A -21.5°..21.5°"}));
}

TEST(SolveVectorToAngles, NoneWritesZeroAnglesAndTheCheckedVector) {
    // (0, 0, -3) is only scaled, to (0, 0, -1); row 17 makes no k correction.
    const SolveRun run = RunSolve(17, 1, {"0", "0", "-3"});
    EXPECT_EQ(run.messages, (Messages{kZeroVector1, NotUnit("0.333")}));
    for (Field field : {Field::E1, Field::E2, Field::E3, Field::E11, Field::E22, Field::E33})
        EXPECT_EQ(run.fields.Text(field), "0.00000") << FieldName(field);
    EXPECT_EQ(run.fields.Text(Field::E6), "-1.00000000");
}

TEST(SolveRobustness, HugeAndOverflowingNumbersAreShownWhole) {
    // 1e300 has 301 integer digits: shown whole, not cut to a scratch size.
    // A number beyond the double range is taken as 0, and the user is told.
    const SolveRun huge = RunSolve(17, 0, {"1e300", "-1e400", "0"});
    EXPECT_EQ(huge.fields.Text(Field::E1), FormatFixed(1e300, 5));
    // 301 integer digits, the point and five decimals make 307 characters.
    EXPECT_EQ(huge.fields.Text(Field::E1).size(), 307u);
    EXPECT_EQ(huge.fields.Text(Field::E2), "0.00000");
    EXPECT_EQ(huge.messages, (Messages{"Проверка ввода :", "\t!! B: число вне диапазона - взят 0."}));

    // No field and no message ever shows a non-finite number, on any machine.
    const auto expectFinite = [](const SolveRun& run) {
        for (int field = 0; field < FieldCount; ++field) {
            const std::string text = run.fields.Text(static_cast<Field>(field));
            EXPECT_EQ(text.find("inf"), std::string::npos) << text;
            EXPECT_EQ(text.find("nan"), std::string::npos) << text;
        }
        for (const std::string& message : run.messages) {
            EXPECT_EQ(message.find("inf"), std::string::npos) << message;
            EXPECT_EQ(message.find("nan"), std::string::npos) << message;
        }
    };
    // For every row, i in method 1 and the middle angle in method 0 are beyond range. The angle
    // report names the row's own second axis. The last run's components square past the double
    // range.
    for (int machine = 0; machine < MachineCount; ++machine) {
        SCOPED_TRACE("machine " + std::to_string(machine));
        const SolveRun vector = RunSolve(machine, 1, {"1e400", "0", "1"});
        EXPECT_EQ(vector.messages.at(0), "Проверка ввода :");
        EXPECT_EQ(vector.messages.at(1), "\t!! i: число вне диапазона - взят 0.");
        expectFinite(vector);
        const SolveRun angles = RunSolve(machine, 0, {"1e308", "-1e400", "1e400"});
        EXPECT_EQ(angles.messages.at(1), "\t!! " + std::string(MachineTable[machine].AxisName[1]) +
                                             ": число вне диапазона - взят 0.");
        expectFinite(angles);
        expectFinite(RunSolve(machine, 1, {"1e308", "1e308", "-1e308"}));
    }
}

// Squaring components above about 1.3e154 overflowed: the vector became
// (0, 0, 0) and (0, 0, 1) was solved instead of its own direction.
TEST(SolveRobustness, HugeVectorsSolveTheirOwnDirection) {
    const SolveRun run = RunSolve(2, 1, {"1e200", "1e200", "0"});
    EXPECT_EQ(run.fields.Text(Field::E4), "0.70710678");
    EXPECT_EQ(run.fields.Text(Field::E5), "0.70710678");
    EXPECT_EQ(run.fields.Text(Field::E6), "0.00000000");
    // koef is 1/(1.414e200), so it shows as 0.000 with three decimals.
    EXPECT_EQ(run.messages.at(1), NotUnit("0.000"));
    // (1, 1, 0) points the same way, so all six angle fields must match it.
    const SolveRun plain = RunSolve(2, 1, {"1", "1", "0"});
    for (Field field : {Field::E1, Field::E2, Field::E3, Field::E11, Field::E22, Field::E33})
        EXPECT_EQ(run.fields.Text(field), plain.fields.Text(field)) << FieldName(field);
}

// Row 18 is outside the catalogue, so the typed "0" stays in E4 unformatted.
TEST(SolveRobustness, MachineIndexOutsideTheCatalogueChangesNothing) {
    const SolveRun run = RunSolve(18, 1, {"0", "0", "0"});
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(run.fields.Text(Field::E4), "0");
}

}  // namespace
}  // namespace kinecalc::test
