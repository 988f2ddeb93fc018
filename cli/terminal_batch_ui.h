// The batch command on a terminal: the file comes from the command line, the
// overwrite question is asked on the terminal (or answered by --yes), and the
// dialogs' texts are printed once the run is over.
#pragma once

#include <string>
#include <vector>

#include "batch/batch_command.h"

namespace kinecalc::cli {

class TerminalBatchUi : public BatchUi {
public:
    TerminalBatchUi(bool answerYes, bool openLog) : answerYes_(answerYes), openLog_(openLog) {}

    std::optional<std::string> ChooseFile(const FileDialogSettings&) override { return std::nullopt; }
    void ShowMessage(const std::string& text) override { shown_.push_back(text); }
    void Inform(const std::string& text) override { shown_.push_back(text); }
    bool ConfirmOverwrite(const std::string& text) override;
    int OpenForViewing(const std::string& logPath) override;

    // The message window's lines, kept until the run is over.
    BatchReport Sink() {
        return [this](const std::string& line) { reported_.push_back(line); };
    }

    // Prints what a person would have seen: the dialog texts on standard
    // output after a finished recoding, on standard error otherwise, and the
    // report lines that no dialog showed (an abort, a viewer that did not
    // start) on standard error. The command's explanation of itself is left out.
    void PrintOutcome(BatchOutcome outcome) const;

private:
    bool answerYes_;
    bool openLog_;
    std::vector<std::string> shown_;
    std::vector<std::string> reported_;
};

}  // namespace kinecalc::cli
