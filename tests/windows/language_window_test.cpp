// The windows in English as well as Russian: every text of the main, message
// and About windows translated, nothing clipped in either language, and the
// language changed from the menu while the windows are open.
#include <functional>

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>
#include <QToolButton>

#include "calculator/windows/form_about.h"
#include "calculator/windows/language.h"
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

    QAction* LanguageAction(const char* code) {
        return main.findChild<QAction*>(QStringLiteral("ActionLanguage_") + QLatin1String(code));
    }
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
