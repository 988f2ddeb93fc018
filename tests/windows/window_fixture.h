// A main window with its message window, as the program starts them.
#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include "calculator/windows/form_main.h"
#include "calculator/windows/form_message.h"
#include "ui_form_main.h"

namespace kinecalc::test {

// Each test gets a main window that is already shown and wired to its own message window, in the
// order the program starts them.
class WindowTest : public ::testing::Test {
protected:
    WindowTest() {
        main.SetMessageWindow(&message);
        main.show();
        ui = main.Controls();
    }

    // An empty memo yields an empty list: splitting an empty QString would give one empty line
    // instead.
    QStringList MemoLines() const {
        const QString text = message.Memo()->toPlainText();
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }

    static QColor TextColor(const QWidget* widget) { return widget->palette().color(QPalette::WindowText); }

    // Clicks the centre of the tab's rectangle, so the page changes through mouse handling as a
    // user's click would.
    void ClickTab(MultiRowTabControl* tabs, int index) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }

    void SelectMachine(int index) { ClickTab(ui->TabControlMachine, index); }
    void SelectMethod(int index) { ClickTab(ui->TabControlMethods, index); }

    // Selecting all and deleting first makes the text replace the field's contents instead of
    // adding to them.
    static void Type(QLineEdit* edit, const QString& text) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    TFormMain main;
    // Declared after main, so main is already constructed when its address is passed here.
    TFormMessage message{&main};
    Ui::TFormMain* ui = nullptr;
};

}  // namespace kinecalc::test
