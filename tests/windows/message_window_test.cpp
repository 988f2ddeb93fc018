// The message window: its lines, its showing, its suppression and clearing,
// and its standing among the program's windows and dialogs.
#include <QClipboard>
#include <QFile>
#include <QMessageBox>
#include <QProgressDialog>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include "calculator/windows/dialog_batch_ui.h"
#include "window_fixture.h"

namespace kinecalc::test {
namespace {

class MessageWindowTest : public WindowTest {
protected:
    QWidget* ClearButton() const {
        auto* toolBar = message.findChild<QToolBar*>(QStringLiteral("ToolBar1"));
        auto* action = message.findChild<QAction*>(QStringLiteral("ToolButton1"));
        return toolBar->widgetForAction(action);
    }
};

TEST_F(MessageWindowTest, IsLaidOutAsItsLayoutSays) {
    EXPECT_TRUE(message.windowTitle().isEmpty());
    EXPECT_EQ(message.size(), QSize(498, 217));
    auto* action = message.findChild<QAction*>(QStringLiteral("ToolButton1"));
    EXPECT_EQ(action->text(), QStringLiteral("Стереть..."));
    EXPECT_EQ(action->toolTip(), QStringLiteral("Стереть содержимое окна.."));
    EXPECT_FALSE(action->icon().isNull());
    auto* button = qobject_cast<QToolButton*>(ClearButton());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Стереть..."));
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

TEST_F(MessageWindowTest, ALineShowsTheWindowUnlessSuppressed) {
    main.LogMessage("первая");
    EXPECT_TRUE(message.isVisible());
    EXPECT_EQ(MemoLines(), QStringList{QStringLiteral("первая")});

    QTest::mouseClick(ui->CheckBoxMesForm, Qt::LeftButton);  // suppress: hides at once
    EXPECT_TRUE(message.isHidden());
    EXPECT_FALSE(ui->N5->isChecked());  // the box does not drive the menu item
    main.LogMessage("вторая");
    EXPECT_TRUE(message.isHidden());

    QTest::mouseClick(ui->CheckBoxMesForm, Qt::LeftButton);  // unsuppress: still hidden
    EXPECT_TRUE(message.isHidden());
    main.LogMessage("третья");
    EXPECT_TRUE(message.isVisible());
    EXPECT_EQ(MemoLines(), QStringList({QStringLiteral("первая"), QStringLiteral("вторая"), QStringLiteral("третья")}));

    // Closed by the user, it comes back with the next report.
    message.close();
    EXPECT_TRUE(message.isHidden());
    main.LogMessage("\tчетвёртая");
    EXPECT_TRUE(message.isVisible());
    EXPECT_EQ(MemoLines().size(), 4);
    EXPECT_EQ(MemoLines().last(), QStringLiteral("\tчетвёртая"));
}

TEST_F(MessageWindowTest, TheMenuItemDrivesTheBox) {
    main.LogMessage("line");
    ASSERT_TRUE(message.isVisible());
    ui->N5->trigger();
    EXPECT_TRUE(ui->N5->isChecked());
    EXPECT_TRUE(ui->CheckBoxMesForm->isChecked());
    EXPECT_TRUE(message.isHidden());

    ui->N5->trigger();
    EXPECT_FALSE(ui->N5->isChecked());
    EXPECT_FALSE(ui->CheckBoxMesForm->isChecked());
    EXPECT_TRUE(message.isHidden());  // until the next message
    main.LogMessage("next");
    EXPECT_TRUE(message.isVisible());
    EXPECT_EQ(MemoLines().size(), 2);
}

TEST_F(MessageWindowTest, ClearingEmptiesTheMemoAndKeepsTheWindow) {
    main.LogMessage("a");
    main.LogMessage("b");
    QTest::mouseClick(ClearButton(), Qt::LeftButton);
    EXPECT_TRUE(MemoLines().isEmpty());
    EXPECT_TRUE(message.isVisible());
    main.LogMessage("c");
    EXPECT_EQ(MemoLines(), QStringList{QStringLiteral("c")});

    message.hide();
    QTest::mouseClick(ClearButton(), Qt::LeftButton);
    EXPECT_TRUE(message.isHidden());
    EXPECT_TRUE(MemoLines().isEmpty());
}

// Above the main window only: a tool window of it, never one that stays on
// top of everything, so that a dialog of the program is always above it.
TEST_F(MessageWindowTest, IsAToolWindowOfTheMainWindow) {
    main.LogMessage("line");
    EXPECT_EQ(message.parentWidget(), &main);
    EXPECT_EQ(message.windowType(), Qt::Tool);
    EXPECT_FALSE(message.windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_NE(message.windowHandle(), nullptr);
    EXPECT_EQ(message.windowHandle()->transientParent(), main.windowHandle());
}

TEST_F(MessageWindowTest, DialogsOfABatchRunStandAboveItAndTakeTheInput) {
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("PART.UP"));
    for (const QString& name : {source, source + QStringLiteral(".log")}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("N1 A10\r\n");
    }
    // The message window where the dialogs open, over the middle of the main window.
    main.LogMessage("line");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&message));
    message.move(main.frameGeometry().center() - QPoint(message.width() / 2, message.height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return message.frameGeometry().contains(main.frameGeometry().center()); }));

    const auto expectAbove = [this](QWidget* dialog) {
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == dialog; }));
        ASSERT_NE(dialog->windowHandle(), nullptr);
        EXPECT_EQ(dialog->windowHandle()->transientParent(), main.windowHandle());
        EXPECT_TRUE(message.isVisible());
        // A click on the message window's clear button reaches nothing meanwhile.
        const int lines = MemoLines().size();
        const QPoint clear = ClearButton()->mapTo(&message, ClearButton()->rect().center());
        QTest::mouseClick(message.windowHandle(), Qt::LeftButton, {}, clear);
        EXPECT_EQ(MemoLines().size(), lines);
        // On a real display the window system tells which window is on top.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            const QRect overlap = dialog->frameGeometry() & message.frameGeometry();
            ASSERT_FALSE(overlap.isEmpty());
            // Once a window manager has placed it, where there is one.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return QGuiApplication::topLevelAt(overlap.center()) == dialog->windowHandle(); }));
        }
    };

    bool asked = false;
    QTimer::singleShot(100, &main, [&] {
        auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        expectAbove(question);
        asked = true;
        if (question != nullptr) question->button(QMessageBox::No)->click();
    });
    main.RunBatchForFile(source.toStdString());
    EXPECT_TRUE(asked);
    EXPECT_EQ(MemoLines().last(), QStringLiteral("Обработка алгоритма прервана....."));

    DialogBatchUi dialogs(&main, {});
    const RecodeProgress progress = dialogs.Progress();
    // The progress dialog shows itself after half a second.
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }));
    progress(1, 2);
    expectAbove(qobject_cast<QProgressDialog*>(QApplication::activeModalWidget()));
}

// Lines longer than the window, added before it is first shown (the faults
// of machine files at start-up): their beginnings are in sight.
TEST_F(MessageWindowTest, LongLinesAddedBeforeShowingAreSeenFromTheirBeginning) {
    ASSERT_TRUE(message.isHidden());
    const QString longLine = QStringLiteral("broken.json:1:11: ") + QString(300, QLatin1Char('x'));
    message.AddLine(longLine);
    message.AddLine(longLine);
    message.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&message));
    QTest::qWait(100);
    EXPECT_EQ(message.Memo()->horizontalScrollBar()->value(), 0);
    EXPECT_GT(message.Memo()->horizontalScrollBar()->maximum(), 0) << "the lines are wider than the window";
}

TEST_F(MessageWindowTest, TheLinesCanBeCopiedButNotEdited) {
    main.LogMessage("DMU-50ev>! B 0.0°..180.0°");
    QPlainTextEdit* memo = message.Memo();
    EXPECT_TRUE(memo->isReadOnly());
    QTest::keyClicks(memo, QStringLiteral("x"));
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClick(memo, Qt::Key_Delete);
    EXPECT_EQ(MemoLines(), QStringList{QStringLiteral("DMU-50ev>! B 0.0°..180.0°")});

    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("DMU-50ev>! B 0.0°..180.0°"));
    EXPECT_TRUE(memo->textInteractionFlags() & Qt::TextSelectableByKeyboard);
}

TEST_F(MessageWindowTest, ClosingTheMainWindowLeavesNothingThatKeepsTheProgramRunning) {
    EXPECT_TRUE(main.testAttribute(Qt::WA_QuitOnClose));
    EXPECT_FALSE(message.testAttribute(Qt::WA_QuitOnClose));
}

}  // namespace
}  // namespace kinecalc::test
