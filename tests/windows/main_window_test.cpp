// Start-up state, machine and method changes, Run and the stepping buttons,
// and the keyboard.
#include <QAbstractButton>
#include <QHelpEvent>
#include <QPixmap>
#include <QTimer>
#include <QToolTip>

#include "messages/calculator_texts.h"
#include "messages/machine_file_texts.h"
#include "calculator/windows/language.h"
#include "calculator/number_text.h"
#include "calculator/solve.h"
#include "calculator/windows/form_about.h"
#include "calculator/windows/svg_pixmap.h"
#include "engine/catalogue.h"
#include "tests/expected_axis_summaries.h"
#include "language_scope.h"
#include "window_fixture.h"

namespace kinecalc::test {
namespace {

// Red marks the status bar and the labels of absent axes. Green marks the labels of the axes a
// machine has.
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
// The window title is this caption followed by a machine suffix, for example "  Machine:( none )".
const QString kBaseCaption = QStringLiteral("Расчет i,j,k - по заданным углам A,B,C ( и наоборот).");

// What the calculator core makes of the same field texts, to compare the
// window with: the window must only move texts in and out.
struct CoreResult {
    FieldHolder fields;
    QStringList lines;
};

// Loads each text into a FieldHolder and runs Solve with the built-in machine and method. Each
// reported line is collected, rendered in the current language, in report order.
CoreResult SolveInCore(int machine, int method, const std::array<QString, FieldCount>& texts) {
    CoreResult result;
    for (int f = 0; f < FieldCount; ++f) result.fields.SetText(static_cast<Field>(f), texts[f].toStdString());
    // The callback captures result by reference, so every line Solve reports is appended to
    // result.lines.
    Solve(BuiltInMachine(machine), method, result.fields,
          [&](const CalculatorLine& line) {
              result.lines << QString::fromStdString(CalculatorText(CurrentLanguage(), line));
          });
    return result;
}

class MainWindowTest : public WindowTest {
protected:
    // Position f must be the field that static_cast<Field>(f) names, because Texts and
    // ExpectFieldsAsCore pair the edits with fields by index.
    std::array<QLineEdit*, FieldCount> Edits() const {
        return {ui->E1, ui->E2, ui->E3, ui->E4, ui->E5, ui->E6, ui->E11, ui->E22, ui->E33};
    }
    std::array<QString, FieldCount> Texts() const {
        std::array<QString, FieldCount> texts;
        for (int f = 0; f < FieldCount; ++f) texts[f] = Edits()[f]->text();
        return texts;
    }
    void ExpectFieldsAsCore(const CoreResult& core) const {
        for (int f = 0; f < FieldCount; ++f)
            EXPECT_EQ(Edits()[f]->text().toStdString(), core.fields.Text(static_cast<Field>(f)))
                << FieldName(static_cast<Field>(f));
    }
    // Splits multi-line report texts the way the memo shows them.
    static QStringList AsMemoLines(const QStringList& lines) {
        QStringList out;
        // A report text that contains newlines becomes several memo lines. This lets the memo be
        // compared with the core's lines one by one.
        for (const QString& line : lines) out << line.split(QLatin1Char('\n'));
        return out;
    }
};

TEST_F(MainWindowTest, StartsWithMachineNoneAndTheStartFieldTexts) {
    EXPECT_EQ(main.windowTitle(), kBaseCaption + QStringLiteral("  Machine:( none )"));
    // At start-up the status bar shows the summary of the "none" machine.
    EXPECT_EQ(ui->StatusBarMes->currentMessage().toStdString(), BuiltInMachineSummary(CurrentLanguage(), MachineNoneIndex));
    EXPECT_EQ(TextColor(ui->StatusBarMes), kRed);
    EXPECT_EQ(ui->TabControlMachine->toolTip(), QStringLiteral("none"));

    ASSERT_EQ(ui->TabControlMachine->count(), MachineCount);
    for (int i = 0; i < MachineCount; ++i)
        EXPECT_EQ(ui->TabControlMachine->tabText(i).toStdString(), MachineName(i));
    // Index 17 is the last tab, the "none" machine, as the names list of the caption test shows.
    EXPECT_EQ(ui->TabControlMachine->currentIndex(), 17);
    EXPECT_EQ(ui->TabControlMethods->tabText(0), QStringLiteral("(A,B,C,)->(i,j,k)"));
    EXPECT_EQ(ui->TabControlMethods->tabText(1), QStringLiteral("(i,j,k)->(A,B,C)"));
    EXPECT_EQ(ui->TabControlMethods->currentIndex(), 0);

    // The picture of "none" is there and fully transparent.
    const QImage picture = ui->ImageMachine->pixmap().toImage();
    // This size matches the picture label's "240 x 270".
    ASSERT_EQ(picture.size(), QSize(240, 270));
    bool transparent = true;
    // The "&& transparent" conditions stop both loops at the first pixel that is not fully
    // transparent.
    for (int y = 0; y < picture.height() && transparent; ++y)
        for (int x = 0; x < picture.width() && transparent; ++x) transparent = qAlpha(picture.pixel(x, y)) == 0;
    EXPECT_TRUE(transparent);

    const std::array<QLabel*, 3> labels{ui->La1, ui->La2, ui->La3};
    const std::array<QString, 3> captions{QStringLiteral("A="), QStringLiteral("B="), QStringLiteral("C=")};
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(labels[slot]->text(), captions[slot]);
        EXPECT_EQ(TextColor(labels[slot]), kRed);
    }
    // Under "none" the angle fields are disabled but not read-only: method 0 takes them as input.
    for (QLineEdit* angle : {ui->E1, ui->E2, ui->E3}) {
        EXPECT_FALSE(angle->isEnabled());
        EXPECT_EQ(angle->text(), QStringLiteral("0.0000"));
        EXPECT_FALSE(angle->isReadOnly());
    }
    // The start texts of the vector have seven decimals, while calculated vectors are written with
    // eight.
    EXPECT_EQ(ui->E4->text(), QStringLiteral("0.0000000"));
    EXPECT_EQ(ui->E5->text(), QStringLiteral("0.0000000"));
    EXPECT_EQ(ui->E6->text(), QStringLiteral("1.0000000"));
    for (QLineEdit* vector : {ui->E4, ui->E5, ui->E6}) EXPECT_TRUE(vector->isReadOnly());
    // The auxiliary angle fields belong to method 1, so in method 0 they are empty and hidden.
    for (QLineEdit* aux : {ui->E11, ui->E22, ui->E33}) {
        EXPECT_TRUE(aux->text().isEmpty());
        EXPECT_TRUE(aux->isHidden());
        EXPECT_TRUE(aux->isReadOnly());
    }
    EXPECT_EQ(ui->Eincr->text(), QStringLiteral("90"));

    EXPECT_EQ(ui->Estr->text(), QStringLiteral("a b c"));
    EXPECT_FALSE(ui->CheckBoxStr->isChecked());
    EXPECT_TRUE(ui->Estr->isReadOnly());
    EXPECT_FALSE(ui->Estr->isEnabled());
    EXPECT_FALSE(ui->CheckBoxMesForm->isChecked());
    EXPECT_FALSE(ui->N5->isChecked());
    EXPECT_EQ(ui->BitBtnFile->text(), QStringLiteral("Загрузить УП"));
    EXPECT_EQ(ui->BitBtnRun->text(), QStringLiteral("Решить..."));
    EXPECT_FALSE(ui->BitBtnRun->icon().isNull());

    // Keyboard focus starts on Run.
    EXPECT_EQ(main.focusWidget(), ui->BitBtnRun);
    EXPECT_TRUE(message.isHidden());
    EXPECT_TRUE(MemoLines().isEmpty());
}

TEST_F(MainWindowTest, MenuAndHintsCarryTheirTexts) {
    EXPECT_EQ(ui->N1->text(), QStringLiteral("Закрыть"));
    EXPECT_EQ(ui->N1->toolTip(), QStringLiteral("Закрыть программу"));
    EXPECT_EQ(ui->N2->text(), QStringLiteral("О программе..."));
    EXPECT_EQ(ui->N3->title(), QStringLiteral("Опции"));
    EXPECT_EQ(ui->N5->text(), QStringLiteral("Не показывать 'Окно сообщений'"));
    EXPECT_FALSE(ui->N1->icon().isNull());
    EXPECT_FALSE(ui->N2->icon().isNull());
    const QList<QAction*> options = ui->N3->actions();
    // The options menu holds six actions: a separator, N5, a separator, the two own-machine items,
    // and the language submenu.
    ASSERT_EQ(options.size(), 6);
    EXPECT_TRUE(options[0]->isSeparator());
    EXPECT_EQ(options[1], ui->N5);
    EXPECT_TRUE(options[2]->isSeparator());
    // Then the own machines' two items.
    EXPECT_EQ(options[3]->text(), QStringLiteral("Открыть папку станков"));
    EXPECT_EQ(options[4]->text(), QStringLiteral("Перечитать станки"));
    // And the language, a choice of the two named each in itself.
    ASSERT_NE(options[5]->menu(), nullptr);
    EXPECT_EQ(options[5]->text(), QStringLiteral("Язык"));
    QStringList languages;
    for (const QAction* language : options[5]->menu()->actions()) languages << language->text();
    EXPECT_EQ(languages, QStringList({QStringLiteral("Русский"), QStringLiteral("English")}));

    EXPECT_EQ(ui->E3->toolTip(), QStringLiteral("Угол C"));
    EXPECT_EQ(ui->E22->toolTip(), QStringLiteral("вспомогательный угол B"));
    EXPECT_EQ(ui->BitBtnRun->toolTip(), QStringLiteral("Вычислить..."));
    EXPECT_EQ(ui->BitBtnSQRT->toolTip(), QStringLiteral("Вычисление длины вектора"));
    EXPECT_EQ(ui->StatusBarMes->toolTip(), QStringLiteral("Строка описания.."));
    EXPECT_EQ(ui->Label1->text(), QStringLiteral("Картинка: bmp- [ 240 x 270 ]"));
    EXPECT_EQ(ui->Label3->text(), QStringLiteral("Счетчик ="));
}

TEST_F(MainWindowTest, TabOrderFollowsTheFieldsThenTheButtons) {
    const QList<QWidget*> order{ui->E1,         ui->E2,        ui->E3,   ui->E4,    ui->E5,
                                ui->E6,         ui->BitBtnRun, ui->CheckBoxStr, ui->Estr, ui->E11,
                                ui->E22,        ui->E33,       ui->BitBtnStr,   ui->CheckBoxMesForm,
                                ui->BitBtnFile, ui->BitBtnSQRT};
    // The lambda walks the focus chain past widgets that take no Tab focus, such as labels. The
    // do-while loop always moves at least one step.
    const auto nextTabStop = [](QWidget* widget) {
        do widget = widget->nextInFocusChain();
        while (!(widget->focusPolicy() & Qt::TabFocus));
        return widget;
    };
    // Each consecutive pair is checked, so the 16 widgets give 15 Tab steps.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        EXPECT_EQ(nextTabStop(order[i]), order[i + 1]) << order[i]->objectName().toStdString();
}

struct MachineCase {
    int machine;
    // These are the label texts of La1..La3 for this machine.
    const char* captions[3];
    // This flag decides whether the slot's field is enabled and its label green (true) or red
    // (false).
    bool present[3];
};

TEST_F(MainWindowTest, MachineChangeShowsTheMachineAndCalculatesNothing) {
    const MachineCase cases[] = {
        {0, {"Theta=", "Phi=", "r="}, {true, true, false}},
        {3, {"A=", "B=", "C="}, {false, true, true}},
        {9, {"A=", "B=", "C="}, {true, true, false}},
        {16, {"A=", "B*=", "E*="}, {true, false, false}},
        {17, {"A=", "B=", "C="}, {false, false, false}},
    };
    // Method 1 too: switching machines must leave the field texts alone there.
    SelectMethod(1);
    // The memo is cleared after switching to method 1, because that switch calculates. After this
    // only lines from machine changes could appear.
    message.Memo()->clear();
    // The snapshot is taken in method 1, and every machine change below is compared with it.
    const auto textsBefore = Texts();
    for (const MachineCase& c : cases) {
        SCOPED_TRACE(c.machine);
        SelectMachine(c.machine);
        EXPECT_EQ(ui->TabControlMachine->currentIndex(), c.machine);
        EXPECT_EQ(main.windowTitle().toStdString(), kBaseCaption.toStdString() + WindowCaptionSuffix(c.machine));
        EXPECT_EQ(ui->StatusBarMes->currentMessage().toStdString(), BuiltInMachineSummary(CurrentLanguage(), c.machine));
        EXPECT_EQ(TextColor(ui->StatusBarMes), kRed);
        EXPECT_EQ(ui->TabControlMachine->toolTip().toStdString(), MachineName(c.machine));
        const std::array<QLabel*, 3> labels{ui->La1, ui->La2, ui->La3};
        const std::array<QLineEdit*, 3> angles{ui->E1, ui->E2, ui->E3};
        for (int slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(labels[slot]->text(), QString::fromUtf8(c.captions[slot]));
            EXPECT_EQ(TextColor(labels[slot]), c.present[slot] ? kGreen : kRed);
            EXPECT_EQ(angles[slot]->isEnabled(), c.present[slot]);
            // The label ends where its field begins, however long its name.
            EXPECT_EQ(labels[slot]->geometry().right() + 1, ui->E1->x() - 1);
        }
        // No machine change may alter any of the nine field texts.
        EXPECT_EQ(Texts(), textsBefore);
        EXPECT_TRUE(MemoLines().isEmpty());
    }
}

// In the desktop's font every text fits its control and every control lies
// inside its parent, for every machine's axis names and both methods, in
// either language.
TEST_F(MainWindowTest, NothingIsClippedForAnyMachineOrMethod) {
    for (Language language : {Language::Russian, Language::English}) {
        // The scope is held for one pass of the loop, so every method and machine is laid out in
        // that language.
        LanguageScope scope(language);
        SCOPED_TRACE(LanguageCode(language).toStdString());
        for (int method : {0, 1}) {
            SelectMethod(method);
            for (int machine = 0; machine < MachineCount; ++machine) {
                SelectMachine(machine);
                // findChildren searches recursively, so this covers every widget under the machine
                // tab control.
                for (QWidget* widget : ui->TabControlMachine->findChildren<QWidget*>()) {
                    // Hidden widgets and the status bar's own children are left out.
                    if (widget->isHidden() || widget->parentWidget() == ui->StatusBarMes) continue;
                    if (qobject_cast<QLineEdit*>(widget) == nullptr && qobject_cast<QLabel*>(widget) == nullptr &&
                        qobject_cast<QAbstractButton*>(widget) == nullptr)
                        continue;
                    const std::string name = widget->objectName().toStdString() + " machine " +
                                             std::to_string(machine) + " method " + std::to_string(method);
                    // geometry() is in parent coordinates, so the parent's rect must contain it
                    // whole.
                    EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry())) << name;
                    // The picture and line edits are checked only for containment, because a line
                    // edit's text may be wider than the edit, as the next test makes it.
                    if (widget == ui->ImageMachine || qobject_cast<QLineEdit*>(widget) != nullptr) continue;
                    if (widget->objectName().startsWith(QLatin1String("Button"))) continue;  // drawn signs
                    // A button without text is judged by its icon. The icon must leave 4 px across
                    // each dimension, which is 2 px per side.
                    if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->text().isEmpty()) {
                        // A picture-only button: its picture inside the frame.
                        EXPECT_LE(button->iconSize().width() + 4, button->width()) << name;
                        EXPECT_LE(button->iconSize().height() + 4, button->height()) << name;
                        continue;
                    }
                    // A text control must be at least as wide as its size hint. Its height may
                    // fall short of the hint by up to 2 px.
                    EXPECT_LE(widget->sizeHint().width(), widget->width()) << name;
                    EXPECT_LE(widget->sizeHint().height(), widget->height() + 2) << name;
                }
            }
        }
    }
}

// Under any locale, a decimal comma one included (this suite also runs under
// one), the status bar and the caption carry their texts exactly.
TEST_F(MainWindowTest, StatusBarAndCaptionOfEveryMachineKeepThePoint) {
    // The summaries are indexed by machine, like names below.
    const auto& summaries = kExpectedAxisSummaries;
    const char* const names[MachineCount] = {
        "Cферическиe", "MAG3ex",    "Variaxis-630", "DMU-50ev",    "DMU-125PA", "DMU-125PB",
        "DMU-200PT",   "V-STAR (+POGO)", "BФ-5BC", "FSQV-80KR", "MA655c5",   ">ФП-14В7",
        "NC-1325IP",   "PФП-6K",    "AGP630-800b",  "DMU-35M",     "Kлеп. авт. Ipac", "none",
    };
    for (int machine = 0; machine < MachineCount; ++machine) {
        SCOPED_TRACE(machine);
        SelectMachine(machine);
        // The texts are compared as QStrings, character for character, so a decimal comma in place
        // of the point would fail.
        EXPECT_EQ(ui->StatusBarMes->currentMessage(), QString::fromUtf8(summaries[machine]));
        EXPECT_EQ(main.windowTitle(),
                  kBaseCaption + QStringLiteral("  Machine:( ") + QString::fromUtf8(names[machine]) + QStringLiteral(" )"));
    }
    // And the texts written by a calculation and by a step.
    SelectMachine(10);  // MA655c5: limits of -21.5..21.5
    Type(ui->E1, QStringLiteral("30.25"));
    QTest::mouseClick(ui->BitBtnRun, Qt::LeftButton);
    // Run rewrites 30.25 with five decimals but does not clamp it, although it lies outside
    // -21.5..21.5. The first memo line reports the limit instead.
    EXPECT_EQ(ui->E1->text(), QStringLiteral("30.25000"));
    EXPECT_EQ(MemoLines().first(), QStringLiteral("MA655c5>! A -21.5°..21.5°"));
    ui->Eincr->setText(QStringLiteral("0.5"));
    QTest::mouseClick(ui->Button1, Qt::LeftButton);
    // 30.25 + 0.5 = 30.75. Stepped values are written with six decimals and a point.
    EXPECT_EQ(ui->E1->text(), QStringLiteral("30.750000"));
}

// A field the program writes shows the start of its text, whatever its
// width: the sign of a stepped angle is never scrolled out of sight, and the
// whole text can be read in the field's tooltip.
TEST_F(MainWindowTest, AWrittenFieldShowsTheStartOfItsText) {
    SelectMachine(3);  // DMU-50ev: B present
    ui->E2->setText(QStringLiteral("0"));
    // Three clicks of minus with the start increment of 90 from 0 give -90, then -180, then -270.
    for (int click = 0; click < 3; ++click) QTest::mouseClick(ui->Button4, Qt::LeftButton);
    ASSERT_EQ(ui->E2->text(), QStringLiteral("-270.000000"));
    // The text is wider than the field, so the field could scroll and hide the sign.
    ASSERT_GT(ui->E2->fontMetrics().horizontalAdvance(ui->E2->text()), ui->E2->width());
    // Grabbing paints the field, which lays the text out the way it is shown.
    ui->E2->grab();  // lays the text out as it is shown
    EXPECT_EQ(ui->E2->cursorPosition(), 0);
    // The text is not scrolled: the cursor before the sign is at the field's left edge.
    EXPECT_LT(ui->E2->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 8);

    // A tooltip event at (5,5) inside the field, with its global position, lets the field set the
    // tooltip text.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), ui->E2->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(ui->E2, &help);
    // The tooltip has a caption line, then the field's whole text after a newline.
    EXPECT_EQ(QToolTip::text(), QStringLiteral("угол B\n-270.000000"));
    QToolTip::hideText();

    // Every field a calculation writes, in both methods ("none" writes the
    // typed angles back unwrapped).
    SelectMachine(17);
    // Under "none" a twelve-digit value goes through Run and comes back with five decimals and
    // unwrapped.
    ui->E3->setText(QStringLiteral("-123456789012"));
    QTest::mouseClick(ui->BitBtnRun, Qt::LeftButton);
    EXPECT_EQ(ui->E3->text(), QStringLiteral("-123456789012.00000"));
    ui->E3->grab();
    EXPECT_EQ(ui->E3->cursorPosition(), 0);
    SelectMachine(3);
    SelectMethod(1);
    // Switching to method 1 has just calculated, so every field was written. All nine must show
    // their start.
    for (QLineEdit* edit : {ui->E1, ui->E2, ui->E3, ui->E4, ui->E5, ui->E6, ui->E11, ui->E22, ui->E33}) {
        edit->grab();
        EXPECT_EQ(edit->cursorPosition(), 0) << edit->objectName().toStdString();
    }
}

TEST_F(MainWindowTest, EnterInAFieldCalculatesAsRunDoes) {
    SelectMachine(3);
    // Enter must calculate in either present-angle field and also in the increment field.
    for (QLineEdit* edit : {ui->E2, ui->E3, ui->Eincr}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        Type(ui->E2, QStringLiteral("200"));
        // The memo is cleared before each Enter, so only that calculation's lines are compared.
        message.Memo()->clear();
        // The core result is taken before the key press, from the same texts the window is about
        // to read.
        const CoreResult core = SolveInCore(3, 0, Texts());
        QTest::keyClick(edit, Qt::Key_Return);
        ExpectFieldsAsCore(core);
        EXPECT_EQ(MemoLines(), AsMemoLines(core.lines));
        // For this machine and B=200 the calculation reports exactly two lines.
        EXPECT_EQ(MemoLines().size(), 2);
    }
    SelectMethod(1);
    Type(ui->E4, QStringLiteral("0"));
    Type(ui->E5, QStringLiteral("0"));
    Type(ui->E6, QStringLiteral("2"));
    const CoreResult core = SolveInCore(3, 1, Texts());
    // Key_Enter (the keypad key) is checked in method 1, next to Key_Return above.
    QTest::keyClick(ui->E6, Qt::Key_Enter);
    ExpectFieldsAsCore(core);
}

// Ctrl+Tab / Ctrl+Shift+Tab step through the method tabs, Ctrl+PgDown /
// Ctrl+PgUp through the machine tabs, wrapping around, as clicks would.
TEST_F(MainWindowTest, KeyboardShortcutsSwitchTheTabs) {
    main.activateWindow();
    // Shortcuts reach the window only when it is active, so the test waits until it is.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    SelectMachine(5);
    ui->E2->setFocus();
    message.Memo()->clear();

    QTest::keyClick(ui->E2, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(ui->TabControlMachine->currentIndex(), 6);
    EXPECT_EQ(main.windowTitle().toStdString(), kBaseCaption.toStdString() + WindowCaptionSuffix(6));
    QTest::keyClick(ui->E2, Qt::Key_PageUp, Qt::ControlModifier);
    // Two steps back from 6 go to 5 and then 4.
    QTest::keyClick(ui->E2, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(ui->TabControlMachine->currentIndex(), 4);
    EXPECT_TRUE(MemoLines().isEmpty());  // a machine change calculates nothing
    SelectMachine(17);
    // Forward from the last tab, 17, wraps to 0. Backward from 0 wraps to 17.
    QTest::keyClick(ui->E4, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(ui->TabControlMachine->currentIndex(), 0);
    QTest::keyClick(ui->E4, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(ui->TabControlMachine->currentIndex(), 17);

    SelectMachine(5);
    QTest::keyClick(ui->E2, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(ui->TabControlMethods->currentIndex(), 1);
    EXPECT_EQ(ui->BitBtnFile->text(), QStringLiteral("Загрузить CLSF"));
    // The memo was cleared at the start and machine changes add nothing, so both lines come from
    // the one calculation the method change ran.
    EXPECT_EQ(MemoLines().size(), 2);  // the method change calculated: two alternative solutions
    QTest::keyClick(ui->E2, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ui->TabControlMethods->currentIndex(), 0);
    // With two method tabs, a step in either direction from 0 lands on 1.
    QTest::keyClick(ui->E2, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ui->TabControlMethods->currentIndex(), 1);
    // Forward from tab 1 wraps to tab 0.
    QTest::keyClick(ui->E2, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(ui->TabControlMethods->currentIndex(), 0);
}

TEST_F(MainWindowTest, StepButtonsLookTheirStateRepeatWhenHeldAndShowFocus) {
    SelectMachine(3);  // A absent, B and C present
    const std::array<QPushButton*, 6> buttons{ui->Button1, ui->Button2, ui->Button3,
                                              ui->Button4, ui->Button5, ui->Button6};
    // Buttons 1 and 2 step A, and buttons 3 to 6 step B and C. So exactly the buttons with i >= 2
    // are enabled here.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(buttons[i]->isEnabled(), i >= 2) << i;
    // The picture of the disabled button must differ from the picture of the same button when
    // enabled.
    const QImage disabled = ui->Button1->grab().toImage();
    SelectMachine(1);  // A present
    EXPECT_TRUE(ui->Button1->isEnabled());
    EXPECT_NE(ui->Button1->grab().toImage(), disabled);
    SelectMachine(17);
    for (QPushButton* button : buttons) EXPECT_FALSE(button->isEnabled());

    // Held down, "+" steps again and again until released.
    SelectMachine(3);
    ui->E2->setText(QStringLiteral("0"));
    ui->Eincr->setText(QStringLiteral("1"));
    QTest::mousePress(ui->Button3, Qt::LeftButton);
    // With an increment of 1, reaching 3 needs at least three steps from one press. The test
    // allows 5000 ms for them.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ReadFieldNumber(ui->E2->text().toStdString()) >= 3; }, 5000));
    QTest::mouseRelease(ui->Button3, Qt::LeftButton);
    const QString released = ui->E2->text();
    EXPECT_FALSE(ui->Button3->isDown());
    // Nothing to wait for here: the steps must not come. Three repeat
    // intervals would have brought some.
    QTest::qWait(3 * ui->Button3->autoRepeatInterval());
    // The text at release must not have moved during the three intervals.
    EXPECT_EQ(ui->E2->text(), released);

    // With the keyboard focus a button looks different, and Space steps.
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    // Focus is first put elsewhere, so the reference picture shows the button without focus.
    ui->E3->setFocus();
    const QImage unfocused = ui->Button5->grab().toImage();
    // TabFocusReason gives the focus a Tab press would give.
    ui->Button5->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(ui->Button5->hasFocus());
    EXPECT_NE(ui->Button5->grab().toImage(), unfocused);
    ui->E3->setText(QStringLiteral("0"));
    QTest::keyClick(ui->Button5, Qt::Key_Space);
    // 0 + 1 (the increment set above) = 1, written with six decimals.
    EXPECT_EQ(ui->E3->text(), QStringLiteral("1.000000"));
}

TEST_F(MainWindowTest, MachinePicturesAreThoseOfTheirRows) {
    SelectMachine(5);
    // The same SVG is rendered at the picture size and must match the shown pixmap pixel for
    // pixel.
    const QImage expected =
        RenderSvg(QStringLiteral(":/machines/machine_05.svg"), QSize(240, 270)).toImage();
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(ui->ImageMachine->pixmap().toImage(), expected);
}

TEST_F(MainWindowTest, MethodChangeSetsTheFieldStatesAndCalculatesOnce) {
    SelectMachine(5);  // DMU-125PB: two alternative-solution lines per calculation
    ui->E4->setText(QStringLiteral("0.6"));
    ui->E5->setText(QStringLiteral("0"));
    ui->E6->setText(QStringLiteral("0.8"));
    // The expected result is taken before the switch, because the switch to method 1 calculates
    // once from these texts.
    const CoreResult core = SolveInCore(5, 1, Texts());

    SelectMethod(1);
    for (QLineEdit* angle : {ui->E1, ui->E2, ui->E3}) EXPECT_TRUE(angle->isReadOnly());
    for (QLineEdit* aux : {ui->E11, ui->E22, ui->E33}) EXPECT_FALSE(aux->isHidden());
    for (QLineEdit* vector : {ui->E4, ui->E5, ui->E6}) EXPECT_FALSE(vector->isReadOnly());
    EXPECT_EQ(ui->BitBtnFile->text(), QStringLiteral("Загрузить CLSF"));
    const QImage leftArrow = RenderSvg(QStringLiteral(":/glyphs/run_vector_to_angles.svg"), QSize(32, 32)).toImage();
    // The Run icon at 32x32 must equal the rendered arrow of the method.
    EXPECT_EQ(ui->BitBtnRun->icon().pixmap(32, 32).toImage(), leftArrow);
    ExpectFieldsAsCore(core);
    EXPECT_EQ(MemoLines(), AsMemoLines(core.lines));
    // The calculation's lines bring up the message window.
    EXPECT_TRUE(message.isVisible());

    // The back result is computed from the method 1 results now in the fields, which the switch to
    // method 0 will solve.
    const CoreResult back = SolveInCore(5, 0, Texts());
    message.Memo()->clear();
    SelectMethod(0);
    for (QLineEdit* angle : {ui->E1, ui->E2, ui->E3}) EXPECT_FALSE(angle->isReadOnly());
    for (QLineEdit* aux : {ui->E11, ui->E22, ui->E33}) EXPECT_TRUE(aux->isHidden());
    for (QLineEdit* vector : {ui->E4, ui->E5, ui->E6}) EXPECT_TRUE(vector->isReadOnly());
    EXPECT_EQ(ui->BitBtnFile->text(), QStringLiteral("Загрузить УП"));
    const QImage rightArrow = RenderSvg(QStringLiteral(":/glyphs/run_angles_to_vector.svg"), QSize(32, 32)).toImage();
    EXPECT_EQ(ui->BitBtnRun->icon().pixmap(32, 32).toImage(), rightArrow);
    ExpectFieldsAsCore(back);
    EXPECT_EQ(MemoLines(), AsMemoLines(back.lines));
}

TEST_F(MainWindowTest, RunSolvesTheTypedAnglesOfATypeOneMachine) {
    SelectMachine(3);  // DMU-50ev, scheme type 1, axes B and C
    Type(ui->E2, QStringLiteral("200"));
    Type(ui->E3, QStringLiteral("30"));
    EXPECT_TRUE(MemoLines().isEmpty());  // typing alone calculates nothing
    // The expected result uses the typed texts. Typing itself left the memo empty.
    const CoreResult core = SolveInCore(3, 0, Texts());

    QTest::mouseClick(ui->BitBtnRun, Qt::LeftButton);
    ExpectFieldsAsCore(core);
    EXPECT_EQ(ui->E2->text(), QStringLiteral("200.00000"));
    const QString limit = QStringLiteral("DMU-50ev>! B 0.0°..180.0°");
    // With B=200 outside 0..180, the limit line appears twice.
    EXPECT_EQ(MemoLines(), QStringList({limit, limit}));
    EXPECT_TRUE(message.isVisible());
}

TEST_F(MainWindowTest, RunSolvesBothMethodsOfTheSphericalMachine) {
    SelectMachine(0);
    Type(ui->E1, QStringLiteral("30"));
    Type(ui->E2, QStringLiteral("45"));
    const CoreResult forward = SolveInCore(0, 0, Texts());
    QTest::mouseClick(ui->BitBtnRun, Qt::LeftButton);
    ExpectFieldsAsCore(forward);
    EXPECT_EQ(MemoLines(), AsMemoLines(forward.lines));
    // This input reports four lines, and the last one is the single-solution message.
    ASSERT_EQ(MemoLines().size(), 4);
    EXPECT_EQ(MemoLines().last(), QStringLiteral("Cферическиe>Единственное решение....."));

    message.Memo()->clear();
    SelectMethod(1);
    Type(ui->E4, QStringLiteral("0"));
    Type(ui->E5, QStringLiteral("0"));
    Type(ui->E6, QStringLiteral("2"));
    const CoreResult inverse = SolveInCore(0, 1, Texts());
    // The memo is cleared again after typing, so only Run's lines are compared. The method switch
    // above had calculated into the memo.
    message.Memo()->clear();
    QTest::mouseClick(ui->BitBtnRun, Qt::LeftButton);
    ExpectFieldsAsCore(inverse);
    for (QLineEdit* aux : {ui->E11, ui->E22, ui->E33}) EXPECT_TRUE(aux->isHidden());
    EXPECT_EQ(MemoLines(), AsMemoLines(inverse.lines));
    // (0,0,2) comes back with k normalised to 1 and eight decimals.
    EXPECT_EQ(ui->E6->text(), QStringLiteral("1.00000000"));
}

TEST_F(MainWindowTest, StepButtonsStepEnabledAngleFieldsOnly) {
    SelectMachine(3);  // A absent: E1 disabled
    ui->E1->setText(QStringLiteral("5"));
    QTest::mouseClick(ui->Button3, Qt::LeftButton);  // E2 +
    // The start 0 plus the start increment of 90 gives 90.
    EXPECT_EQ(ui->E2->text(), QStringLiteral("90.000000"));
    QTest::mouseClick(ui->Button3, Qt::LeftButton);
    QTest::mouseClick(ui->Button6, Qt::LeftButton);  // E3 -
    // The second plus gives 180, and minus on E3 from 0 gives -90.
    EXPECT_EQ(ui->E2->text(), QStringLiteral("180.000000"));
    EXPECT_EQ(ui->E3->text(), QStringLiteral("-90.000000"));
    QTest::mouseClick(ui->Button1, Qt::LeftButton);  // E1 is disabled
    // Calling the step slot for slot 0 directly also leaves a disabled field alone, so the click
    // above is not the only guard.
    main.StepButtonClick(0, +1);
    // E1 keeps "5" unformatted, which shows it was never rewritten.
    EXPECT_EQ(ui->E1->text(), QStringLiteral("5"));

    ui->Eincr->setText(QStringLiteral("-15"));
    QTest::mouseClick(ui->Button5, Qt::LeftButton);  // E3 + with a negative increment
    // -90 + (-15) = -105.
    EXPECT_EQ(ui->E3->text(), QStringLiteral("-105.000000"));
    QTest::mouseClick(ui->Button4, Qt::LeftButton);  // E2 -
    // Minus with a negative increment adds: 180 - (-15) = 195.
    EXPECT_EQ(ui->E2->text(), QStringLiteral("195.000000"));

    // Read-only fields of method 1 still step; nothing is calculated.
    SelectMethod(1);
    message.Memo()->clear();
    const QString e2 = ui->E2->text();
    QTest::mouseClick(ui->Button3, Qt::LeftButton);
    // A read-only field still steps when its button is enabled.
    EXPECT_NE(ui->E2->text(), e2);
    EXPECT_TRUE(MemoLines().isEmpty());

    SelectMachine(17);
    const auto texts = Texts();
    for (QPushButton* button : {ui->Button1, ui->Button2, ui->Button3, ui->Button4, ui->Button5, ui->Button6})
        QTest::mouseClick(button, Qt::LeftButton);
    // Under "none" all six buttons are disabled, so no text changes.
    EXPECT_EQ(Texts(), texts);
}

TEST_F(MainWindowTest, AfterTheAboutWindowTheMachineIsShownAfresh) {
    SelectMachine(7);
    ui->E2->setText(QStringLiteral("12.5"));
    main.setWindowTitle(QStringLiteral("changed"));
    ui->StatusBarMes->showMessage(QStringLiteral("changed"));
    // N2Click returns only once the about window has closed. A zero-delay timer queued before the
    // call closes it from within that wait.
    QTimer::singleShot(0, &main, [this] { main.FormAbout()->close(); });
    main.N2Click();
    // The title and status bar that were overwritten with "changed" are rebuilt for machine 7.
    EXPECT_EQ(main.windowTitle().toStdString(), kBaseCaption.toStdString() + WindowCaptionSuffix(7));
    EXPECT_EQ(ui->StatusBarMes->currentMessage().toStdString(), BuiltInMachineSummary(CurrentLanguage(), 7));
    // The field texts are not recalculated, so "12.5" stays as typed.
    EXPECT_EQ(ui->E2->text(), QStringLiteral("12.5"));
}

}  // namespace
}  // namespace kinecalc::test
