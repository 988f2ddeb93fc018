#include "cli/terminal_batch_ui.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "batch/text_viewer.h"
#include "cli/output_language.h"
#include "messages/batch_texts.h"

#ifdef _WIN32
#include <io.h>
#define KINECALC_ISATTY(fd) _isatty(fd)
#define KINECALC_FILENO(file) _fileno(file)
#else
#include <unistd.h>
#define KINECALC_ISATTY(fd) isatty(fd)
#define KINECALC_FILENO(file) fileno(file)
#endif

namespace kinecalc::cli {

bool TerminalBatchUi::ConfirmOverwrite(const BatchMessage& question) {
    if (answerYes_) return true;
    // Without a person at the terminal nobody can say yes: keep the old log.
    if (!KINECALC_ISATTY(KINECALC_FILENO(stdin))) return false;
    std::cerr << BatchText(OutputLanguage(), question) << " [y/N] " << std::flush;
    std::string answer;
    if (!std::getline(std::cin, answer)) return false;
    return answer == "y" || answer == "Y" || answer == "yes" || answer == "д" || answer == "да";
}

// A terminal command may wait: the launcher's failure is then reported with
// the command's other lines, and its exit status stays the command's own.
int TerminalBatchUi::OpenForViewing(const std::string& logPath) {
    if (!openLog_) return 0;
    TextViewerProcess viewer = TextViewerProcess::Start(logPath);
    if (viewer.StartError() != 0) return viewer.StartError();
#ifdef _WIN32
    // Notepad is the viewer itself, not a launcher that hands the file on:
    // once it has started there is nothing more to learn, and waiting would
    // hold the terminal until it is closed.
    return 0;
#else
    return viewer.WaitExit();
#endif
}

void TerminalBatchUi::PrintOutcome(BatchOutcome outcome) const {
    std::ostream& dialogs = outcome == BatchOutcome::Recoded ? std::cout : std::cerr;
    const Language language = OutputLanguage();
    for (const BatchMessage& message : shown_) dialogs << BatchText(language, message) << '\n';
    for (const BatchMessage& line : reported_) {
        const bool intro = line.code == BatchMessageCode::IntroLine;
        const bool shown = std::find(shown_.begin(), shown_.end(), line) != shown_.end();
        if (!intro && !shown) std::cerr << BatchText(language, line) << '\n';
    }
}

}  // namespace kinecalc::cli
