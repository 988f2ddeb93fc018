// The main window's way into the program check: a button beside the batch
// button and a file dropped with a modifier. The menu stays as it always
// was.
#include <QPushButton>
#include <QSettings>

#include "calculator/windows/check_settings.h"
#include "calculator/windows/form_main.h"
#include "calculator/windows/program_check_command.h"
#include "machines/machine_registry.h"
#include "ui_form_main.h"

namespace kinecalc {

void TFormMain::AddProgramCheckCommand() {
    auto* button = new QPushButton(ui->BitBtnFile->parentWidget());
    button->setObjectName(QStringLiteral("ButtonProgramCheck"));
    // Right of the one-line input's caption, clear of the batch button's note, the
    // suppress box and the auxiliary angle fields of either method.
    button->setGeometry(279, 142, 180, 22);
    button->show();
    connect(button, &QPushButton::clicked, this, &TFormMain::ButtonProgramCheckClick);
    TranslateProgramCheckCommand();
}

void TFormMain::TranslateProgramCheckCommand() {
    auto* button = findChild<QPushButton*>(QStringLiteral("ButtonProgramCheck"));
    button->setText(tr("Проверка программы"));
    button->setToolTip(tr("Проверить всю УП или CLSF на выбранном станке: пределы хода, скачки осей, "
                          "полюс; график и таблица находок.\nФайл, брошенный на окно с Ctrl или Shift, "
                          "тоже проверяется."));
}

void TFormMain::ButtonProgramCheckClick() { RunProgramCheckForFile({}); }

void TFormMain::RunProgramCheckForFile(const std::string& path) {
    // The check window shares the machine: the tabs may be reloaded while it
    // is open.
    // With the options last used with this machine (they count only for a
    // machine with geometry).
    std::shared_ptr<const Machine> machine = CurrentMachineShared();
    QSettings settings;
    const check::CheckOptions options = LoadCheckOptions(settings, std::string(machine->Name()));
    RunProgramCheck(this, std::move(machine), MethodIndex(), path, options);
}

}  // namespace kinecalc
