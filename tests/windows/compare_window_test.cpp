// The comparison window on a small pair of files: the lanes and the table
// from a real comparison, a click showing both sources, the options row and
// the exports; and the main window's button that opens it.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>

#include "calculator/windows/compare_command.h"
#include "calculator/windows/compare_plot.h"
#include "calculator/windows/form_compare.h"
#include "calculator/windows/multi_row_tab_control.h"
#include "calculator/windows/program_check_view.h"
#include "language_scope.h"
#include "program/path_text.h"
#include "language_scope.h"
#include "window_fixture.h"

namespace kinecalc::test {
namespace {

// Catalogue row of the built-in machine every comparison here uses.
constexpr int kAcTable = 2;
// Number of GOTO statements and of NC motion blocks; the pairs export has one line per point.
constexpr int kPoints = 200;
// CL motion n is on line 3 + n; NC block n on line 2 + n.
constexpr int kFirstGotoLine = 3;
constexpr int kFirstBlockLine = 2;

// A straight path along X in 0.5 mm steps at Y 10 and Z -5 with the tool axis 0,0,1, e.g. GOTO 25
// at X 12.5.
QByteArray Clsf() {
    QByteArray text = "TOOL PATH/PASS,TOOL,MILL\nMULTAX/ON\n";
    for (int n = 0; n < kPoints; ++n)
        text += QStringLiteral("GOTO/%1,%2,-5.0000,0.000000000,0.000000000,1.000000000\n").arg(0.5 * n, 0, 'f', 4).arg(10.0, 0, 'f', 4).toLatin1();
    return text + "END-OF-PATH\n";
}

// Posted for the vertical tool (A0 C0), TCP on; block 15 tilted by 0.5
// degrees in A, block 25 with Y 0.2 mm off.
QByteArray Nc() {
    QByteArray text = "G90 G21 G43.4 H1\n";
    for (int n = 0; n < kPoints; ++n) {
        // Only block 15 differs in A and only block 25 in Y; every other block matches its GOTO,
        // which yields exactly two findings.
        const double a = n == 15 ? 0.5 : 0;
        const double y = n == 25 ? 10.2 : 10;
        // X is 0.5n with six decimals, so block 25 reads X12.500000 Y10.200000, the text
        // ClickShowsBothSources looks for.
        text += QStringLiteral("G1 F1000 X%1 Y%2 Z-5.000000 A%3 C0.00000\n")
                    .arg(0.5 * n, 0, 'f', 6).arg(y, 0, 'f', 6).arg(a, 0, 'f', 5).toLatin1();
    }
    return text + "M30\n";
}

class CompareWindowTest : public WindowTest {
protected:
    // Removing both settings groups keeps tolerances and frame saved by other tests or runs from
    // changing the findings.
    CompareWindowTest() {
        QSettings settings;
        settings.remove(QStringLiteral("Compare"));
        settings.remove(QStringLiteral("ProgramCheck"));
        EXPECT_TRUE(dir.isValid());
        nc = Write(QStringLiteral("part.nc"), Nc());
        clsf = Write(QStringLiteral("part.cls"), Clsf());
    }

    QString Write(const QString& name, const QByteArray& text) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    TFormCompare* Open() {
        // The no-op deleter keeps the shared_ptr from freeing the catalogue machine it does not
        // own.
        QWidget* window = RunCompare(&main, std::shared_ptr<const Machine>(&BuiltInMachine(kAcTable), [](const Machine*) {}),
                                     PathFromUtf8(nc.toStdString()), PathFromUtf8(clsf.toStdString()));
        // Null when RunCompare returns anything but a TFormCompare; each test asserts against
        // that.
        return dynamic_cast<TFormCompare*>(window);
    }

    // Assumes the cell has an item; a missing one would crash rather than fail.
    static QString Cell(const TFormCompare* window, int row, int column) { return window->Table()->item(row, column)->text(); }

    QTemporaryDir dir;
    QString nc, clsf;
};

// The table's titles, severities and details follow the language while the
// window is open.
TEST_F(CompareWindowTest, TableFollowsTheLanguage) {
    // Row 0 is read inside the English scope and again after it ends, so the open table must
    // retranslate without being reopened; column 6 is the detail.
    TFormCompare* window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_GE(window->Table()->rowCount(), 1);
    {
        LanguageScope english(Language::English);
        EXPECT_EQ(Cell(window, 0, 0), QStringLiteral("deviation"));
        EXPECT_EQ(Cell(window, 0, 1), QStringLiteral("error"));
        EXPECT_TRUE(Cell(window, 0, 6).startsWith(QStringLiteral("tool axis off by up to 0.50"))) << Cell(window, 0, 6).toStdString();
    }
    EXPECT_EQ(Cell(window, 0, 0), QStringLiteral("отклонение"));
    EXPECT_TRUE(Cell(window, 0, 6).startsWith(QStringLiteral("ось инструмента отклонена до 0.50")));
    window->close();
}

TEST_F(CompareWindowTest, LanesAndTableShowTheComparison) {
    TFormCompare* window = Open();
    ASSERT_NE(window, nullptr);
    // Row 0 is the 0.5° tilt at block 15, row 1 the 0.2 mm Y offset at block 25; columns 0-3 are
    // kind, severity, NC line and CL line, 4 the angle and 5 the distance.
    ASSERT_EQ(window->Table()->rowCount(), 2);
    const QString tiltLine = QString::number(kFirstBlockLine + 15);
    EXPECT_EQ((QStringList{Cell(window, 0, 0), Cell(window, 0, 1), Cell(window, 0, 2), Cell(window, 0, 3)}),
              (QStringList{QStringLiteral("отклонение"), QStringLiteral("ошибка"), tiltLine,
                           QString::number(kFirstGotoLine + 15)}));
    EXPECT_EQ(Cell(window, 0, 4).left(4), QStringLiteral("0.50"));
    EXPECT_EQ(Cell(window, 1, 2), QString::number(kFirstBlockLine + 25));
    EXPECT_EQ(Cell(window, 1, 5).left(4), QStringLiteral("0.20"));
    EXPECT_EQ(window->Table()->item(0, 0)->background().color(), SeverityTint(check::Severity::Error));
    // One compared motion per point.
    EXPECT_EQ(window->Result().motions.Size(), static_cast<std::uint64_t>(kPoints));

    // Each lane reaches above its worst pair, and its tolerance line lies
    // inside it, below the fault.
    ComparePlot* plot = window->Plot();
    // Each lane's top must reach its worst value: 0.5° for the angle lane, 0.2 mm for the distance
    // lane.
    EXPECT_GE(plot->LaneHigh(0), 0.5);
    EXPECT_GE(plot->LaneHigh(1), 0.2);
    for (int lane = 0; lane < ComparePlot::LaneCount; ++lane) {
        const QRect box = plot->LaneRect(lane);
        const double tolerance = lane == 0 ? 0.01 : 0.01;
        // YOf maps a value to a pixel row; rows grow downward, so a fault drawn above its
        // tolerance line has the smaller y.
        EXPECT_TRUE(box.contains(box.left(), plot->YOf(lane, tolerance))) << lane;
        EXPECT_LT(plot->YOf(lane, lane == 0 ? 0.5 : 0.2), plot->YOf(lane, tolerance)) << lane;
    }
    EXPECT_EQ(plot->LaneName(0), QStringLiteral("угол между осями инструмента, °"));
    window->close();
}

// A click on a row centres the plot on the finding and shows the NC block and
// its CL statement, each with its neighbours.
TEST_F(CompareWindowTest, ClickShowsBothSources) {
    TFormCompare* window = Open();
    ASSERT_NE(window, nullptr);
    // Row 1 is the Y finding at block 25; processEvents lets the selection handler fill the source
    // panes before they are read.
    window->Table()->setCurrentCell(1, 0);
    QApplication::processEvents();
    const QString nc = window->NcSource()->toPlainText();
    const QString cl = window->ClsfSource()->toPlainText();
    EXPECT_TRUE(nc.contains(QStringLiteral("▶      %1  G1 F1000 X12.500000 Y10.200000").arg(kFirstBlockLine + 25)))
        << nc.toStdString();
    EXPECT_TRUE(cl.contains(QStringLiteral("▶      %1  GOTO/12.5000,10.0000").arg(kFirstGotoLine + 25))) << cl.toStdString();
    EXPECT_TRUE(nc.contains(QStringLiteral("       %1  ").arg(kFirstBlockLine + 24)));
    EXPECT_TRUE(cl.contains(QStringLiteral("       %1  ").arg(kFirstGotoLine + 26)));
    // The shown range holds motion 25 but is narrower than the whole path.
    EXPECT_LE(window->Plot()->FirstShown(), 25);
    EXPECT_GE(window->Plot()->LastShown(), 25);
    EXPECT_LT(window->Plot()->LastShown() - window->Plot()->FirstShown(), kPoints - 1);
    window->close();
}

// The options row compares again and is remembered; a field that is not a
// number is named and changes nothing.
TEST_F(CompareWindowTest, OptionsRowComparesAgainAndIsRemembered) {
    TFormCompare* window = Open();
    ASSERT_NE(window, nullptr);
    auto* angle = window->findChild<QLineEdit*>(QStringLiteral("EditAngleTolerance"));
    ASSERT_NE(angle, nullptr);
    // A field that is not a number makes Recompare return an error quoting the text, and the table
    // keeps its two rows.
    angle->setText(QStringLiteral("abc"));
    EXPECT_TRUE(window->Recompare().contains(QStringLiteral("«abc»")));
    EXPECT_EQ(window->Table()->rowCount(), 2);

    // With the angle tolerance at 1° the 0.5° tilt passes, so only the Y finding on block 25
    // remains; index 1 of the frame box reads back as Absolute.
    angle->setText(QStringLiteral("1"));  // the tilt within it now
    window->findChild<QComboBox*>(QStringLiteral("ComboFrame"))->setCurrentIndex(1);
    EXPECT_EQ(window->Recompare(), QString());
    ASSERT_EQ(window->Table()->rowCount(), 1);
    EXPECT_EQ(Cell(window, 0, 2), QString::number(kFirstBlockLine + 25));
    EXPECT_EQ(window->ReadOptions().frame, ClsfFrame::Absolute);
    window->close();

    // After closing, the settings hold angle 1, the untouched position tolerance 0.01 and the
    // Absolute frame, and a reopened window compares with them, giving one row.
    QSettings settings;
    check::CheckOptions read;
    compare::CompareOptions options;
    LoadCompareOptions(settings, std::string(BuiltInMachine(kAcTable).Name()), read, options);
    EXPECT_EQ(options.angleTolerance, 1.0);
    EXPECT_EQ(options.positionTolerance, 0.01);
    EXPECT_EQ(read.frame, ClsfFrame::Absolute);
    TFormCompare* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Table()->rowCount(), 1);
    again->close();
}

TEST_F(CompareWindowTest, ExportsWriteThePlotTheFindingsAndThePairs) {
    TFormCompare* window = Open();
    ASSERT_NE(window, nullptr);
    // Given "plot" the export writes plot.png; given a name ending in .csv it keeps that name.
    EXPECT_EQ(window->Export(TFormCompare::ExportKind::PlotPng, dir.filePath(QStringLiteral("plot"))), QString());
    EXPECT_FALSE(QImage(dir.filePath(QStringLiteral("plot.png"))).isNull());

    EXPECT_EQ(window->Export(TFormCompare::ExportKind::FindingsCsv, dir.filePath(QStringLiteral("findings.csv"))), QString());
    QFile findings(dir.filePath(QStringLiteral("findings.csv")));
    ASSERT_TRUE(findings.open(QIODevice::ReadOnly));
    const QStringList rows = QString::fromUtf8(findings.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A header and one row per finding.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], QStringLiteral("kind,severity,line,last_line,clsf_line,clsf_last_line,angle,distance,detail"));
    // The angle column carries 0.49999 while the table shows 0.50.
    EXPECT_TRUE(rows[1].startsWith(
        QStringLiteral("deviation,error,%1,%1,%2,%2,0.49999").arg(kFirstBlockLine + 15).arg(kFirstGotoLine + 15)))
        << rows[1].toStdString();
    // The detail is quoted because it contains a comma.
    EXPECT_TRUE(rows[1].endsWith(QStringLiteral("\"ось инструмента отклонена до 0.50000°, вершина — до 0.00000 мм; "
                                                "CLSF: строка %1\"").arg(kFirstGotoLine + 15)))
        << rows[1].toStdString();

    EXPECT_EQ(window->Export(TFormCompare::ExportKind::PairsCsv, dir.filePath(QStringLiteral("pairs"))), QString());
    QFile pairs(dir.filePath(QStringLiteral("pairs.csv")));
    ASSERT_TRUE(pairs.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(pairs.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A header and one row per compared pair; the first pair has zero angle and distance.
    ASSERT_EQ(lines.size(), kPoints + 1);
    EXPECT_EQ(lines[0], QStringLiteral("nc_line,clsf_line,angle,distance"));
    EXPECT_EQ(lines[1], QStringLiteral("%1,%2,0,0").arg(kFirstBlockLine).arg(kFirstGotoLine));

    // Neither compared file is ever replaced.
    EXPECT_FALSE(window->Export(TFormCompare::ExportKind::FindingsCsv, clsf).isEmpty());
    EXPECT_EQ(QFile(clsf).size(), Clsf().size());
    window->close();
}

TEST_F(CompareWindowTest, MainWindowButtonCoversNothingOfThePage) {
    auto* button = main.findChild<QPushButton*>(QStringLiteral("ButtonCompare"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Сравнить с CLSF..."));
    EXPECT_LE(button->sizeHint().width(), button->width()) << button->sizeHint().width();
    EXPECT_LE(button->sizeHint().height(), button->height()) << button->sizeHint().height();
    auto* methods = main.findChild<MultiRowTabControl*>(QStringLiteral("TabControlMethods"));
    ASSERT_NE(methods, nullptr);
    // On every method tab the button must fit its parent and overlap no visible leaf widget,
    // label, button or line edit outside its own ancestry; containers are skipped, since they may
    // enclose it.
    for (int method = 0; method < methods->count(); ++method) {
        methods->setCurrentIndex(method);
        QApplication::processEvents();
        const QRect area(button->mapTo(&main, QPoint(0, 0)), button->size());
        EXPECT_TRUE(button->parentWidget()->rect().contains(button->geometry()));
        for (QWidget* other : main.findChildren<QWidget*>()) {
            if (other == button || !other->isVisible() || other->isAncestorOf(button) || button->isAncestorOf(other))
                continue;
            // Widgets with children are treated as containers unless they are labels, buttons or
            // line edits.
            if (other->children().isEmpty() || qobject_cast<QLabel*>(other) || qobject_cast<QAbstractButton*>(other) ||
                qobject_cast<QLineEdit*>(other)) {
                const QRect rect(other->mapTo(&main, QPoint(0, 0)), other->size());
                EXPECT_FALSE(area.intersects(rect))
                    << "method " << method << ": covers " << other->objectName().toStdString() << " at " << rect.x()
                    << "," << rect.y() << " " << rect.width() << "x" << rect.height();
            }
        }
    }
}

// At the smallest sizes the window is made to (1024x768, and that at 150 %)
// every button, box and label is whole, in either language.
TEST_F(CompareWindowTest, ClipsNothingAtSmallSizes) {
    TFormCompare* window = Open();
    ASSERT_NE(window, nullptr);
    // 683x512 is 1024x768 at 150 %; CheckWindowPlace gives the size a wanted 1180x720 window gets
    // on each screen.
    for (Language language : {Language::Russian, Language::English})
    for (const QSize screen : {QSize(1024, 768), QSize(683, 512)}) {
        LanguageScope scope(language);
        const QSize size = CheckWindowPlace(QRect(QPoint(0, 0), screen), QSize(1180, 720)).size();
        // Names the language and width in any failure inside the loop.
        SCOPED_TRACE(LanguageCode(language).toStdString() + " " + std::to_string(size.width()));
        EXPECT_LE(window->minimumSizeHint().width(), size.width());
        EXPECT_LE(window->minimumSizeHint().height(), size.height());
        window->resize(size);
        QApplication::processEvents();
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            // Widgets named with qt_ are skipped.
            if (!widget->isVisibleTo(window) || widget->objectName().startsWith(QLatin1String("qt_"))) continue;
            const QRect rect(widget->mapTo(window, QPoint(0, 0)), widget->size());
            EXPECT_TRUE(window->rect().contains(rect)) << widget->metaObject()->className();
            auto* label = qobject_cast<QLabel*>(widget);
            // Buttons, combo boxes and labels that do not wrap must be at least as wide as their
            // size hint, otherwise their text is cut.
            if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget) || (label && !label->wordWrap())) {
                EXPECT_LE(widget->sizeHint().width(), widget->width())
                    << widget->metaObject()->className() << " " << widget->property("text").toString().toStdString();
            }
        }
    }
    window->close();
}

}  // namespace
}  // namespace kinecalc::test
