/*
 * Tests the check and comparison report texts. For every detail code, FindingDetail must give the
 * fixed Russian and English sentence. FindingCountsLine and CompareSummaryText must choose the
 * right counted noun forms. Whole English reports, built from corpus programs on several built-in
 * machines, must contain no Cyrillic. The Axes fixture supplies axis names and ranges to the
 * detail texts, and MadeFinding builds each finding from its kind, code, axis, value, limit and
 * count.
 */
#include "messages/check_texts.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "check/program_files.h"
#include "compare/compare_files.h"
#include "engine/machine.h"
#include "messages/compare_texts.h"

namespace kinecalc {
namespace {

using check::DetailCode;
using check::Finding;
using check::FindingKind;

// A machine with A and C, and X, Y, Z for the linear findings.
struct Axes {
    // Rotary slots 0 and 2 hold A and C while slot 1 stays default, so the findings' axis 0 prints
    // as "A" and axis 2 as "C", as in the jump and pole texts.
    CheckAxes rotary;
    // Only names are set: linear findings use axis numbers from check::LinearAxisBase, so
    // LinearAxisBase prints "X" and LinearAxisBase + 2 prints "Z".
    LinearAxes linear;
    Axes() {
        rotary[0] = {true, "A", -120, 30, true};
        rotary[2] = {true, "C", -360, 360, true};
        linear[0].name = "X";
        linear[1].name = "Y";
        linear[2].name = "Z";
    }
};

// hasLimit is always set, even where limit is 0. The count lands in facts.count and gives the
// counted noun, e.g. 5 gives "(5 motions)" and 22 gives "22 движения".
Finding MadeFinding(FindingKind kind, DetailCode code, int axis, double value, double limit, std::uint64_t count) {
    Finding f;
    f.kind = kind;
    f.facts.code = code;
    f.axis = axis;
    f.value = value;
    f.limit = limit;
    f.hasLimit = true;
    f.facts.count = count;
    return f;
}

// Every detail code in both languages: the Russian as the reports have
// always written it, the English in the trade's words.
TEST(CheckTexts, DetailsInBothLanguages) {
    const Axes axes;
    // Each move prints with its sign and its rotary axis name: moves[0] = 50 gives "A +50.00000°",
    // moves[2] = -20 gives "C -20.00000°". returnHome adds the last clause.
    Finding jump = MadeFinding(FindingKind::Jump, DetailCode::Jump, 0, 50, 0, 1);
    jump.facts.moves[0] = 50;
    jump.facts.moves[2] = -20;
    jump.facts.toolTurn = 50.67501;
    jump.facts.returnHome = true;
    Finding pole = MadeFinding(FindingKind::Pole, DetailCode::Pole, 2, 170, 0, 2);
    // A z of -0.0 must print as 0.00000, without a minus sign, in both languages.
    pole.facts.poleDirection = {0, 0, -0.0};
    pole.facts.poleDegrees = 1;
    // On a rotary axis the axis speeds read in °/min and the feeds in mm/min.
    Finding speed = MadeFinding(FindingKind::Speed, DetailCode::Speed, 0, 9000, 5400, 1);
    speed.facts.feed = 3000;
    speed.facts.reachableFeed = 1800;
    // On a linear axis the units swap: the axis speeds read in mm/min, and degreesFeed makes the
    // feeds read in °/min.
    Finding linearSpeed = MadeFinding(FindingKind::Speed, DetailCode::Speed, check::LinearAxisBase, 40000, 30000, 3);
    linearSpeed.facts.feed = 90;
    linearSpeed.facts.reachableFeed = 67.5;
    linearSpeed.facts.degreesFeed = true;
    // Axis -1 means the text names no axis. The sample is quoted with «» in Russian and “” in
    // English.
    Finding number = MadeFinding(FindingKind::Number, DetailCode::Number, -1, 2, 0, 2);
    number.facts.sample = "C1e400";
    Finding construct = MadeFinding(FindingKind::Unsupported, DetailCode::Unsupported, -1, 21, 0, 21);
    construct.facts.sample = "CYCLE800()";
    // TiltedPlane adds the parenthesis about a tilted plane or coordinate system change. A count
    // of 21 takes the Russian singular "строка" but the English plural "lines".
    construct.facts.noteKind = ReadNoteKind::TiltedPlane;

    struct Case {
        Finding finding;
        const char* russian;
        const char* english;
    };
    // Every number prints with five decimals in both languages, whatever its size.
    const std::vector<Case> cases = {
        {MadeFinding(FindingKind::Limit, DetailCode::Limit, 0, -130, -120, 5),
         "A ниже предела -120.00000°, худшее значение -130.00000° (5 движений)",
         "A below limit -120.00000°, worst value -130.00000° (5 motions)"},
        {MadeFinding(FindingKind::Unreachable, DetailCode::NoSolution, 0, 31, 30, 22),
         "нет решения в пределах хода (22 движения): A доходит до 31.00000°, ближайший предел 30.00000°",
         "no solution within travel limits (22 motions): A reaches 31.00000°, nearest limit 30.00000°"},
        {MadeFinding(FindingKind::Unreachable, DetailCode::OutOfReach, -1, 106.2602, 0, 1),
         "вектор инструмента вне досягаемости, отклонение до 106.26020° (1 движение)",
         "tool vector out of reach, off by up to 106.26020° (1 motion)"},
        {MadeFinding(FindingKind::Degenerate, DetailCode::Degenerate, -1, 0, 0, 11),
         "вектор инструмента короче 0.00100: направления нет, станок остаётся в прежнем положении (11 движений)",
         "tool vector shorter than 0.00100: no direction, the machine stays where it was (11 motions)"},
        {jump, "A +50.00000°, C -20.00000°; инструмент поворачивается на 50.67501°; возврат в исходное положение",
         "A +50.00000°, C -20.00000°; tool turns by 50.67501°; return home"},
        {pole,
         "инструмент в пределах 1.00000° от полюса (0.00000, 0.00000, 0.00000), 2 движения; C поворачивается на "
         "+170.00000°",
         "tool within 1.00000° of the pole (0.00000, 0.00000, 0.00000), 2 motions; C turns by +170.00000°"},
        {MadeFinding(FindingKind::Travel, DetailCode::Travel, check::LinearAxisBase + 2, -520, -500, 2),
         "Z ниже предела -500.00000 мм, худшее значение -520.00000 мм (2 движения)",
         "Z below limit -500.00000 mm, worst value -520.00000 mm (2 motions)"},
        {speed,
         "A должна двигаться со скоростью до 9000.00000°/мин, предел 5400.00000°/мин (1 движение); достижимая подача "
         "1800.00000 мм/мин вместо заданной 3000.00000 мм/мин",
         "A must move at up to 9000.00000°/min, limit 5400.00000°/min (1 motion); reachable feed 1800.00000 mm/min "
         "instead of programmed 3000.00000 mm/min"},
        {linearSpeed,
         "X должна двигаться со скоростью до 40000.00000 мм/мин, предел 30000.00000 мм/мин (3 движения); достижимая "
         "подача 67.50000°/мин вместо заданной 90.00000°/мин",
         "X must move at up to 40000.00000 mm/min, limit 30000.00000 mm/min (3 motions); reachable feed "
         "67.50000°/min instead of programmed 90.00000°/min"},
        {number, "число вне диапазона «C1e400», всего: 2 строки; оставлено прежнее значение",
         "number out of range “C1e400”, 2 lines in all; previous value kept"},
        {MadeFinding(FindingKind::Frame, DetailCode::FrameConverted, -1, 1, 0, 1),
         "MSYS поворачивает систему координат файла: точки и векторы переведены из неё",
         "MSYS rotates the file's coordinate system: points and vectors converted out of it"},
        {construct,
         "не распознано (наклонная плоскость или смена системы координат): «CYCLE800()», всего: 21 строка",
         "not recognised (tilted working plane or coordinate system change): “CYCLE800()”, 21 lines in all"},
        {MadeFinding(FindingKind::Empty, DetailCode::Empty, -1, 0, 0, 0),
         "в файле не найдено ни одного движения: проверка ничего не подтверждает",
         "no motion found in the file: the check confirms nothing"},
    };
    for (const Case& c : cases) {
        // This overload takes the axis tables directly, while the corpus test below uses the
        // overload that takes a whole CheckResult.
        EXPECT_EQ(FindingDetail(Language::Russian, c.finding, axes.rotary, axes.linear), c.russian);
        EXPECT_EQ(FindingDetail(Language::English, c.finding, axes.rotary, axes.linear), c.english);
    }
}

// Each counted noun of the reports takes its form: one, few and many in
// Russian, one and many in English.
TEST(CheckTexts, CountedNounsOfTheReports) {
    struct Case {
        check::SeverityCounts counts;
        const char* russian;
        const char* english;
    };
    // The counts are in the order errors, warnings, notes. 1 and 21 take the Russian singular, 2
    // and 22 the "few" form, and 5 and 11 the "many" form, while English only tells 1 from the
    // rest.
    for (const Case& c : {Case{{1, 2, 5}, "Находки: 1 ошибка, 2 предупреждения, 5 заметок",
                               "Findings: 1 error, 2 warnings, 5 notes"},
                          Case{{22, 21, 11}, "Находки: 22 ошибки, 21 предупреждение, 11 заметок",
                               "Findings: 22 errors, 21 warnings, 11 notes"},
                          Case{{0, 1, 3}, "Находки: 0 ошибок, 1 предупреждение, 3 заметки",
                               "Findings: 0 errors, 1 warning, 3 notes"}}) {
        EXPECT_EQ(FindingCountsLine(Language::Russian, c.counts), c.russian);
        EXPECT_EQ(FindingCountsLine(Language::English, c.counts), c.english);
    }
    // Only the motion counts and the matched count are set, so the deviations print as 0.00000 and
    // the tool tip line says it is not compared. The empty last argument prints as zero findings.
    compare::CompareResult result;
    result.machine = "M";
    result.summary.ncMotions = 1;
    result.summary.clsfMotions = 3;
    result.summary.matched = 1;
    EXPECT_EQ(CompareSummaryText(Language::Russian, result, {}),
              "Станок M, программа ЧПУ: 1 движение, файл CLSF: 3 движения\nСопоставлено: 1 пара\n"
              "  ось инструмента: наибольшее отклонение 0.00000°, среднее 0.00000°\n"
              "  вершина: не сравнивается (TCP выключен, у станка нет геометрии)\n"
              "Находки: 0 ошибок, 0 предупреждений, 0 заметок\n");
    EXPECT_EQ(CompareSummaryText(Language::English, result, {}),
              "Machine M, NC program: 1 motion, CLSF file: 3 motions\nMatched: 1 pair\n"
              "  tool axis: largest deviation 0.00000°, mean 0.00000°\n"
              "  tool tip: not compared (TCP off, the machine has no geometry)\n"
              "Findings: 0 errors, 0 warnings, 0 notes\n");
}

bool HasCyrillic(const std::string& text) {
    // Every Cyrillic letter of U+0400..U+04FF starts with the byte 0xD0..0xD3.
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // UTF-8 continuation bytes lie in 0x80..0xBF, so only a lead byte can match and every byte
        // can be tested alone.
        if (byte >= 0xD0 && byte <= 0xD3) return true;
    }
    return false;
}

// The whole English reports of a few corpus programs, with the machine's
// name left out (a row may carry a Russian one): not one Russian word.
TEST(CheckTexts, EnglishReportsOfTheCorpusHoldNoCyrillic) {
    // KINECALC_CORPUS_DIR comes from the build. The test is skipped rather than failed when any of
    // the four files is absent.
    const std::filesystem::path corpus(KINECALC_CORPUS_DIR);
    const std::filesystem::path nc = corpus / "nc" / "siemens_840d_spinner_u5_bc_traori.mpf";
    const std::filesystem::path ncl = corpus / "nc" / "python_rtcp_ab_radians_longfloat.nc";
    const std::filesystem::path cl = corpus / "clsf" / "creo_clfile_5axis_remark_ppword_head1499.ncl";
    const std::filesystem::path msys = corpus / "clsf" / "nx_cutcom_circle_rotated_msys.clsf";
    for (const auto& path : {nc, ncl, cl, msys})
        if (!std::filesystem::exists(path)) GTEST_SKIP() << "the sample corpus is not here: " << path.string();
    const Language en = Language::English;
    // The machines are built-in rows 0, 3, 5 and 11, and each is run on every corpus file with
    // default options.
    for (const int row : {0, 3, 5, 11}) {
        const Machine& machine = BuiltInMachine(row);
        for (const auto& path : {nc, ncl, cl, msys}) {
            check::CheckResult result;
            ASSERT_EQ(check::CheckProgramFile(machine, path, {}, result), 0);
            std::string report = CheckHeading(en, "", result.kind, result.summary.motions) + "\n";
            for (int slot = 0; slot < check::AxisSlots; ++slot)
                if (result.axes[slot].present)
                    report += RotaryAxisLine(en, result.axes[slot].name, result.summary.axes[slot], true) + "\n";
            report += FindingCountsLine(en, check::CountSeverities(result.findings)) + "\n";
            for (const Finding& f : result.findings)
                report += (f.line == 0 ? std::string(WholeFileText(en)) : LinesText(en, f.line, f.lastLine)) + ": " +
                          SeverityTitle(en, f.severity) + ": " + FindingTitle(en, f) + ": " +
                          FindingDetail(en, f, result) + "\n";
            EXPECT_FALSE(HasCyrillic(report)) << row << " " << path.filename().string() << "\n" << report;
        }
        // Both NC programs are compared with the same CL file, and each comparison must succeed
        // with result 0.
        for (const auto& program : {nc, ncl}) {
            compare::CompareResult compared;
            ASSERT_EQ(compare::CompareFiles(machine, program, cl, {}, {}, compared), 0);
            // The machine name is cleared so that a Russian name cannot trip the Cyrillic check.
            compared.machine.clear();
            std::string report = CompareSummaryText(en, compared, check::SeverityCounts{});
            for (const compare::CompareFinding& f : compared.findings)
                report += ComparePlaceText(en, f) + ": " + CompareKindTitle(en, f.kind) + ": " +
                          CompareDetail(en, f) + "\n";
            EXPECT_FALSE(HasCyrillic(report)) << row << " " << program.filename().string() << "\n" << report;
        }
    }
}

}  // namespace
}  // namespace kinecalc
