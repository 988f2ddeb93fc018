// The main window's own machines: their tabs after the built-in rows, the
// drawn picture, and the menu items that open and reload the machines folder.
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>

#include "program/path_text.h"
#include "calculator/windows/form_main.h"
#include "calculator/windows/form_message.h"
#include "calculator/windows/language.h"
#include "messages/machine_file_texts.h"
#include "calculator/windows/own_machine_picture.h"
#include "calculator/windows/widget_fit.h"
#include "machines/machine_files.h"
#include "machines/machine_registry.h"
#include "ui_form_main.h"

namespace kinecalc {

namespace {

const QSize kOwnPictureSize(240, 270);
// The folder kinecalc-cli reads too (XDG, or %APPDATA% on Windows), else
// Qt's configuration folder.
std::filesystem::path UserMachineFolder() {
    const std::filesystem::path folder = DefaultMachineFolder();
    if (!folder.empty()) return folder;
    return PathFromUtf8(
        (QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/machines")).toStdString());
}

// A machine file's fault as the message window shows it: the file's name
// and the sentence first, where the window's width still shows them; the
// folder, the same for every file of the machines folder, last.
// kinecalc-cli keeps the whole path in front, as compilers write it.
std::string FindingLine(MachineFinding finding) {
    const std::filesystem::path path = PathFromUtf8(finding.file);
    const std::string folder = PathToUtf8(path.parent_path());
    finding.file = PathToUtf8(path.filename());
    if (folder.empty()) return FormatFinding(CurrentLanguage(), finding);
    return FormatFinding(CurrentLanguage(), finding) +
           QCoreApplication::translate("kinecalc::TFormMain", "  (папка %1)").arg(QString::fromStdString(folder)).toStdString();
}

}  // namespace

void TFormMain::TranslateOwnMachineCommands() {
    findChild<QAction*>(QStringLiteral("ActionOpenMachineFolder"))->setText(tr("Открыть папку станков"));
    findChild<QAction*>(QStringLiteral("ActionReloadMachines"))->setText(tr("Перечитать станки"));
}

const Machine& TFormMain::CurrentMachine() const {
    const int i = MachineIndex();
    return machines_->At(machines_->IsIndex(i) ? i : MachineNoneIndex);
}

std::shared_ptr<const Machine> TFormMain::CurrentMachineShared() const {
    const int i = MachineIndex();
    return machines_->Share(machines_->IsIndex(i) ? i : MachineNoneIndex);
}

void TFormMain::SetMachineFolder(const std::filesystem::path& folder) {
    machineFolder_ = folder;
    ReloadMachines();
}

void TFormMain::AddOwnMachineTabs() {
    if (ui->N3->actions().size() <= 3) {
        ui->N3->addAction(QString(), this, &TFormMain::OpenMachineFolder)
            ->setObjectName(QStringLiteral("ActionOpenMachineFolder"));
        ui->N3->addAction(QString(), this, &TFormMain::ReloadMachines)->setObjectName(QStringLiteral("ActionReloadMachines"));
        TranslateOwnMachineCommands();
    }
    if (machineFolder_.empty()) machineFolder_ = UserMachineFolder();
    const MachineLoad load = LoadMachineFiles(MachineFilesIn(machineFolder_));
    machines_ = std::make_unique<MachineRegistry>(load.machines);
    QStringList names = FMachineNames.mid(0, MachineCount);
    for (const OwnMachineDescription& machine : load.machines) names << QString::fromStdString(machine.name);
    FMachineNames = names;
    ui->TabControlMachine->setTabs(FMachineNames);
    for (const MachineFinding& finding : load.findings) {
        if (messageWindow_ == nullptr) waitingMessages_.push_back(FindingLine(finding));
        else LogMessage(FindingLine(finding));
    }
}

void TFormMain::ReloadMachines() {
    const int current = MachineIndex();
    AddOwnMachineTabs();
    // A tab that no longer exists falls back to the empty row.
    if (current >= ui->TabControlMachine->count()) ui->TabControlMachine->setCurrentIndex(MachineNoneIndex);
    else ui->TabControlMachine->setCurrentIndex(current);
    TabControlMachineChange();
}

void TFormMain::OpenMachineFolder() {
    QDir().mkpath(QString::fromStdString(machineFolder_.string()));
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(machineFolder_.string())));
}

// A free angle ("любое") reads 0 in the sketch.
void TFormMain::ShowMachinePicture() {
    const int i = MachineIndex();
    if (const OwnMachineDescription* description = machines_->Description(i)) {
        const std::array<QLineEdit*, 3> fields{ui->E1, ui->E2, ui->E3};
        AxisAngles angles{};
        for (int slot = 0; slot < 3; ++slot) angles[slot] = fields[slot]->text().toDouble();
        ui->ImageMachine->setPixmap(DrawOwnMachine(*description, angles, kOwnPictureSize));
        return;
    }
    // A picture that could not be drawn leaves the previous one in place.
    if (i >= 0 && i < MachineCount && !ImageListMachine[i].isNull()) ui->ImageMachine->setPixmap(ImageListMachine[i]);
}

}  // namespace kinecalc
