/*
 * Runs a program check for the command and opens its result window. RunProgramCheck turns away a
 * machine without rotary axes and asks for a file when no path is given, using the method to pick
 * the dialog's filter. It then hands the file to CheckUnderProgress, which runs
 * check::CheckProgramFile under a modal, cancellable progress dialog and fills the caller's result
 * and index. A cancelled run returns false without a message. A run out of memory, or any other
 * failure, returns false after a warning. Only on success does a TFormProgramCheck window take
 * over the result, the index and the machine.
 */
#include "calculator/windows/program_check_command.h"

#include <algorithm>
#include <memory>
#include <new>

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>

#include "messages/batch_texts.h"
#include "program/path_text.h"
#include "calculator/windows/form_program_check.h"
#include "calculator/windows/language.h"

namespace kinecalc {

namespace {

// The dialog's scale runs from 0 to this. During the run the value is held below it, so that a
// QProgressDialog with its default auto-reset does not reset and hide itself before the check has
// returned.
constexpr int kProgressSteps = 1000;
// A check that ends within half a second never shows the dialog at all.
constexpr int kProgressShowAfterMs = 500;

}  // namespace

QWidget* RunProgramCheck(QWidget* parent, std::shared_ptr<const Machine> machine, int method, const std::string& path,
                         const check::CheckOptions& options) {
    // Method 0 picks the NC filter and ProgramKind::Nc; any other value picks CLSF.
    const bool nc = method == 0;
    if (machine->RotaryAxisCount() == 0) {
        QMessageBox::information(parent, QCoreApplication::translate("ProgramCheckCommand", "Проверка программы"),
                                 QCoreApplication::translate("ProgramCheckCommand", "У станка «%1» нет поворотных осей: проверять нечего. "
                                                                                    "Выберите станок с поворотными осями.")
                                     .arg(QString::fromUtf8(machine->Name().data(), static_cast<int>(machine->Name().size()))));
        return nullptr;
    }
    // An empty path means the user is asked for one.
    std::string chosen = path;
    if (chosen.empty()) {
        const QString filter = nc ? QCoreApplication::translate("ProgramCheckCommand", "УП (*.UP *.up *.DAT *.dat *.MPF *.mpf *.PTP *.ptp *.TXT *.txt "
                                                                                   "*.NC *.nc *.NGC *.ngc);;Все файлы (*)")
                                  : QCoreApplication::translate("ProgramCheckCommand", "CLSF (*.CLS *.cls *.CLSF *.clsf);;Все файлы (*)");
        const QString file = QFileDialog::getOpenFileName(parent, QCoreApplication::translate("ProgramCheckCommand", "Проверка программы"), QString(), filter);
        // An empty name means the file dialog was closed without a choice.
        if (file.isEmpty()) return nullptr;
        chosen = file.toStdString();
    }

    // The result is held in a shared pointer and later moved into the window, which keeps it.
    auto result = std::make_shared<check::CheckResult>();
    check::SourceIndex index;
    const std::filesystem::path source = PathFromUtf8(chosen);
    // Positions and feeds only for a machine that has geometry: the others
    // are checked as they always were.
    const check::CheckOptions used = machine->Geometry() != nullptr ? options : check::CheckOptions{};
    if (!CheckUnderProgress(parent, *machine, source, nc ? check::ProgramKind::Nc : check::ProgramKind::Clsf, used,
                            *result, index))
        return nullptr;
    // The machine is moved only here, after its last use through *machine. The window is given
    // parent as its Qt parent.
    auto* window = new TFormProgramCheck(std::move(result), std::move(index), source, std::move(machine), used, parent);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

bool CheckUnderProgress(QWidget* parent, const Machine& machine, const std::filesystem::path& source,
                        check::ProgramKind kind, const check::CheckOptions& options, check::CheckResult& result,
                        check::SourceIndex& index) {
    QProgressDialog progress(QCoreApplication::translate("ProgramCheckCommand", "Проверка программы..."), QCoreApplication::translate("QProgressDialog", "Cancel"), 0, kProgressSteps,
                             parent);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(kProgressShowAfterMs);
    progress.setValue(0);
    // The callback reads the dialog through a QPointer. If the dialog is gone, the pointer is null
    // and the check simply goes on.
    QPointer<QProgressDialog> dialog = &progress;
    const RecodeProgress onProgress = [dialog](std::uint64_t done, std::uint64_t total) {
        if (dialog == nullptr) return true;
        // Scales done/total to 0..999; for example, 500 of 1000 gives 500*999/1000 = 499. A total
        // of zero shows 0.
        const int value = total == 0 ? 0 : static_cast<int>(done * (kProgressSteps - 1) / total);
        // The value is capped at 999 even when done exceeds total, so the maximum is never reached
        // mid-run.
        dialog->setValue(std::min(value, kProgressSteps - 1));
        // Returning false asks the checker to stop once the user has pressed Cancel.
        return !dialog->wasCanceled();
    };

    // The file's content tells what it holds; the method tab only chooses
    // the file dialog's filter and reads a file that shows neither kind.
    RecodeDetails details;
    int status = 0;
    // A std::bad_alloc thrown from the checker is reported the same way as the checker's own
    // out-of-memory status.
    try {
        status = check::CheckProgramFile(machine, source, options, result, kind, onProgress, {}, &index, &details);
    } catch (const std::bad_alloc&) {
        status = RecodeOutOfMemory;
    }
    // Hides the dialog before any message box is shown.
    progress.reset();
    if (status == RecodeCancelled) return false;
    if (status == RecodeOutOfMemory) {
        // The partly filled result is replaced by an empty one.
        result = check::CheckResult();
        QMessageBox::warning(parent, QCoreApplication::translate("ProgramCheckCommand", "Проверка программы"),
                             QString::fromStdString(OutOfMemoryText(CurrentLanguage(), details.failedLine)));
        return false;
    }
    // Every other non-zero status is reported as a file that could not be read.
    if (status != 0) {
        QMessageBox::warning(parent, QCoreApplication::translate("ProgramCheckCommand", "Проверка программы"),
                             QCoreApplication::translate("ProgramCheckCommand", "Невозможно прочитать файл:\n%1").arg(QString::fromStdString(PathToUtf8(source))));
        return false;
    }
    return true;
}

}  // namespace kinecalc
