// The windows in English as well as Russian: every text of the main, message,
// About, program-check and comparison windows translated, nothing clipped in
// either language, and the language changed from the menu while the windows
// are open.
#include <functional>
#include <optional>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "calculator/windows/compare_command.h"
#include "calculator/windows/form_about.h"
#include "calculator/windows/language.h"
#include "calculator/windows/machine_picture_captions.h"
#include "calculator/windows/program_check_command.h"
#include "engine/catalogue.h"
#include "engine/machine.h"
#include "program/path_text.h"
#include "language_scope.h"
#include "window_fixture.h"

namespace kinecalc::test {
namespace {

// Every text a user can read on a window and its children: captions,
// labels, buttons, tooltips, menus and their items.
QStringList VisibleTexts(QWidget* window) {
    QStringList texts;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        texts << widget->windowTitle() << widget->toolTip() << widget->statusTip() << widget->whatsThis();
        if (qobject_cast<QLineEdit*>(widget) == nullptr) texts << widget->property("text").toString();
        if (auto* box = qobject_cast<QGroupBox*>(widget)) texts << box->title();
        if (auto* menu = qobject_cast<QMenu*>(widget)) texts << menu->title();
        for (const QAction* action : widget->actions())
            texts << action->text() << action->toolTip() << action->iconText() << action->statusTip();
        if (auto* bar = qobject_cast<QStatusBar*>(widget)) texts << bar->currentMessage();
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
        }
        if (auto* table = qobject_cast<QTableWidget*>(widget)) {
            for (int column = 0; column < table->columnCount(); ++column) {
                if (const QTableWidgetItem* header = table->horizontalHeaderItem(column)) texts << header->text();
                for (int row = 0; row < table->rowCount(); ++row) {
                    if (const QTableWidgetItem* cell = table->item(row, column)) texts << cell->text() << cell->toolTip();
                }
            }
        }
    }
    texts.removeAll(QString());
    return texts;
}

// The texts left in Russian: those with a Cyrillic letter once the names of
// the machines (the catalogue's own spelling) and of the language choice
// "Русский" (named in itself) are taken out.
QStringList CyrillicTexts(const QStringList& texts, const QStringList& machineNames) {
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    QStringList left;
    for (QString text : texts) {
        for (const QString& name : machineNames) text.remove(name);
        text.remove(QStringLiteral("Русский"));
        if (text.contains(cyrillic)) left << text;
    }
    return left;
}

// Row 4 (A -120..10): A over its limit on lines 3-4, a swing of C on line 7.
const char kCheckedProgram[] = "%\nG90 G1 X0 A-10 C0\nX1 A15\nX2 A20\nX3 A-10\nX4 A-12 C2\nX5 C80\nX6 C82\n";
// Row 2 (A, C on the table), TCP on: the second block tilted by 0.5 degrees.
const char kComparedClsf[] =
    "TOOL PATH/PASS,TOOL,MILL\nMULTAX/ON\n"
    "GOTO/0.0000,10.0000,-5.0000,0.000000000,0.000000000,1.000000000\n"
    "GOTO/0.5000,10.0000,-5.0000,0.000000000,0.000000000,1.000000000\n"
    "GOTO/1.0000,10.0000,-5.0000,0.000000000,0.000000000,1.000000000\nEND-OF-PATH\n";
const char kComparedNc[] =
    "G90 G21 G43.4 H1\nG1 F1000 X0 Y10 Z-5 A0 C0\nX0.5 A0.5\nX1 A0\nM30\n";

class LanguageWindowTest : public WindowTest {
protected:
    // Runs `look` on the About window while the About command shows it.
    void WithAboutWindow(const std::function<void(TFormAbout*)>& look) {
        QTimer::singleShot(0, &main, [&] {
            TFormAbout* about = main.FormAbout();
            ASSERT_NE(about, nullptr);
            look(about);
            about->close();
        });
        main.N2Click();
    }

    std::filesystem::path Write(const QString& name, const char* text) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return PathFromUtf8(path.toStdString());
    }

    static std::shared_ptr<const Machine> Row(int index) {
        return {&BuiltInMachine(index), [](const Machine*) {}};
    }

    // The program-check and comparison windows, each on its small program.
    QWidget* OpenCheck() { return RunProgramCheck(&main, Row(4), 0, PathToUtf8(Write("part.nc", kCheckedProgram))); }
    QWidget* OpenCompare() {
        return RunCompare(&main, Row(2), Write("pass.nc", kComparedNc), Write("pass.cls", kComparedClsf));
    }

    QAction* LanguageAction(const char* code) {
        return main.findChild<QAction*>(QStringLiteral("ActionLanguage_") + QLatin1String(code));
    }

    QTemporaryDir dir;
};

TEST_F(LanguageWindowTest, InEnglishNoWindowShowsARussianWord) {
    LanguageScope english(Language::English);
    message.show();
    for (int method : {0, 1}) {
        SelectMethod(method);
        for (int machine = 0; machine < ui->TabControlMachine->count(); ++machine) {
            SelectMachine(machine);
            EXPECT_EQ(CyrillicTexts(VisibleTexts(&main), main.MachineNames()), QStringList())
                << "machine " << machine << " method " << method;
        }
    }
    EXPECT_EQ(CyrillicTexts(VisibleTexts(&message), {}), QStringList());
    WithAboutWindow([](TFormAbout* about) { EXPECT_EQ(CyrillicTexts(VisibleTexts(about), {}), QStringList()); });
    // The English really is there: not the Russian with its letters dropped.
    EXPECT_TRUE(main.windowTitle().startsWith(QStringLiteral("Tool axis i,j,k"))) << main.windowTitle().toStdString();
}

// The built-in machine pictures: in English no caption of theirs is left in
// Russian (the machine's own name aside); in Russian they are drawn as made.
TEST(MachinePictures, CaptionsFollowTheLanguage) {
    static const QRegularExpression text(QStringLiteral("<text[^>]*>([^<]*)</text>"));
    for (int machine = 0; machine < MachineCount; ++machine) {
        QFile file(QStringLiteral(":/machines/machine_%1.svg").arg(machine, 2, 10, QLatin1Char('0')));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << machine;
        const QByteArray svg = file.readAll();
        EXPECT_EQ(TranslateMachinePicture(svg), svg) << machine;
        LanguageScope english(Language::English);
        QStringList captions;
        for (const QRegularExpressionMatch& match : text.globalMatch(QString::fromUtf8(TranslateMachinePicture(svg))))
            captions << match.captured(1).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        EXPECT_EQ(CyrillicTexts(captions, {QString::fromStdString(MachineName(machine))}), QStringList()) << machine;
    }
}

// Opened in English and switched to it while open, the program-check and
// comparison windows show no Russian word of their own.
TEST_F(LanguageWindowTest, InEnglishTheCheckAndComparisonWindowsShowNoRussianWord) {
    for (bool switchedWhileOpen : {false, true}) {
        SCOPED_TRACE(switchedWhileOpen ? "switched while open" : "opened in English");
        std::optional<LanguageScope> english;
        if (!switchedWhileOpen) english.emplace(Language::English);
        QWidget* check = OpenCheck();
        QWidget* compare = OpenCompare();
        ASSERT_NE(check, nullptr);
        ASSERT_NE(compare, nullptr);
        if (switchedWhileOpen) english.emplace(Language::English);
        for (QWidget* window : {check, compare}) {
            const QStringList texts = VisibleTexts(window);
            EXPECT_GT(texts.size(), 20) << window->windowTitle().toStdString();
            EXPECT_EQ(CyrillicTexts(texts, {}).join(QStringLiteral("\n")).toStdString(), "")
                << window->windowTitle().toStdString();
        }
        check->close();
        compare->close();
    }
}

// The message window's tool bar and the About window's credits fit their
// controls in both languages (the main window's own check runs in both).
TEST_F(LanguageWindowTest, MessageAndAboutWindowsClipNothingInEitherLanguage) {
    for (Language language : {Language::Russian, Language::English}) {
        LanguageScope scope(language);
        SCOPED_TRACE(LanguageCode(language).toStdString());
        message.show();
        for (QToolButton* button : message.findChildren<QToolButton*>()) {
            if (button->isHidden()) continue;
            EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString();
            EXPECT_TRUE(button->parentWidget()->rect().contains(button->geometry()));
        }
        WithAboutWindow([](TFormAbout* about) {
            for (QLabel* label : about->findChildren<QLabel*>()) {
                EXPECT_TRUE(about->rect().contains(label->geometry())) << label->objectName().toStdString();
                if (label->pixmap().isNull()) {
                    EXPECT_LE(label->sizeHint().width(), label->width()) << label->objectName().toStdString();
                }
            }
        });
    }
}

// Chosen in the menu: the open windows change at once, the choice is kept
// for the next run, and back in Russian every text is what it was.
TEST_F(LanguageWindowTest, TheMenuChangesTheOpenWindowsAndIsRemembered) {
    SelectMachine(3);
    SelectMethod(1);
    message.show();
    const QStringList russianMain = VisibleTexts(&main);
    const QStringList russianMessage = VisibleTexts(&message);
    const QString firstAxis = ui->La1->text();
    {
        LanguageScope start(Language::Russian);
        ASSERT_NE(LanguageAction("en"), nullptr);
        LanguageAction("en")->trigger();
        QApplication::processEvents();
        EXPECT_EQ(CurrentLanguage(), Language::English);
        EXPECT_TRUE(LanguageAction("en")->isChecked());
        EXPECT_EQ(ui->BitBtnFile->text(), QStringLiteral("Load CLSF"));
        EXPECT_EQ(main.findChild<QPushButton*>(QStringLiteral("ButtonProgramCheck"))->text(),
                  QStringLiteral("Program check"));
        EXPECT_TRUE(main.windowTitle().endsWith(QStringLiteral("  Machine:( DMU-50ev )")));
        // The machine's description in the status bar follows at once too.
        EXPECT_TRUE(ui->StatusBarMes->currentMessage().startsWith(QStringLiteral("DMU-50ev - axes B (+0.0,+180.0)")))
            << ui->StatusBarMes->currentMessage().toStdString();
        EXPECT_EQ(ui->La1->text(), firstAxis);  // the machine's axis names stay
        EXPECT_EQ(message.findChild<QAction*>(QStringLiteral("ToolButton1"))->iconText(), QStringLiteral("Clear..."));
        EXPECT_EQ(QSettings().value(QStringLiteral("Language")).toString(), QStringLiteral("en"));

        LanguageAction("ru")->trigger();
        QApplication::processEvents();
        EXPECT_EQ(QSettings().value(QStringLiteral("Language")).toString(), QStringLiteral("ru"));
    }
    QSettings().remove(QStringLiteral("Language"));
    EXPECT_EQ(VisibleTexts(&main), russianMain);
    EXPECT_EQ(VisibleTexts(&message), russianMessage);
}

// A free angle at a pole shows "any" in English and "любое" in Russian,
// follows a change of language, and steps from the same value in either.
TEST_F(LanguageWindowTest, AFreeAngleIsShownInTheLanguage) {
    SelectMachine(3);
    SelectMethod(1);
    Type(ui->E4, QStringLiteral("0"));
    Type(ui->E5, QStringLiteral("0"));
    Type(ui->E6, QStringLiteral("-0.5"));
    {
        const LanguageScope english(Language::English);
        QTest::mouseClick(ui->BitBtnRun, Qt::LeftButton);
        EXPECT_EQ(ui->E3->text(), QStringLiteral("any"));
        EXPECT_EQ(ui->E33->text(), QStringLiteral("any"));
        EXPECT_EQ(ui->E2->text(), QStringLiteral("0.00000"));
    }
    EXPECT_EQ(ui->E3->text(), QStringLiteral("любое"));
    EXPECT_EQ(ui->E33->text(), QStringLiteral("любое"));

    SelectMethod(0);
    ui->E3->setText(QStringLiteral("любое"));
    QTest::mouseClick(ui->Button5, Qt::LeftButton);
    const QString steppedInRussian = ui->E3->text();
    EXPECT_NE(steppedInRussian, QStringLiteral("любое"));
    const LanguageScope english(Language::English);
    ui->E3->setText(QStringLiteral("any"));
    QTest::mouseClick(ui->Button5, Qt::LeftButton);
    EXPECT_EQ(ui->E3->text(), steppedInRussian);
}

TEST(LanguageChoice, FromTheArgumentsTheSettingsAndTheLocale) {
    const struct {
        QStringList arguments;
        std::optional<Language> language;
        bool error;
    } cases[] = {
        {{"kinecalc"}, std::nullopt, false},
        {{"kinecalc", "--language", "en"}, Language::English, false},
        {{"kinecalc", "--language=ru"}, Language::Russian, false},
        {{"kinecalc", "file.cls", "--language", "de"}, std::nullopt, true},
        {{"kinecalc", "--language"}, std::nullopt, true},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_EQ(LanguageArgument(c.arguments, error), c.language) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(!error.isEmpty(), c.error) << error.toStdString();
    }
    QSettings settings(QStringLiteral("kinecalc-language-test"), QStringLiteral("none"));
    settings.clear();
    EXPECT_EQ(SavedLanguage(settings), SystemLanguage());
    SaveLanguage(settings, Language::English);
    EXPECT_EQ(SavedLanguage(settings), Language::English);
    settings.setValue(QStringLiteral("Language"), QStringLiteral("xx"));
    EXPECT_EQ(SavedLanguage(settings), SystemLanguage());
    settings.clear();
}

}  // namespace
}  // namespace kinecalc::test
