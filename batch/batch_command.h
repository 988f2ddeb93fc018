// The batch recoding command, without any window: every step in order, with
// everything a person must see or answer asked of a BatchUi.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "batch/batch_message.h"
#include "batch/recoders.h"

namespace kinecalc {

class Machine;

// Where the command's report lines go: the message window in the program,
// the terminal in the command-line front, a list in the tests.
using BatchReport = std::function<void(const BatchMessage& line)>;

class BatchUi {
public:
    virtual ~BatchUi() = default;
    // The chosen file name (possibly empty), or nullopt when cancelled.
    virtual std::optional<std::string> ChooseFile(BatchFileKind kind) = 0;
    virtual void ShowMessage(const BatchMessage& message) = 0;        // plain message box
    virtual void Inform(const BatchMessage& message) = 0;             // information, button Yes
    virtual bool ConfirmOverwrite(const BatchMessage& question) = 0;  // Yes / No
    // Opens the finished log for viewing; returns 0 on success, else the
    // launcher's error code. A front that waits for the launcher returns its
    // non-zero exit status too; one that does not wait reports a later
    // failure itself, as a ViewerFailed message.
    virtual int OpenForViewing(const std::string& logPath) = 0;
    // Progress of the recoder; the default reports nothing and never cancels.
    virtual RecodeProgress Progress() { return {}; }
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
