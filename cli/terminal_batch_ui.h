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

    std::optional<std::string> ChooseFile(BatchFileKind) override { return std::nullopt; }
    void ShowMessage(const BatchMessage& message) override { shown_.push_back(message); }
    void Inform(const BatchMessage& message) override { shown_.push_back(message); }
    bool ConfirmOverwrite(const BatchMessage& question) override;
    int OpenForViewing(const std::string& logPath) override;

    // The message window's lines, kept until the run is over.
    BatchReport Sink() {
        return [this](const BatchMessage& line) { reported_.push_back(line); };
    }

    // Prints what a person would have seen: the dialog texts on standard
    // output after a finished recoding, on standard error otherwise, and the
    // report lines that no dialog showed (an abort, a viewer that did not
    // start) on standard error, all in the output language. The command's
    // explanation of itself is left out.
    void PrintOutcome(BatchOutcome outcome) const;

private:
    bool answerYes_;
    bool openLog_;
    std::vector<BatchMessage> shown_;
    std::vector<BatchMessage> reported_;
};

}  // namespace kinecalc::cli
