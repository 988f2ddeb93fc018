// The program-check window on a small program: the table lists every
// finding, a click centres the plot there and shows the source around it,
// and the exports write what the window shows.
#include <QAbstractButton>
#include <QComboBox>
#include <QScreen>
#include <QToolTip>
#include <QWheelEvent>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>
#include <QSettings>
#include <QCheckBox>

#include "calculator/windows/form_program_check.h"
#include "calculator/windows/multi_row_tab_control.h"
#include "calculator/windows/program_check_command.h"
#include "calculator/windows/program_check_view.h"
#include "calculator/windows/program_plot.h"
#include "calculator/windows/check_settings.h"
#include "machines/machine_files.h"
#include "machines/own_machine.h"
#include "program/path_text.h"
#include "synthetic_travel.h"
#include "language_scope.h"
#include "window_fixture.h"

namespace kinecalc::test {
namespace {

// Row 4 (A -120..10): a limit run on lines 3-4, a swing of C on line 7.
const char kProgram[] = "%\nG90 G1 X0 A-10 C0\nX1 A15\nX2 A20\nX3 A-10\nX4 A-12 C2\nX5 C80\nX6 C82\n";

class ProgramCheckWindowTest : public WindowTest {
protected:
    ProgramCheckWindowTest() {
        EXPECT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("part.nc"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kProgram);
        for (int n = 0; n < 300; ++n) file.write("X7\n");  // a long tail without findings
    }

    TFormProgramCheck* Open() {
        QWidget* window = RunProgramCheck(&main, std::shared_ptr<const Machine>(&BuiltInMachine(4), [](const Machine*) {}), 0,
                                          path.toStdString());
        return dynamic_cast<TFormProgramCheck*>(window);
    }

    QTemporaryDir dir;
    QString path;
};

// Open while the language changes: its captions and summary change, what
// is typed in its option fields stays.
TEST_F(ProgramCheckWindowTest, FollowsTheLanguageWhileOpen) {
    TFormProgramCheck* window = Open();
    ASSERT_NE(window, nullptr);
    const QString russianTitle = window->windowTitle();
    auto* summary = window->findChild<QLabel*>(QStringLiteral("LabelSummary"));
    const QString russianSummary = summary->text();
    auto* toolLength = window->findChild<QLineEdit*>(QStringLiteral("EditToolLength"));
    toolLength->setText(QStringLiteral("123.5"));
    {
        LanguageScope english(Language::English);
        EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Program check — part.nc"))) << window->windowTitle().toStdString();
        EXPECT_EQ(window->findChild<QPushButton*>(QStringLiteral("ButtonShowAll"))->text(), QStringLiteral("Whole program"));
        EXPECT_TRUE(summary->text().contains(QStringLiteral("Findings: over the travel limit 1"))) << summary->text().toStdString();
        // The findings' own texts come from the catalogue, made again.
        auto* table = window->findChild<QTableWidget*>(QStringLiteral("TableFindings"));
        EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("error"));
        EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("beyond travel limit"));
        EXPECT_TRUE(table->item(0, 5)->text().startsWith(QStringLiteral("A above limit 10.00000°")))
            << table->item(0, 5)->text().toStdString();
        EXPECT_EQ(table->item(1, 2)->text(), QStringLiteral("jump: swing"));
    }
    auto* table = window->findChild<QTableWidget*>(QStringLiteral("TableFindings"));
    EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("за пределом хода"));
    EXPECT_TRUE(table->item(0, 5)->text().startsWith(QStringLiteral("A выше предела 10.00000°")));
    EXPECT_EQ(window->windowTitle(), russianTitle);
    EXPECT_EQ(summary->text(), russianSummary);
    EXPECT_EQ(toolLength->text(), QStringLiteral("123.5"));
    window->close();
}

TEST_F(ProgramCheckWindowTest, TableListsEveryFinding) {
    TFormProgramCheck* window = Open();
    ASSERT_NE(window, nullptr);
    auto* table = window->findChild<QTableWidget*>(QStringLiteral("TableFindings"));
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("3–4"));
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("ошибка"));
    EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("за пределом хода"));
    EXPECT_EQ(table->item(0, 3)->text(), QStringLiteral("A"));
    EXPECT_EQ(table->item(0, 4)->text(), QStringLiteral("20.00000°"));
    EXPECT_EQ(table->item(1, 0)->text(), QStringLiteral("7"));
    EXPECT_EQ(table->item(1, 2)->text(), QStringLiteral("скачок: размах"));
    const QStringList headers = {QStringLiteral("Строки"), QStringLiteral("Важность"), QStringLiteral("Находка"),
                                 QStringLiteral("Ось"),    QStringLiteral("Значение"), QStringLiteral("Подробно")};
    for (int column = 0; column < headers.size(); ++column)
        EXPECT_EQ(table->horizontalHeaderItem(column)->text(), headers[column]);
    const QString summary = window->findChild<QLabel*>(QStringLiteral("LabelSummary"))->text();
    EXPECT_TRUE(summary.contains(QStringLiteral("307 движений"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("A: от -12.00000° до 20.00000°"))) << summary.toStdString();
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("DMU-125PA")));
    window->close();
}

TEST_F(ProgramCheckWindowTest, ClickCentresThePlotAndShowsTheSource) {
    TFormProgramCheck* window = Open();
    ASSERT_NE(window, nullptr);
    auto* plot = dynamic_cast<ProgramPlot*>(window->PlotWidget());
    auto* table = window->findChild<QTableWidget*>(QStringLiteral("TableFindings"));
    table->setCurrentCell(1, 0);
    // The swing arrives at motion 5 (line 7): the view closes in on it, as
    // far as the start of the program allows.
    EXPECT_LE(plot->FirstShown(), 5.0);
    EXPECT_GE(plot->LastShown(), 5.0);
    EXPECT_LT(plot->LastShown() - plot->FirstShown(), 100.0);
    const QString source = window->findChild<QPlainTextEdit*>(QStringLiteral("SourceText"))->toPlainText();
    EXPECT_TRUE(source.contains(QStringLiteral("▶       7  X5 C80"))) << source.toStdString();
    EXPECT_TRUE(source.contains(QStringLiteral("        1  %"))) << source.toStdString();
    window->close();
}

TEST_F(ProgramCheckWindowTest, ExportsWriteThePlotTheTableAndExactAngles) {
    TFormProgramCheck* window = Open();
    ASSERT_NE(window, nullptr);
    const QString png = dir.filePath(QStringLiteral("plot.png"));
    const QString table = dir.filePath(QStringLiteral("table.csv"));
    const QString angles = dir.filePath(QStringLiteral("angles.csv"));
    EXPECT_TRUE(window->SavePlotPng(png));
    EXPECT_FALSE(QImage(png).isNull());
    ASSERT_TRUE(window->SaveTableCsv(table));
    QFile tableFile(table);
    ASSERT_TRUE(tableFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(tableFile.readAll()).toStdString(),
              std::string("line,last_line,kind,class,axis,value,limit,detail,severity,motion\n"
                             "3,4,limit,,A,20,10,\"A выше предела 10.00000°, худшее значение 20.00000° (2 движения)\",error,feed\n"
                             "7,7,jump,swing,C,78,,\"A +0.00000°, C +78.00000°; инструмент поворачивается на 15.03662°\",error,feed\n"));
    ASSERT_TRUE(window->SaveAnglesCsv(angles));
    QFile anglesFile(angles);
    ASSERT_TRUE(anglesFile.open(QIODevice::ReadOnly));
    const QList<QByteArray> rows = anglesFile.readAll().split('\n');
    EXPECT_EQ(rows[0], QByteArray("line,A,C,i,j,k"));
    EXPECT_TRUE(rows[1].startsWith("2,-10,0,")) << rows[1].toStdString();
    EXPECT_EQ(rows.size(), 309);  // header, 307 motions, the end
    window->close();
}

TEST_F(ProgramCheckWindowTest, FileDroppedWithCtrlIsCheckedNotRecoded) {
    main.Controls()->TabControlMachine->setCurrentIndex(4);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::ControlModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(&main, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::ControlModifier);
    drop.setAccepted(false);
    QApplication::sendEvent(&main, &drop);
    EXPECT_TRUE(drop.isAccepted());
    TFormProgramCheck* opened = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<TFormProgramCheck*>(widget)) opened = window;
        return opened != nullptr;
    }));
    ASSERT_NE(opened, nullptr);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".log")));
    opened->close();
}

// The row without rotary axes has nothing to check: the command says so and
// opens no window.
TEST_F(ProgramCheckWindowTest, MachineWithoutRotaryAxesIsRefusedWithAMessage) {
    QString shown;
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr) shown = box->text();
        QApplication::activeModalWidget()->close();
    });
    QWidget* window = RunProgramCheck(&main, std::shared_ptr<const Machine>(&BuiltInMachine(MachineNoneIndex),
                                                                            [](const Machine*) {}),
                                      0, path.toStdString());
    EXPECT_EQ(window, nullptr);
    EXPECT_TRUE(shown.contains(QStringLiteral("нет поворотных осей"))) << shown.toStdString();
}

TEST_F(ProgramCheckWindowTest, MainWindowOffersTheCommand) {
    auto* button = main.findChild<QPushButton*>(QStringLiteral("ButtonProgramCheck"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Проверка программы"));
}

// The button joined a page laid out without it: it must not hide any control
// or text of that page (the suppress box once sat under it), in either method.
TEST_F(ProgramCheckWindowTest, CommandCoversNothingOfThePage) {
    auto* button = main.findChild<QPushButton*>(QStringLiteral("ButtonProgramCheck"));
    ASSERT_NE(button, nullptr);
    auto* methods = main.findChild<MultiRowTabControl*>(QStringLiteral("TabControlMethods"));
    ASSERT_NE(methods, nullptr);
    for (int method = 0; method < methods->count(); ++method) {
        methods->setCurrentIndex(method);
        QApplication::processEvents();
        const QRect area(button->mapTo(&main, QPoint(0, 0)), button->size());
        for (QWidget* other : main.findChildren<QWidget*>()) {
            if (other == button || !other->isVisible() || other->isAncestorOf(button) || button->isAncestorOf(other)) {
                continue;
            }
            if (other->children().isEmpty() || qobject_cast<QLabel*>(other) || qobject_cast<QAbstractButton*>(other) ||
                qobject_cast<QLineEdit*>(other)) {
                const QRect rect(other->mapTo(&main, QPoint(0, 0)), other->size());
                EXPECT_FALSE(area.intersects(rect))
                    << "method " << method << ": covers " << other->objectName().toStdString() << " ("
                    << other->metaObject()->className() << ")";
            }
        }
    }
}

// The window opens inside the screen area (the offscreen screen is smaller
// than the window's own size) and at the smallest sizes it is made to, a
// 1024x768 screen and one at 150 % scale, every control is whole and inside
// the window, in either language.
TEST_F(ProgramCheckWindowTest, FitsTheScreenAndClipsNothingAtSmallSizes) {
    TFormProgramCheck* window = Open();
    ASSERT_NE(window, nullptr);
    const QRect available = main.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(window->geometry())) << available.width() << "x" << available.height();
    EXPECT_EQ(window->findChild<ProgramPlot*>()->FirstShown(), -0.5);  // the whole program first
    for (Language language : {Language::Russian, Language::English})
    for (const QSize screen : {QSize(1024, 768), QSize(683, 512)}) {
        LanguageScope scope(language);
        const QSize size = CheckWindowPlace(QRect(QPoint(0, 0), screen), QSize(1180, 720)).size();
        SCOPED_TRACE(LanguageCode(language).toStdString() + " " + std::to_string(size.width()));
        EXPECT_LE(window->minimumSizeHint().width(), size.width());
        EXPECT_LE(window->minimumSizeHint().height(), size.height());
        window->resize(size);
        QApplication::processEvents();
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(window) || widget->objectName().isEmpty() || widget->objectName().startsWith("qt_"))
                continue;
            const std::string name = widget->objectName().toStdString();
            const QRect rect(widget->mapTo(window, QPoint(0, 0)), widget->size());
            EXPECT_TRUE(window->rect().contains(rect)) << name;
            auto* label = qobject_cast<QLabel*>(widget);
            if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget) || (label && !label->wordWrap())) {
                EXPECT_LE(widget->sizeHint().width(), widget->width()) << name;
                EXPECT_LE(widget->sizeHint().height(), widget->height() + 2) << name;
            }
            if (label && label->wordWrap()) {
                EXPECT_LE(label->heightForWidth(label->width()), label->height() + 2) << name;
            }
        }
    }
    window->close();
}

// The readout of the motion under the mouse stays while the mouse rests:
// the general tooltip does not replace it.
TEST_F(ProgramCheckWindowTest, HoverReadoutStaysWhileTheMouseRests) {
    TFormProgramCheck* window = Open();
    ASSERT_NE(window, nullptr);
    auto* plot = dynamic_cast<ProgramPlot*>(window->PlotWidget());
    const QPoint at = plot->LaneRect(0).center();
    QMouseEvent move(QEvent::MouseMove, at, plot->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(plot, &move);
    ASSERT_TRUE(plot->Readout()->isVisible());
    const QString text = plot->Readout()->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Строка "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("наклон = "))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("°"))) << text.toStdString();
    QHelpEvent help(QEvent::ToolTip, at, plot->mapToGlobal(at));
    QApplication::sendEvent(plot, &help);
    QTest::qWait(1500);
    EXPECT_TRUE(plot->Readout()->isVisible());
    EXPECT_FALSE(QToolTip::isVisible());
    EXPECT_TRUE(plot->rect().contains(plot->Readout()->geometry()));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(plot, &leave);
    EXPECT_FALSE(plot->Readout()->isVisible());
    window->close();
}

// An overrun of 0.6 degrees on a travel of 130 is below a pixel at the
// lane's whole height: it is marked in red all the same, and Ctrl+wheel over
// the limit line makes it tall.
TEST_F(ProgramCheckWindowTest, LaneZoomShowsASmallOverrun) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("%\nG90 G1 X0 A0 C0\nX1 A10.6\nX2 A0\nX3 A5\n");
    file.close();
    TFormProgramCheck* window = Open();
    ASSERT_NE(window, nullptr);
    auto* plot = dynamic_cast<ProgramPlot*>(window->PlotWidget());
    ASSERT_EQ(plot->LaneCount(), 3);  // A, C, tilt
    const auto pixelsOf = [&](double degrees) {
        return degrees * plot->LaneRect(0).height() / (plot->LaneHigh(0) - plot->LaneLow(0));
    };
    EXPECT_LT(pixelsOf(0.6), 2.0);
    const QImage picture = plot->grab().toImage();
    int red = 0;
    const QRect lane = plot->LaneRect(0);
    for (int y = lane.top(); y <= lane.bottom(); ++y)
        for (int x = lane.left(); x <= lane.right(); ++x)
            if (picture.pixelColor(x * picture.width() / plot->width(), y * picture.height() / plot->height()) ==
                QColor(215, 0, 0))
                ++red;
    EXPECT_GE(red, 2);

    // At the red mark, as a user would point.
    const double markY = lane.bottom() - (10.6 - plot->LaneLow(0)) / (plot->LaneHigh(0) - plot->LaneLow(0)) * lane.height();
    const QPointF at(lane.center().x(), markY);
    for (int step = 0; step < 15; ++step) {
        QWheelEvent wheel(at, plot->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(plot, &wheel);
    }
    EXPECT_GE(pixelsOf(0.6), 8.0);
    EXPECT_LT(plot->LaneLow(0), 10.0);
    EXPECT_GT(plot->LaneHigh(0), 10.6);
    // The other lanes and the motions shown stay as they were.
    EXPECT_EQ(plot->FirstShown(), -0.5);
    const double tiltSpan = plot->LaneHigh(2) - plot->LaneLow(2);
    plot->ShowAll();
    EXPECT_LT(pixelsOf(0.6), 2.0);
    EXPECT_EQ(plot->LaneHigh(2) - plot->LaneLow(2), tiltSpan);
    window->close();
}

TEST_F(ProgramCheckWindowTest, ExportsAddTheirExtensionRefuseTheProgramAndKeepTheOldFileOnFailure) {
    TFormProgramCheck* window = Open();
    ASSERT_NE(window, nullptr);
    using Kind = TFormProgramCheck::ExportKind;
    EXPECT_EQ(window->Export(Kind::PlotPng, dir.filePath(QStringLiteral("plot"))), QString());
    const QImage plot(dir.filePath(QStringLiteral("plot.png")));
    ASSERT_FALSE(plot.isNull());
    EXPECT_GT(plot.height(), window->PlotWidget()->height());  // the title line above it
    EXPECT_EQ(window->Export(Kind::TableCsv, dir.filePath(QStringLiteral("table"))), QString());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("table.csv"))));

    QFile program(path);
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    const QByteArray before = program.readAll();
    program.close();
    for (const Kind kind : {Kind::PlotPng, Kind::TablePng, Kind::TableCsv, Kind::AnglesCsv}) {
        EXPECT_TRUE(window->Export(kind, path).contains(QStringLiteral("проверяемой программы")));
    }
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    EXPECT_EQ(program.readAll(), before);
    program.close();

    // The angles come from a second run over the program: gone, the run
    // fails, and the file that was there is kept whole.
    const QString angles = dir.filePath(QStringLiteral("angles.csv"));
    QFile old(angles);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old\n");
    old.close();
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(window->Export(Kind::AnglesCsv, angles).isEmpty());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old\n"));
    window->close();
}

// The table as a picture holds every row and every column, however small
// the window shows it.
TEST_F(ProgramCheckWindowTest, TablePictureHoldsTheWholeTable) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("%\nG90 G1 X0 A0 C0\n");
    for (int n = 0; n < 40; ++n) file.write(n % 2 == 0 ? "X1 C80\n" : "X2 C0\n");  // a swing on every line
    file.close();
    TFormProgramCheck* window = Open();
    ASSERT_NE(window, nullptr);
    window->resize(CheckWindowPlace(QRect(0, 0, 683, 512), QSize(1180, 720)).size());
    QApplication::processEvents();
    auto* table = window->findChild<QTableWidget*>(QStringLiteral("TableFindings"));
    const int rows = table->rowCount();
    ASSERT_GE(rows, 40);
    const QString png = dir.filePath(QStringLiteral("table.png"));
    ASSERT_EQ(window->Export(TFormProgramCheck::ExportKind::TablePng, png), QString());
    const QImage picture(png);
    ASSERT_FALSE(picture.isNull());
    // A title, the header and every row, each at least a line of text high.
    EXPECT_GE(picture.height(), (rows + 2) * table->fontMetrics().height());
    EXPECT_GT(picture.height(), table->viewport()->height());
    int contents = 0;
    for (int column = 0; column < table->columnCount(); ++column)
        contents += table->fontMetrics().horizontalAdvance(table->item(0, column)->text());
    EXPECT_GE(picture.width(), contents);
    EXPECT_GT(picture.width(), table->viewport()->width());
    window->close();
}

// Findings as the core grades them: each row coloured by its severity, the
// filter hides what is below the chosen one, and the headline counts errors
// and warnings only.
TEST_F(ProgramCheckWindowTest, SeverityColoursFiltersAndCounts) {
    auto result = std::make_shared<check::CheckResult>();
    check::SourceIndex index;
    const std::filesystem::path source = PathFromUtf8(path.toStdString());
    ASSERT_EQ(check::CheckNcFile(BuiltInMachine(4), source, {}, *result, {}, {}, &index), 0);
    ASSERT_EQ(result->findings.size(), 2u);
    result->findings[0].severity = check::Severity::Warning;  // the limit run
    for (const auto kind : {check::FindingKind::Frame, check::FindingKind::Unsupported}) {
        check::Finding note;
        note.kind = kind;
        note.line = note.lastLine = kind == check::FindingKind::Frame ? 1 : 2;
        note.severity = check::Severity::Note;
        result->findings.push_back(note);
    }
    auto* window = new TFormProgramCheck(result, index, source,
                                         std::shared_ptr<const Machine>(&BuiltInMachine(4), [](const Machine*) {}), {},
                                         &main);
    window->show();
    auto* table = window->findChild<QTableWidget*>(QStringLiteral("TableFindings"));
    auto* filter = window->findChild<QComboBox*>(QStringLiteral("ComboSeverity"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("LabelHeadline"))->text(),
              QStringLiteral("1 ошибка, 1 предупреждение"));
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("предупреждение"));
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("ошибка"));
    EXPECT_EQ(table->item(2, 1)->text(), QStringLiteral("заметка"));
    EXPECT_EQ(table->item(2, 2)->text(), QStringLiteral("система координат (MSYS)"));
    EXPECT_EQ(table->item(2, 4)->text(), QString());  // no value in degrees for a reading note
    const QColor warning = table->item(0, 0)->background().color();
    const QColor error = table->item(1, 0)->background().color();
    const QColor note = table->item(2, 0)->background().color();
    EXPECT_NE(warning, error);
    EXPECT_NE(note, error);
    EXPECT_NE(note, warning);
    EXPECT_EQ(table->item(1, 5)->background().color(), error);  // the whole row

    const auto shown = [&] {
        QList<int> rows;
        for (int row = 0; row < table->rowCount(); ++row)
            if (!table->isRowHidden(row)) rows << row;
        return rows;
    };
    ASSERT_EQ(filter->count(), 3);
    EXPECT_EQ(shown(), (QList<int>{0, 1, 2, 3}));
    filter->setCurrentIndex(1);
    EXPECT_EQ(shown(), (QList<int>{0, 1}));
    filter->setCurrentIndex(2);
    EXPECT_EQ(shown(), (QList<int>{1}));
    filter->setCurrentIndex(0);
    EXPECT_EQ(shown(), (QList<int>{0, 1, 2, 3}));
    window->close();
}

// With geometry the plot adds X, Y, Z and the feed under the lanes it
// always had; travel and speed findings are shaded on their own lanes only,
// and the table, its CSV and the readout give their values with units.
TEST_F(ProgramCheckWindowTest, LinearAxesAndFeedGetLanesValuesAndUnits) {
    auto result = std::make_shared<check::CheckResult>();
    check::SourceIndex index;
    const std::filesystem::path source = PathFromUtf8(path.toStdString());
    ASSERT_EQ(check::CheckNcFile(BuiltInMachine(4), source, {}, *result, {}, {}, &index), 0);
    AddSyntheticTravel(*result);
    // The linear speed finding of Y, for its units.
    check::Finding ySpeed = result->findings.back();
    ySpeed.axis = check::LinearAxisBase + 1;
    ySpeed.value = 41234.4;
    ySpeed.limit = 30000;
    result->findings.push_back(ySpeed);
    ++result->summary.counts[static_cast<int>(check::FindingKind::Speed)];
    auto* window = new TFormProgramCheck(result, index, source,
                                         std::shared_ptr<const Machine>(&BuiltInMachine(4), [](const Machine*) {}), {},
                                         &main);
    window->show();
    auto* plot = dynamic_cast<ProgramPlot*>(window->PlotWidget());
    const QStringList lanes = {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("наклон"), QStringLiteral("X, мм"),
                               QStringLiteral("Y, мм"), QStringLiteral("Z, мм"), QStringLiteral("подача, мм/мин")};
    ASSERT_EQ(plot->LaneCount(), lanes.size());
    for (int lane = 0; lane < lanes.size(); ++lane) EXPECT_EQ(plot->LaneName(lane), lanes[lane]);
    EXPECT_LT(plot->LaneLow(5), -512.3);  // Z whole with its overrun
    EXPECT_GT(plot->LaneHigh(5), 0);      // and its travel
    EXPECT_GT(plot->LaneHigh(6), 2000);

    auto* table = window->findChild<QTableWidget*>(QStringLiteral("TableFindings"));
    ASSERT_EQ(table->rowCount(), 5);
    EXPECT_EQ(table->item(2, 2)->text(), QStringLiteral("за пределом хода линейной оси"));
    EXPECT_EQ(table->item(2, 3)->text(), QStringLiteral("Z"));
    EXPECT_EQ(table->item(2, 4)->text(), QStringLiteral("-512.300 мм, предел -500 мм"));
    EXPECT_EQ(table->item(3, 3)->text(), QStringLiteral("A"));
    EXPECT_EQ(table->item(3, 4)->text(), QStringLiteral("8100 °/мин, предел 5400 °/мин"));
    EXPECT_EQ(table->item(4, 3)->text(), QStringLiteral("Y"));
    EXPECT_EQ(table->item(4, 4)->text(), QStringLiteral("41234 мм/мин, предел 30000 мм/мин"));
    const QString summary = window->findChild<QLabel*>(QStringLiteral("LabelSummary"))->text();
    EXPECT_TRUE(summary.contains(QStringLiteral("ход линейной оси 1, скорость оси 2"))) << summary.toStdString();

    // Shaded on Z (and the speed on A and the feed), not across X or Y.
    const QImage picture = plot->grab().toImage();
    const QRect area = plot->LaneRect(0);
    const auto xOf = [&](double motion) {
        return static_cast<int>(area.left() + (motion - plot->FirstShown()) / (plot->LastShown() - plot->FirstShown()) * area.width());
    };
    // Near the top of a lane, clear of its curve (the feed's: near the
    // bottom, clear of its legend).
    const auto pixel = [&](int lane, double motion) {
        const QRect box = plot->LaneRect(lane);
        const int y = plot->LaneName(lane).startsWith(QStringLiteral("подача")) ? box.bottom() - 2 : box.top() + 3;
        return picture.pixelColor(QPoint(xOf(motion), y) * picture.devicePixelRatio());
    };
    EXPECT_NE(pixel(5, 125), pixel(5, 60)) << "Z lane at the travel finding";
    EXPECT_NE(pixel(0, 220), pixel(0, 280)) << "A lane at the speed finding";
    EXPECT_NE(pixel(6, 220), pixel(6, 280)) << "feed lane at the speed finding";
    EXPECT_EQ(pixel(3, 125), pixel(3, 60)) << "X lane untouched";
    EXPECT_EQ(pixel(2, 125), pixel(2, 60)) << "tilt lane untouched";

    const QPoint at(xOf(220), plot->LaneRect(6).center().y());
    QMouseEvent move(QEvent::MouseMove, at, plot->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(plot, &move);
    const QString readout = plot->Readout()->text();
    EXPECT_TRUE(readout.contains(QStringLiteral("X = "))) << readout.toStdString();
    EXPECT_TRUE(readout.contains(QStringLiteral("Z = -300.000 мм"))) << readout.toStdString();
    EXPECT_TRUE(readout.contains(QStringLiteral("подача 2000 мм/мин, достижимая "))) << readout.toStdString();

    // The exports carry the new lanes and the linear axes' names.
    const QString csv = dir.filePath(QStringLiteral("findings.csv"));
    ASSERT_EQ(window->Export(TFormProgramCheck::ExportKind::TableCsv, csv), QString());
    QFile written(csv);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral(",travel,,Z,-512.3,-500,"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(",speed,,Y,41234.4,30000,"))) << text.toStdString();
    ASSERT_EQ(window->Export(TFormProgramCheck::ExportKind::PlotPng, dir.filePath(QStringLiteral("plot"))), QString());
    EXPECT_FALSE(QImage(dir.filePath(QStringLiteral("plot.png"))).isNull());
    ASSERT_EQ(window->Export(TFormProgramCheck::ExportKind::TablePng, dir.filePath(QStringLiteral("table"))), QString());
    window->close();
}

// The options row: greyed for a machine without geometry; for one with it,
// it shows the options the check ran with and the machine file's zero in
// empty fields, and "Проверить снова" runs the check with the row's options
// and keeps them for that machine.
TEST_F(ProgramCheckWindowTest, OptionsRowRechecksAndIsRemembered) {
    TFormProgramCheck* plain = Open();
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->findChild<QWidget*>(QStringLiteral("WidgetOptions"))->isEnabled());
    EXPECT_EQ(dynamic_cast<ProgramPlot*>(plain->PlotWidget())->LaneCount(), 3);  // A, C, tilt: as without geometry always
    plain->close();

    MachineLoad load;
    ParseMachineText(R"({ "name": "Trunnion A/C 650", "tool": [0, 0, 1], "spindle": [0, 0, 0], "origin": [0, 0, -180],
      "linear": [ { "axis": "X", "limits": [-325, 325], "max_speed": 30000 },
                  { "axis": "Y", "limits": [-300, 300], "max_speed": 30000 },
                  { "axis": "Z", "limits": [-500, 0],   "max_speed": 20000 } ],
      "rotary": [
        { "axis": "A", "on": "table", "direction": [-1, 0, 0], "point": [0, 0, -120], "limits": [-120, 30], "max_speed": 5400 },
        { "axis": "C", "on": "table", "direction": [0, 0, -1], "point": [0, 0, 0], "limits": [-99999, 99999], "max_speed": 10800 } ] })",
                     "m.json", load);
    ASSERT_EQ(load.machines.size(), 1u);
    const auto machine = std::make_shared<OwnMachine>(load.machines[0]);
    const std::string name(machine->Name());
    QSettings settings;
    settings.remove(QStringLiteral("ProgramCheck"));
    settings.remove(QStringLiteral("ProgramCheckOrigin"));

    check::CheckOptions options;
    options.toolLength = 50;
    options.origin = Vec3{1, 2, 3};
    options.tcpStart = true;
    auto* window = dynamic_cast<TFormProgramCheck*>(RunProgramCheck(&main, machine, 0, path.toStdString(), options));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->findChild<QWidget*>(QStringLiteral("WidgetOptions"))->isEnabled());
    auto* length = window->findChild<QLineEdit*>(QStringLiteral("EditToolLength"));
    auto* originX = window->findChild<QLineEdit*>(QStringLiteral("EditOriginX"));
    auto* originY = window->findChild<QLineEdit*>(QStringLiteral("EditOriginY"));
    auto* originZ = window->findChild<QLineEdit*>(QStringLiteral("EditOriginZ"));
    auto* tcp = window->findChild<QCheckBox*>(QStringLiteral("CheckTcpStart"));
    EXPECT_EQ(length->text(), QStringLiteral("50"));
    EXPECT_EQ(originZ->text(), QStringLiteral("3"));
    EXPECT_EQ(originZ->placeholderText(), QStringLiteral("-180"));
    EXPECT_TRUE(tcp->isChecked());

    // A field that is no number: told, nothing run, nothing kept.
    Type(length, QStringLiteral("5o"));
    EXPECT_TRUE(window->Recheck().contains(QStringLiteral("не число"))) << window->Recheck().toStdString();
    EXPECT_EQ(window->Options().toolLength, 50);
    EXPECT_FALSE(settings.contains(QStringLiteral("ProgramCheck/toolLength")));

    // A comma taken as the point; one zero field given, the others the file's.
    Type(length, QStringLiteral("75,5"));
    originX->clear();
    originY->clear();
    Type(originZ, QStringLiteral("-150"));
    tcp->setChecked(false);
    EXPECT_EQ(window->Recheck(), QString());
    EXPECT_EQ(window->Options().toolLength, 75.5);
    ASSERT_TRUE(window->Options().origin.has_value());
    EXPECT_EQ(*window->Options().origin, (Vec3{0, 0, -150}));
    EXPECT_FALSE(window->Options().tcpStart);
    settings.sync();
    const check::CheckOptions kept = LoadCheckOptions(settings, name);
    EXPECT_EQ(kept.toolLength, 75.5);
    EXPECT_EQ(kept.origin, window->Options().origin);
    EXPECT_FALSE(kept.tcpStart);
    EXPECT_FALSE(LoadCheckOptions(settings, "another machine").origin.has_value());  // a zero is one machine's

    // Empty zero fields: the file's zero again, and none kept.
    EXPECT_EQ(originX->text(), QStringLiteral("0"));  // the whole zero the check ran with
    for (QLineEdit* edit : {originX, originY, originZ}) edit->clear();
    EXPECT_EQ(window->Recheck(), QString());
    EXPECT_FALSE(window->Options().origin.has_value());
    EXPECT_FALSE(LoadCheckOptions(settings, name).origin.has_value());
    settings.remove(QStringLiteral("ProgramCheck"));
    window->close();
}

}  // namespace
}  // namespace kinecalc::test
