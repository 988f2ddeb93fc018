// The batch recoding command, without any window: every step in order, with
// everything a person must see or answer asked of a BatchUi.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "batch/recoders.h"

namespace kinecalc {

class Machine;

struct FileDialogSettings {
    std::string title;             // "Выбрать UP" / "Выбрать CLSF"
    std::string defaultExtension;  // "UP" / "CLS"
    std::string filter;            // description|pattern pairs separated by '|'
};

FileDialogSettings DialogSettingsForMethod(int methodIndex);

// Where the command's report lines go (UTF-8): the message window in the
// program, the terminal in the command-line front, a list in the tests.
using BatchReport = std::function<void(const std::string& line)>;

class BatchUi {
public:
    virtual ~BatchUi() = default;
    // The chosen file name (possibly empty), or nullopt when cancelled.
    virtual std::optional<std::string> ChooseFile(const FileDialogSettings& settings) = 0;
    virtual void ShowMessage(const std::string& text) = 0;          // plain message box
    virtual void Inform(const std::string& text) = 0;               // information, button Yes
    virtual bool ConfirmOverwrite(const std::string& text) = 0;     // Yes / No
    // Opens the finished log for viewing; returns 0 on success, else the
    // launcher's error code. A front that waits for the launcher returns its
    // non-zero exit status too; one that does not wait reports a later
    // failure itself, with ViewerFailureLine.
    virtual int OpenForViewing(const std::string& logPath) = 0;
    // Progress of the recoder; the default reports nothing and never cancels.
    virtual RecodeProgress Progress() { return {}; }
};

// The four lines with which the command explains itself before the dialog.
inline constexpr std::string_view BatchIntroLines[4] = {
    " Данная кнопка предназначена для массового перекодирования UP, CLSF - файлов:",
    "    после перекодировния в папке, содержащей исходный файл:",
    "    будет создан файл с добавление расширения .LOG ",
    "    содержащий строки исходного файла - и расчет углов или i,j,k",
};

// Where a run of the command ended; the window needs none of it, the
// command-line front turns it into its exit status.
enum class BatchOutcome {
    Cancelled,          // the dialog was cancelled
    NoFileName,         // an empty name was chosen
    FileMissing,        // no such file
    OverwriteDeclined,  // the log exists and was kept
    RecodeFailed,       // the recoder returned -1, -2 or -4
    RecodeCancelled,    // the progress asked to stop
    Recoded,            // the log is written (the viewer may still have failed)
};

// What the command reports when a run ran out of memory at a line (counted
// from 1); the program check ends the same way.
std::string OutOfMemoryText(std::int64_t failedLine);

// What the command reports when the log is written.
std::string RecodedText(const std::string& logPath, LineCount lineCount);

// The log of a source: ".log" appended to the whole name.
std::string LogPathFor(const std::string& sourcePath);

// Runs the command for the machine and method. With chosenFile set (a file
// dropped on the window) the dialog is skipped as if that file was chosen.
// The recoding runs on every core unless jobs says otherwise; the progress
// reaches the front on the thread that called.
BatchOutcome RunBatchCommand(const Machine& machine, int methodIndex, BatchUi& ui, const BatchReport& log,
                             const std::optional<std::string>& chosenFile = std::nullopt,
                             const RecodeJobs& jobs = {DefaultRecodeJobs()});

}  // namespace kinecalc
