// The main window's own machines: their tabs after the built-in rows, the
// drawn picture, and the menu items that open and reload the machines folder.
#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>

#include "batch/path_text.h"
#include "calculator/windows/form_main.h"
#include "calculator/windows/form_message.h"
#include "calculator/windows/own_machine_picture.h"
#include "calculator/windows/widget_fit.h"
#include "machines/machine_files.h"
#include "machines/own_machine.h"
#include "ui_form_main.h"

namespace kinecalc {

namespace {

const QSize kOwnPictureSize(240, 270);
const QColor kOwnAbsentAxisColor(255, 0, 0);
const QColor kOwnPresentAxisColor(0, 128, 0);

void SetColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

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
    return FormatFinding(finding) + (folder.empty() ? "" : "  (папка " + folder + ")");
}

}  // namespace

const OwnMachine* TFormMain::OwnMachineAt(int tabIndex) const {
    const int n = tabIndex - MachineCount;
    if (n < 0 || n >= static_cast<int>(ownMachines_.size())) return nullptr;
    return ownMachines_[n].get();
}

void TFormMain::SetMachineFolder(const std::filesystem::path& folder) {
    machineFolder_ = folder;
    ReloadMachines();
}

void TFormMain::AddOwnMachineTabs() {
    if (ui->N3->actions().size() <= 3) {
        ui->N3->addAction(QStringLiteral("Открыть папку станков"), this, &TFormMain::OpenMachineFolder);
        ui->N3->addAction(QStringLiteral("Перечитать станки"), this, &TFormMain::ReloadMachines);
    }
    if (machineFolder_.empty()) machineFolder_ = UserMachineFolder();
    const MachineLoad load = LoadMachineFiles(MachineFilesIn(machineFolder_));
    ownMachines_.clear();
    QStringList names = FMachineNames.mid(0, MachineCount);
    QStringList hints = FMachineHints.mid(0, MachineCount);
    for (const OwnMachineDescription& machine : load.machines) {
        ownMachines_.push_back(std::make_unique<OwnMachine>(machine));
        names << QString::fromStdString(machine.name);
        hints << QString::fromStdString(OwnAxisSummary(machine));
    }
    FMachineNames = names;
    FMachineHints = hints;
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

void TFormMain::ShowOwnMachine(const OwnMachine& machine) {
    const int i = MachineIndex();
    ui->TabControlMachine->setToolTip(FMachineNames.value(i));
    SetColor(ui->StatusBarMes, kOwnAbsentAxisColor);
    ui->StatusBarMes->showMessage(FMachineHints.value(i));
    setWindowTitle(FBaseCaption + QStringLiteral("  Machine:( ") + FMachineNames.value(i) + QStringLiteral(" )"));
    const std::array<QLabel*, 3> labels{ui->La1, ui->La2, ui->La3};
    const std::array<QLineEdit*, 3> angles{ui->E1, ui->E2, ui->E3};
    for (int slot = 0; slot < 3; ++slot) {
        labels[slot]->setText(QString::fromStdString(std::string(machine.AxisName(slot)) + "="));
        SetPixelFont(labels[slot], 17, true);
        AutoSizeKeepingRight(labels[slot], 63);
        SetColor(labels[slot], machine.AxisPresent(slot) ? kOwnPresentAxisColor : kOwnAbsentAxisColor);
        angles[slot]->setEnabled(machine.AxisPresent(slot));
    }
    DrawOwnMachinePicture();
}

// The picture at the angles the fields show; a free angle ("любое") reads 0.
void TFormMain::DrawOwnMachinePicture() {
    const OwnMachine* machine = OwnMachineAt(MachineIndex());
    if (machine == nullptr) return;
    const std::array<QLineEdit*, 3> fields{ui->E1, ui->E2, ui->E3};
    AxisAngles angles{};
    for (int slot = 0; slot < 3; ++slot) angles[slot] = fields[slot]->text().toDouble();
    ui->ImageMachine->setPixmap(DrawOwnMachine(machine->Description(), angles, kOwnPictureSize));
}

}  // namespace kinecalc
