// The program-check window on a small program: the table lists every
// finding, a click centres the plot there and shows the source around it,
// and the exports write what the window shows.
#include <QAbstractButton>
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

#include "calculator/windows/form_program_check.h"
#include "calculator/windows/multi_row_tab_control.h"
#include "calculator/windows/program_check_command.h"
#include "calculator/windows/program_plot.h"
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

TEST_F(ProgramCheckWindowTest, TableListsEveryFinding) {
    TFormProgramCheck* window = Open();
    ASSERT_NE(window, nullptr);
    auto* table = window->findChild<QTableWidget*>(QStringLiteral("TableFindings"));
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("3–4"));
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("за пределом хода"));
    EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("A"));
    EXPECT_EQ(table->item(0, 3)->text(), QStringLiteral("20.00000"));
    EXPECT_EQ(table->item(1, 0)->text(), QStringLiteral("7"));
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("скачок: размах"));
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
              std::string("line,last_line,kind,class,axis,value,limit,detail\n"
                             "3,4,limit,,A,20,10,\"A above 10.00000 on 2 motions, worst 20.00000\"\n"
                             "7,7,jump,swing,C,78,,\"A +0.00000, C +78.00000; the tool turns 15.03662 degrees\"\n"));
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

}  // namespace
}  // namespace kinecalc::test
