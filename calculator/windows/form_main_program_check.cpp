// The main window's ways into the program check (a button beside the batch
// button and a file dropped with a modifier) and into the comparison with
// CLSF (a button beside it). The menu stays as it always was.
#include <algorithm>

#include <QFont>
#include <QPushButton>
#include <QSettings>

#include "calculator/windows/check_settings.h"
#include "calculator/windows/compare_command.h"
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

    // The comparison with the CL data: the same machine, an NC program and
    // the CLSF file it was posted from. Just above the check button, in the
    // one free place between the third angle's fields and the step field
    // (the check button's row has no room left); a point smaller than the
    // page so that its text fits the place.
    auto* compare = new QPushButton(ui->BitBtnFile->parentWidget());
    compare->setObjectName(QStringLiteral("ButtonCompare"));
    QFont smaller = compare->font();
    if (smaller.pointSizeF() > 0)
        smaller.setPointSizeF(smaller.pointSizeF() - 1);
    else
        smaller.setPixelSize(std::max(1, smaller.pixelSize() * 7 / 8));  // the page's fonts are set in pixels
    compare->setFont(smaller);
    compare->setGeometry(259, 109, 120, 32);
    compare->show();
    connect(compare, &QPushButton::clicked, this, &TFormMain::ButtonCompareClick);
    TranslateProgramCheckCommand();
}

void TFormMain::TranslateProgramCheckCommand() {
    auto* button = findChild<QPushButton*>(QStringLiteral("ButtonProgramCheck"));
    button->setText(tr("Проверка программы"));
    button->setToolTip(tr("Проверить всю УП или CLSF на выбранном станке: пределы хода, скачки осей, "
                          "полюс; график и таблица находок.\nФайл, брошенный на окно с Ctrl или Shift, "
                          "тоже проверяется."));
    auto* compare = findChild<QPushButton*>(QStringLiteral("ButtonCompare"));
    compare->setText(tr("Сравнить с CLSF..."));
    compare->setToolTip(tr("Сравнить УП с файлом CLSF, из которого она получена: ось инструмента и вершина "
                           "каждого кадра против движения CLSF; график отклонений и таблица находок."));
}

void TFormMain::ButtonCompareClick() { RunCompare(this, CurrentMachineShared()); }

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
