/*
 * Runs a comparison of an NC program with a CLSF file on a machine. RunCompare turns down a
 * machine without rotary axes, asks through file dialogs for any path it was not given, and loads
 * the tolerances and read options last saved in QSettings. It then hands everything to
 * CompareWithMessages, which runs compare::CompareFiles under a modal progress dialog and turns
 * cancelling, running out of memory and an unreadable file into a false return, with a message for
 * the last two. Only on success does RunCompare open a TFormCompare, which takes over the result,
 * both paths, the machine and the options.
 */
#include "calculator/windows/compare_command.h"

#include <algorithm>
#include <new>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QSettings>

#include "messages/batch_texts.h"
#include "calculator/windows/check_settings.h"
#include "calculator/windows/language.h"
#include "calculator/windows/form_compare.h"
#include "program/path_text.h"

namespace kinecalc {

namespace {

// Resolution of the progress bar: done and total counts of any size are scaled onto this many
// steps.
constexpr int kProgressSteps = 1000;
// The progress dialog appears only when the comparison takes longer than this many milliseconds.
constexpr int kProgressShowAfterMs = 500;

// QSettings keys that LoadCompareOptions and SaveCompareOptions share; the two folder keys below
// are used only by AskFile.
const QString kAngleToleranceKey = QStringLiteral("Compare/angleTolerance");
const QString kPositionToleranceKey = QStringLiteral("Compare/positionTolerance");
const QString kAbsoluteFrameKey = QStringLiteral("Compare/absoluteFrame");
const QString kNcFolderKey = QStringLiteral("Compare/ncFolder");
const QString kClsfFolderKey = QStringLiteral("Compare/clsfFolder");

// Title of every message box raised here, translated in the CompareCommand context.
QString Caption() { return QApplication::translate("CompareCommand", "Сравнение с CLSF"); }

// A file from the folder last used for this kind; the folder kept for the next time.
QString AskFile(QWidget* parent, const QString& caption, const QString& filter, const QString& folderKey) {
    // A default-constructed QSettings uses the application's organisation and name, so the folder
    // is kept from one run to the next.
    QSettings settings;
    const QString file = QFileDialog::getOpenFileName(parent, caption, settings.value(folderKey).toString(), filter);
    // A cancelled dialog returns an empty name and leaves the stored folder unchanged.
    if (!file.isEmpty()) settings.setValue(folderKey, QFileInfo(file).absolutePath());
    return file;
}

}  // namespace

// A tolerance that is not stored, does not parse as a number, or is negative leaves the value
// options had on entry.
void LoadCompareOptions(QSettings& settings, const std::string& machine, check::CheckOptions& read,
                        compare::CompareOptions& options) {
    // The read options are replaced as a whole first, so the frame set below overrides whatever
    // LoadCheckOptions returned for it.
    read = LoadCheckOptions(settings, machine);
    bool ok = false;
    const double angle = settings.value(kAngleToleranceKey).toString().toDouble(&ok);
    if (ok && angle >= 0) options.angleTolerance = angle;
    const double position = settings.value(kPositionToleranceKey).toString().toDouble(&ok);
    if (ok && position >= 0) options.positionTolerance = position;
    // A missing key reads as false, which means the CLSF is taken as written.
    read.frame = settings.value(kAbsoluteFrameKey, false).toBool() ? ClsfFrame::Absolute : ClsfFrame::AsWritten;
}

void SaveCompareOptions(QSettings& settings, const std::string& machine, const check::CheckOptions& read,
                        const compare::CompareOptions& options) {
    settings.setValue(kAngleToleranceKey, QString::number(options.angleTolerance, 'g', 17));
    settings.setValue(kPositionToleranceKey, QString::number(options.positionTolerance, 'g', 17));
    settings.setValue(kAbsoluteFrameKey, read.frame == ClsfFrame::Absolute);
    SaveCheckOptions(settings, machine, read);  // syncs
}

// The machine is taken by value so that it can be moved into the window, which then shares
// ownership of it.
QWidget* RunCompare(QWidget* parent, std::shared_ptr<const Machine> machine, const std::filesystem::path& nc,
                    const std::filesystem::path& clsf) {
    // This check comes before any dialog, so the user is not asked for files that could not be
    // compared.
    if (machine->RotaryAxisCount() == 0) {
        QMessageBox::information(parent, Caption(),
                                 QApplication::translate("CompareCommand",
                                                         "У станка «%1» нет поворотных осей: сравнивать нечего. "
                                                         "Выберите станок с поворотными осями.")
                                     .arg(QString::fromUtf8(machine->Name().data(), static_cast<int>(machine->Name().size()))));
        return nullptr;
    }
    // These are copies, so a chosen file can replace an empty path; an empty path means the user
    // is asked.
    std::filesystem::path ncPath = nc, clsfPath = clsf;
    if (ncPath.empty()) {
        const QString file = AskFile(parent, QApplication::translate("CompareCommand", "Сравнение с CLSF: УП"),
                                     QApplication::translate("CompareCommand",
                                                             "УП (*.UP *.up *.DAT *.dat *.MPF *.mpf *.PTP *.ptp *.TXT "
                                                             "*.txt *.NC *.nc *.NGC *.ngc);;Все файлы (*)"),
                                     kNcFolderKey);
        // Cancelling the NC dialog ends the command before the CLSF dialog is shown or anything is
        // read.
        if (file.isEmpty()) return nullptr;
        // toStdString gives UTF-8, which PathFromUtf8 turns into a filesystem path.
        ncPath = PathFromUtf8(file.toStdString());
    }
    if (clsfPath.empty()) {
        const QString file = AskFile(parent, QApplication::translate("CompareCommand", "Сравнение с CLSF: файл CLSF"),
                                     QApplication::translate("CompareCommand", "CLSF (*.CLS *.cls *.CLSF *.clsf);;Все файлы (*)"),
                                     kClsfFolderKey);
        if (file.isEmpty()) return nullptr;
        clsfPath = PathFromUtf8(file.toStdString());
    }
    QSettings settings;
    check::CheckOptions read;
    compare::CompareOptions options;
    LoadCompareOptions(settings, std::string(machine->Name()), read, options);
    // Forced on after loading, so stored settings never turn it off for this interactive
    // comparison.
    options.keepMotions = true;
    // Held in a shared_ptr because the window takes it over; CompareWithMessages fills it in
    // place.
    auto result = std::make_shared<compare::CompareResult>();
    if (!CompareWithMessages(parent, *machine, ncPath, clsfPath, read, options, *result)) return nullptr;
    // The window is parented to parent, so Qt deletes it with parent if it has not been deleted
    // earlier.
    auto* window = new TFormCompare(std::move(result), ncPath, clsfPath, std::move(machine), read, options, parent);
    window->show();
    // raise and activateWindow bring the new window to the front even when another top-level
    // window has focus.
    window->raise();
    window->activateWindow();
    return window;
}

bool CompareWithMessages(QWidget* parent, const Machine& machine, const std::filesystem::path& nc,
                         const std::filesystem::path& clsf, const check::CheckOptions& read,
                         const compare::CompareOptions& options, compare::CompareResult& result) {
    // The bar follows the reading of both files; the lining up after them
    // is not counted, so the bar waits at its end meanwhile.
    QProgressDialog progress(QApplication::translate("CompareCommand", "Сравнение с CLSF..."),
                             QCoreApplication::translate("QProgressDialog", "Cancel"), 0, kProgressSteps, parent);
    // Application-modal, so no window takes input while the synchronous comparison runs and events
    // pass only through this dialog.
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(kProgressShowAfterMs);
    progress.setValue(0);
    // With a QPointer the callback can tell when the dialog has been destroyed, and it then lets
    // the work go on.
    QPointer<QProgressDialog> dialog = &progress;
    const RecodeProgress onProgress = [dialog](std::uint64_t done, std::uint64_t total) {
        if (dialog == nullptr) return true;
        // Example: done 500 of total 1000 gives 500 * 999 / 1000 = 499. The product is formed in
        // 64 bits before the division, and a total of 0 keeps the bar at 0.
        const int value = total == 0 ? 0 : static_cast<int>(done * (kProgressSteps - 1) / total);
        dialog->setValue(std::min(value, kProgressSteps - 1));
        // Reports false once Cancel has been pressed and true otherwise.
        return !dialog->wasCanceled();
    };
    // Tells which of the two files failed; it is used below to name that file in the error
    // message.
    compare::CompareFile failed = compare::CompareFile::None;
    RecodeDetails details;
    int status = 0;
    try {
        status = compare::CompareFiles(machine, nc, clsf, read, options, result, {}, &failed, &details, onProgress);
    } catch (const std::bad_alloc&) {
        status = RecodeOutOfMemory;
    }
    // The progress dialog is closed before any message box, so the two modal windows never stack.
    progress.reset();
    // A cancelled comparison shows no message; the caller just gets false.
    if (status == RecodeCancelled) return false;
    if (status == RecodeOutOfMemory) {
        // Drops any partial result so that its memory is freed before the message is shown.
        result = compare::CompareResult();
        QMessageBox::warning(parent, Caption(),
                             QString::fromStdString(OutOfMemoryText(CurrentLanguage(), details.failedLine)));
        return false;
    }
    if (status != 0) {
        // Any failure not put down to the CLSF, None included, names the NC program.
        const std::filesystem::path& file = failed == compare::CompareFile::Clsf ? clsf : nc;
        QMessageBox::warning(parent, Caption(),
                             QApplication::translate("CompareCommand", "Невозможно прочитать файл:\n%1")
                                 .arg(QString::fromStdString(PathToUtf8(file))));
        return false;
    }
    return true;
}

}  // namespace kinecalc
