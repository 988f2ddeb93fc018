// What the program-check window shows besides pixels: severity filter and
// headline, Russian texts, export names and the window's first place.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "calculator/windows/program_check_view.h"
#include "calculator/windows/window_places.h"
#include "program/path_text.h"

namespace kinecalc::test {
namespace {

using check::Severity;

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
        SCOPED_TRACE(static_cast<int>(c.filter));
        EXPECT_EQ(FilterShows(c.filter, Severity::Note), c.note);
        EXPECT_EQ(FilterShows(c.filter, Severity::Warning), c.warning);
        EXPECT_EQ(FilterShows(c.filter, Severity::Error), c.error);
    }
}

TEST(ProgramCheckViewTest, HeadlineCountsErrorsAndWarningsNotNotes) {
    const auto findings = [](std::initializer_list<Severity> severities) {
        std::vector<check::Finding> list;
        for (const Severity severity : severities) list.push_back({.severity = severity});
        return list;
    };
    struct Case {
        std::vector<check::Finding> findings;
        const char* text;
    };
    const Case cases[] = {
        {findings({}), "Ошибок и предупреждений нет"},
        {findings({Severity::Note, Severity::Note}), "Ошибок и предупреждений нет"},
        {findings({Severity::Error, Severity::Note}), "1 ошибка, 0 предупреждений"},
        {findings({Severity::Error, Severity::Error, Severity::Warning, Severity::Note}), "2 ошибки, 1 предупреждение"},
        {findings({Severity::Warning, Severity::Warning, Severity::Warning, Severity::Warning, Severity::Warning}),
         "0 ошибок, 5 предупреждений"},
    };
    for (const Case& c : cases) EXPECT_EQ(HeadlineText(CountSeverities(c.findings)).toStdString(), c.text);
    const check::SeverityCounts counts = CountSeverities(findings({Severity::Note, Severity::Error, Severity::Note}));
    EXPECT_EQ(counts.notes, 2u);
    EXPECT_EQ(counts.errors, 1u);
}

TEST(ProgramCheckViewTest, TextsAreRussianWithTheirUnits) {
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
    for (const auto& [kind, text] : kinds) EXPECT_EQ(FindingKindText({.kind = kind}).toStdString(), text);
    EXPECT_EQ(FindingKindText({.kind = check::FindingKind::Jump, .jumpClass = check::JumpClass::Unwind}).toStdString(),
              "скачок: размотка");
    EXPECT_EQ(SeverityText(Severity::Warning).toStdString(), "предупреждение");
    EXPECT_EQ(DegreesLabel(-12.5, 1).toStdString(), "-12.5°");
    EXPECT_EQ(DegreesLabel(-0.0001, 2).toStdString(), "0.00°");
}

// The details as the check words them today, each in the table's Russian.
TEST(ProgramCheckViewTest, DetailsAreToldInRussianWithTheirUnits) {
    const std::pair<const char*, const char*> cases[] = {
        {"A above 10.00000 on 2 motions, worst 20.00000", "A выше 10.00000° на 2 движениях, худшее 20.00000°"},
        {"C below -360.00000 on 21 motions, worst -361.50000", "C ниже -360.00000° на 21 движении, худшее -361.50000°"},
        {"A +0.00000, C +78.00000; the tool turns 15.03662 degrees",
         "A +0.00000°, C +78.00000°; инструмент поворачивается на 15.03662°"},
        {"no solution within the travel on 1 motion; B reaches 151.00000, nearest limit 150.00000",
         "нет решения в пределах хода на 1 движении; B доходит до 151.00000°, ближайший предел 150.00000°"},
        {"the tool vector is out of the machine's reach on 602 motions, up to 45.00000 degrees off",
         "вектор инструмента вне досягаемости станка на 602 движениях, отклонение до 45.00000°"},
        {"the tool within 1.00000 degrees of (0.00000, 0.00000, 1.00000) on 309 motions; C turns -25.60200",
         "инструмент в пределах 1.00000° от (0.00000, 0.00000, 1.00000) на 309 движениях; C поворачивается на -25.60200°"},
        {"", ""},
        {"G68.2 on line 4", "G68.2 on line 4"},  // not known here: left as it is
    };
    for (const auto& [english, russian] : cases) EXPECT_EQ(DetailText(english).toStdString(), russian);
}

TEST(ProgramCheckViewTest, ExportNameGetsItsExtensionOnlyWhenItHasNone) {
    EXPECT_EQ(WithExtension(QStringLiteral("/tmp/plot"), QStringLiteral(".png")), QStringLiteral("/tmp/plot.png"));
    EXPECT_EQ(WithExtension(QStringLiteral("/tmp/v1.2/plot"), QStringLiteral(".png")), QStringLiteral("/tmp/v1.2/plot.png"));
    EXPECT_EQ(WithExtension(QStringLiteral("/tmp/plot.PNG"), QStringLiteral(".png")), QStringLiteral("/tmp/plot.PNG"));
    EXPECT_EQ(WithExtension(QStringLiteral("/tmp/table.txt"), QStringLiteral(".csv")), QStringLiteral("/tmp/table.txt"));
}

TEST(ProgramCheckViewTest, TheProgramItselfIsRecognisedUnderAnyName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("part.nc"));
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const std::filesystem::path source = PathFromUtf8(program.toStdString());
    EXPECT_TRUE(IsSameFile(program, source));
    EXPECT_TRUE(IsSameFile(dir.filePath(QStringLiteral("sub/../part.nc")), source));
    ASSERT_TRUE(QFile::link(program, dir.filePath(QStringLiteral("link.nc"))));
    EXPECT_TRUE(IsSameFile(dir.filePath(QStringLiteral("link.nc")), source));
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
    EXPECT_FALSE(WriteThroughTemporary(target, [](std::FILE* file) {
        std::fputs("half", file);
        return false;
    }));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old\n"));
    old.close();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("angles.csv")});
    EXPECT_TRUE(WriteThroughTemporary(target, [](std::FILE* file) { return std::fputs("new\n", file) >= 0; }));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("new\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("angles.csv")});
}

// The window and the frame a window manager adds to it stay inside the
// screen area at any size; on a large screen it keeps its own size.
TEST(ProgramCheckViewTest, WindowOpensWithinTheScreenArea) {
    const QSize preferred(1180, 720);
    const QRect screens[] = {QRect(0, 0, 1920, 1040), QRect(0, 0, 1024, 740), QRect(0, 0, 683, 490),
                             QRect(1920, 24, 1024, 744)};
    for (const QRect& available : screens) {
        SCOPED_TRACE(available.width());
        const QRect place = CheckWindowPlace(available, preferred);
        EXPECT_TRUE(available.contains(UnframedWindowReach(place)));
        EXPECT_LE(place.width(), preferred.width());
        EXPECT_LE(place.height(), preferred.height());
    }
    EXPECT_EQ(CheckWindowPlace(QRect(0, 0, 1920, 1040), preferred).size(), preferred);
    EXPECT_GT(CheckWindowPlace(QRect(0, 0, 1024, 740), preferred).width(), 950);
}

}  // namespace
}  // namespace kinecalc::test
