// What the program-check window shows besides pixels: severity filter and
// headline, Russian texts, export names and the window's first place.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "calculator/windows/program_check_view.h"
#include "calculator/windows/window_places.h"
#include "language_scope.h"
#include "program/path_text.h"

namespace kinecalc::test {
namespace {

using check::Severity;

// Each filter is checked against all three severities, so a filter that shows too much fails as
// surely as one that shows too little; each step down the list drops the lowest severity still
// shown.
TEST(ProgramCheckViewTest, FilterKeepsEverythingAtOrAboveItsSeverity) {
    struct Case {
        SeverityFilter filter;
        bool note, warning, error;
    };
    const Case cases[] = {
        {SeverityFilter::All, true, true, true},
        {SeverityFilter::ErrorsAndWarnings, false, true, true},
        {SeverityFilter::ErrorsOnly, false, false, true},
    };
    for (const Case& c : cases) {
        // The filter's number tags any failure with its case, since the three checks below carry
        // no message of their own.
        SCOPED_TRACE(static_cast<int>(c.filter));
        EXPECT_EQ(FilterShows(c.filter, Severity::Note), c.note);
        EXPECT_EQ(FilterShows(c.filter, Severity::Warning), c.warning);
        EXPECT_EQ(FilterShows(c.filter, Severity::Error), c.error);
    }
}

TEST(ProgramCheckViewTest, HeadlineCountsErrorsAndWarningsNotNotes) {
    // Builds findings that differ only in severity, so each case below varies nothing else.
    const auto findings = [](std::initializer_list<Severity> severities) {
        std::vector<check::Finding> list;
        for (const Severity severity : severities) {
            check::Finding finding;
            finding.severity = severity;
            list.push_back(finding);
        }
        return list;
    };
    struct Case {
        std::vector<check::Finding> findings;
        const char* text;
    };
    // Notes alone give the same text as no findings at all, so notes never reach the headline; the
    // Russian forms are met at 0 (ошибок), 1 (ошибка, предупреждение), 2 (ошибки) and 5
    // (предупреждений).
    const Case cases[] = {
        {findings({}), "Ошибок и предупреждений нет"},
        {findings({Severity::Note, Severity::Note}), "Ошибок и предупреждений нет"},
        {findings({Severity::Error, Severity::Note}), "1 ошибка, 0 предупреждений"},
        {findings({Severity::Error, Severity::Error, Severity::Warning, Severity::Note}), "2 ошибки, 1 предупреждение"},
        {findings({Severity::Warning, Severity::Warning, Severity::Warning, Severity::Warning, Severity::Warning}),
         "0 ошибок, 5 предупреждений"},
    };
    for (const Case& c : cases) EXPECT_EQ(HeadlineText(CountSeverities(c.findings)).toStdString(), c.text);
    // Notes still get their own count although the headline leaves them out: two notes and one
    // error give notes 2, errors 1.
    const check::SeverityCounts counts = CountSeverities(findings({Severity::Note, Severity::Error, Severity::Note}));
    EXPECT_EQ(counts.notes, 2u);
    EXPECT_EQ(counts.errors, 1u);
}

// The counts take each language's forms from its translation: Russian has
// three (above), English two.
TEST(ProgramCheckViewTest, CountsInEnglishTakeTheEnglishForms) {
    // Switches the texts to English until the scope ends with the test.
    LanguageScope english(Language::English);
    const struct {
        std::uint64_t motions;
        const char* text;
    } motions[] = {{1, "1 motion"}, {2, "2 motions"}, {21, "21 motions"}, {0, "0 motions"}};
    for (const auto& c : motions) EXPECT_EQ(MotionsText(c.motions).toStdString(), c.text);
    // A default-made SeverityCounts holds no errors and no warnings, so it gives the empty
    // headline.
    check::SeverityCounts counts;
    EXPECT_EQ(HeadlineText(counts).toStdString(), "No errors or warnings");
    counts.errors = 1;
    counts.warnings = 5;
    EXPECT_EQ(HeadlineText(counts).toStdString(), "1 error, 5 warnings");
}

TEST(ProgramCheckViewTest, TextsAreRussianWithTheirUnits) {
    // Russian forms: 4492 ends in 2 and takes "движения", 11 is a teen and takes "движений", 21
    // ends in 1 and takes "движение".
    EXPECT_EQ(MotionsText(4492).toStdString(), "4492 движения");
    EXPECT_EQ(MotionsText(11).toStdString(), "11 движений");
    EXPECT_EQ(MotionsText(21).toStdString(), "21 движение");
    const std::pair<check::FindingKind, const char*> kinds[] = {
        {check::FindingKind::Limit, "за пределом хода"},
        {check::FindingKind::Pole, "проход полюса"},
        {check::FindingKind::Unreachable, "недостижимо"},
        {check::FindingKind::Degenerate, "вырожденный вектор"},
        {check::FindingKind::Number, "число не прочитано"},
        {check::FindingKind::Frame, "система координат (MSYS)"},
        {check::FindingKind::Unsupported, "не понято"},
        {check::FindingKind::Empty, "движения не распознаны"},
    };
    check::Finding finding;
    for (const auto& [kind, text] : kinds) {
        finding.kind = kind;
        EXPECT_EQ(FindingKindText(finding).toStdString(), text);
    }
    // A jump's text also names its class, so the class is set as well and appears after the colon.
    finding.kind = check::FindingKind::Jump;
    finding.jumpClass = check::JumpClass::Unwind;
    EXPECT_EQ(FindingKindText(finding).toStdString(), "скачок: размотка");
    EXPECT_EQ(SeverityText(Severity::Warning).toStdString(), "предупреждение");
    // The second argument is the number of decimals; -0.0001 rounded to two places shows no minus
    // sign.
    EXPECT_EQ(DegreesLabel(-12.5, 1).toStdString(), "-12.5°");
    EXPECT_EQ(DegreesLabel(-0.0001, 2).toStdString(), "0.00°");
}

// The extension is added only when the last part of the path has none: the dot in a folder name
// such as v1.2 does not count, ".PNG" counts whatever its case, and a different extension such as
// .txt on a CSV export is kept as it is.
TEST(ProgramCheckViewTest, ExportNameGetsItsExtensionOnlyWhenItHasNone) {
    EXPECT_EQ(WithExtension(QStringLiteral("exports/plot"), QStringLiteral(".png")), QStringLiteral("exports/plot.png"));
    EXPECT_EQ(WithExtension(QStringLiteral("exports/v1.2/plot"), QStringLiteral(".png")), QStringLiteral("exports/v1.2/plot.png"));
    EXPECT_EQ(WithExtension(QStringLiteral("exports/plot.PNG"), QStringLiteral(".png")), QStringLiteral("exports/plot.PNG"));
    EXPECT_EQ(WithExtension(QStringLiteral("exports/table.txt"), QStringLiteral(".csv")), QStringLiteral("exports/table.txt"));
}

// The file is recognised by what it is, not by how its path is spelled.
TEST(ProgramCheckViewTest, TheProgramItselfIsRecognisedUnderAnyName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("part.nc"));
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The program only has to exist on disk; its contents play no part here.
    file.close();
    const std::filesystem::path source = PathFromUtf8(program.toStdString());
    EXPECT_TRUE(IsSameFile(program, source));
    // The "sub" folder never exists, yet the path with ".." still names the program.
    EXPECT_TRUE(IsSameFile(dir.filePath(QStringLiteral("sub/../part.nc")), source));
    ASSERT_TRUE(QFile::link(program, dir.filePath(QStringLiteral("link.nc"))));
    EXPECT_TRUE(IsSameFile(dir.filePath(QStringLiteral("link.nc")), source));
    // Neither of these two paths exists, and one only adds to the program's name; both must be
    // told apart from the program.
    EXPECT_FALSE(IsSameFile(dir.filePath(QStringLiteral("part.csv")), source));
    EXPECT_FALSE(IsSameFile(dir.filePath(QStringLiteral("part.nc.csv")), source));
}

// A failed write leaves the file that was there as it was, and no
// temporary file behind; a complete one replaces it.
TEST(ProgramCheckViewTest, WritingReplacesTheTargetOnlyWhenComplete) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("angles.csv"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old\n");
    old.close();
    // The writer writes part of its output and then reports failure; the old contents must stay
    // and no temporary file may be left, which the folder listing below checks.
    EXPECT_FALSE(WriteThroughTemporary(target, [](std::FILE* file) {
        std::fputs("half", file);
        return false;
    }));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old\n"));
    old.close();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("angles.csv")});
    // Success here depends on fputs returning a non-negative value; afterwards the folder again
    // holds only the target, so no temporary is left after success either.
    EXPECT_TRUE(WriteThroughTemporary(target, [](std::FILE* file) { return std::fputs("new\n", file) >= 0; }));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("new\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("angles.csv")});
}

// The window and the frame a window manager adds to it stay inside the
// screen area at any size; on a large screen it keeps its own size.
TEST(ProgramCheckViewTest, WindowOpensWithinTheScreenArea) {
    // The last area starts at x 1920, y 24, so the place has to follow the area's own origin, not
    // assume 0,0.
    const QSize preferred(1180, 720);
    const QRect screens[] = {QRect(0, 0, 1920, 1040), QRect(0, 0, 1024, 740), QRect(0, 0, 683, 490),
                             QRect(1920, 24, 1024, 744)};
    for (const QRect& available : screens) {
        SCOPED_TRACE(available.width());
        const QRect place = CheckWindowPlace(available, preferred);
        // UnframedWindowReach widens the place by what a frame may add, and that wider rectangle
        // must still fit the area.
        EXPECT_TRUE(available.contains(UnframedWindowReach(place)));
        EXPECT_LE(place.width(), preferred.width());
        EXPECT_LE(place.height(), preferred.height());
    }
    // On 1920x1040 the preferred 1180x720 fits and is kept exactly; on 1024x740 the width shrinks
    // but stays above 950.
    EXPECT_EQ(CheckWindowPlace(QRect(0, 0, 1920, 1040), preferred).size(), preferred);
    EXPECT_GT(CheckWindowPlace(QRect(0, 0, 1024, 740), preferred).width(), 950);
}

}  // namespace
}  // namespace kinecalc::test
