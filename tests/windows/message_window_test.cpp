// The message window: its lines, its showing, its suppression and clearing.
#include <QToolBar>
#include <QToolButton>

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
    EXPECT_TRUE(message.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(message.geometry(), QRect(496, 256, 498, 217));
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

TEST_F(MessageWindowTest, ClosingTheMainWindowLeavesNothingThatKeepsTheProgramRunning) {
    EXPECT_TRUE(main.testAttribute(Qt::WA_QuitOnClose));
    EXPECT_FALSE(message.testAttribute(Qt::WA_QuitOnClose));
}

}  // namespace
}  // namespace kinecalc::test
