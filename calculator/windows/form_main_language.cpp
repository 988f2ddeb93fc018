// The main window's language menu, and every text of the window made again
// when the language changes (the open windows change without a restart).
#include <QActionGroup>
#include <QEvent>
#include <QMenu>
#include <QSettings>

#include "calculator/windows/edit_fields.h"
#include "calculator/windows/form_main.h"
#include "calculator/windows/language.h"
#include "ui_form_main.h"

namespace kinecalc {

namespace {
const QString kLanguageMenuName = QStringLiteral("MenuLanguage");
}  // namespace

void TFormMain::AddLanguageMenu() {
    QMenu* menu = ui->N3->addMenu(QString());
    menu->setObjectName(kLanguageMenuName);
    auto* group = new QActionGroup(menu);
    // Each language is named in itself, so that a user who cannot read the
    // other one still finds their own.
    for (const auto& [language, name] : {std::pair{Language::Russian, QStringLiteral("Русский")},
                                         std::pair{Language::English, QStringLiteral("English")}}) {
        QAction* action = menu->addAction(name);
        action->setObjectName(QStringLiteral("ActionLanguage_") + LanguageCode(language));
        action->setCheckable(true);
        action->setChecked(language == CurrentLanguage());
        group->addAction(action);
        // A copy: a lambda may not capture a structured binding in every compiler we build with.
        const Language chosen = language;
        connect(action, &QAction::triggered, this, [chosen] {
            if (chosen == CurrentLanguage()) return;
            ApplyLanguage(chosen);
            QSettings settings;
            SaveLanguage(settings, chosen);
        });
    }
    TranslateLanguageMenu();
}

void TFormMain::TranslateLanguageMenu() {
    auto* menu = findChild<QMenu*>(kLanguageMenuName);
    menu->setTitle(tr("Язык"));
    for (QAction* action : menu->actions())
        action->setChecked(action->objectName().endsWith(LanguageCode(CurrentLanguage())));
}

void TFormMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QMainWindow::changeEvent(event);
}

// The texts of the form, then those the window sets itself: the caption with
// the machine, the axis labels and the method's file button.
void TFormMain::Retranslate() {
    ui->retranslateUi(this);
    FBaseCaption = windowTitle();
    ui->BitBtnFile->setText(FileButtonText());
    TranslateProgramCheckCommand();
    TranslateOwnMachineCommands();
    TranslateLanguageMenu();
    LoadMachinePictures();
    TabControlMachineChange();
    if (fields_) fields_->Retranslate();
    FitTextsToFonts();
}

}  // namespace kinecalc
