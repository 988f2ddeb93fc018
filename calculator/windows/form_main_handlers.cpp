// The main window's calculation, input, stepping and batch handlers: each
// moves texts between the controls and the calculator core or batch command.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

#include "calculator/line_input.h"
#include "calculator/solve.h"
#include "calculator/stepping.h"
#include "calculator/windows/edit_fields.h"
#include "calculator/windows/form_main.h"
#include "calculator/windows/form_message.h"
#include "calculator/windows/language.h"
#include "machines/machine_registry.h"
#include "messages/batch_texts.h"
#include "messages/calculator_texts.h"
#include "ui_form_main.h"

namespace kinecalc {

void TFormMain::Solve(int machineIndex, int methodIndex) {
    const LogMessageSink log = [this](const CalculatorLine& line) { LogMessage(CalculatorText(CurrentLanguage(), line)); };
    if (!machines_->IsIndex(machineIndex)) return;  // no machine: nothing to calculate
    kinecalc::Solve(machines_->At(machineIndex), methodIndex, *fields_, log);
    if (machineIndex == MachineIndex()) ShowMachinePicture();
}

void TFormMain::LogMessage(const std::string& text) {
    if (messageWindow_ == nullptr) return;  // not yet created: only the silent start-up calculation
    messageWindow_->AddLine(QString::fromStdString(text));
    if (!ui->CheckBoxMesForm->isChecked() && messageWindow_->isHidden()) messageWindow_->show();
}

void TFormMain::EstrChange() {
    kinecalc::EstrChange(CurrentMachine(), MethodIndex(), ui->CheckBoxStr->isChecked(), ui->Estr->text().toStdString(),
                         *fields_,
                         [this](const CalculatorLine& line) { LogMessage(CalculatorText(CurrentLanguage(), line)); });
    ShowMachinePicture();
}

void TFormMain::BitBtnStrClick() {
    ShowFromStart(ui->Estr, QString::fromStdString(AutoFillLine(MethodIndex(), *fields_)));
}

void TFormMain::BitBtnSQRTClick() {
    ShowFromStart(ui->Estr, QString::fromStdString(AppendVectorLength(ui->Estr->text().toStdString())));
}

void TFormMain::StepButtonClick(int slot, int sign) {
    const std::array<QLineEdit*, 3> angles{ui->E1, ui->E2, ui->E3};
    QLineEdit* target = angles[slot];
    if (!target->isEnabled()) return;
    // Read through the fields, so that a free angle's marker in either
    // language steps as the calculator's own.
    const Field field = static_cast<Field>(slot);
    fields_->SetText(field, StepAngle(fields_->Text(field), ui->Eincr->text().toStdString(), sign));
}

void TFormMain::LogBatchMessage(const BatchMessage& message) { LogMessage(BatchText(CurrentLanguage(), message)); }

void TFormMain::BitBtnFileClick() {
    const BatchReport log = [this](const BatchMessage& line) { LogBatchMessage(line); };
    RunBatchCommand(CurrentMachine(), MethodIndex(), *batchUi_, log);
}

void TFormMain::RunBatchForFile(const std::string& path) {
    const BatchReport log = [this](const BatchMessage& line) { LogBatchMessage(line); };
    RunBatchCommand(CurrentMachine(), MethodIndex(), *batchUi_, log, path);
}

namespace {
QString FirstLocalFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}
}  // namespace

void TFormMain::dragEnterEvent(QDragEnterEvent* event) {
    if (!FirstLocalFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TFormMain::dropEvent(QDropEvent* event) {
    const QString path = FirstLocalFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // Run after the drop is finished, so that the program the file came from
    // is not held while our dialogs wait for answers.
    // With Ctrl or Shift held the file is checked instead of recoded.
    if (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) {
        QTimer::singleShot(0, this, [this, file = path.toStdString()] { RunProgramCheckForFile(file); });
        return;
    }
    QTimer::singleShot(0, this, [this, file = path.toStdString()] { RunBatchForFile(file); });
}

}  // namespace kinecalc
