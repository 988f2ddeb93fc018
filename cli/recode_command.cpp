// kinecalc-cli recode --machine M (--nc | --clsf) FILE [--yes] [--open]
#include <memory>
#include <string>

#include "batch/batch_command.h"
#include "batch/interrupt_cleanup.h"
#include "cli/commands.h"
#include "cli/machine_argument.h"
#include "cli/terminal_batch_ui.h"

namespace kinecalc::cli {

namespace {

int ExitStatusOf(BatchOutcome outcome) {
    switch (outcome) {
    case BatchOutcome::Recoded:
        return ExitOk;
    case BatchOutcome::NoFileName:
    case BatchOutcome::NoMachine:
        return ExitUsage;
    default:
        return ExitFailed;
    }
}

}  // namespace

void AddRecodeCommand(CLI::App& app, int& exitCode) {
    struct Arguments {
        std::string machine;
        bool nc = false;
        bool clsf = false;
        std::string file;
        bool yes = false;
        bool open = false;
    };
    auto arguments = std::make_shared<Arguments>();

    CLI::App* recode = app.add_subcommand(
        "recode", "Recode a part-program file into FILE.log beside it: an NC program (angles to tool vectors) "
                  "or a CLSF file (tool vectors to angles)");
    recode->add_option("--machine,-m", arguments->machine, "Catalogue row 0..17 or the machine's exact name")
        ->required()
        ->check(MachineArgumentValidator());
    CLI::Option_group* kind = recode->add_option_group("kind", "What FILE holds");
    kind->add_flag("--nc", arguments->nc, "FILE is an NC program (UP file)");
    kind->add_flag("--clsf", arguments->clsf, "FILE is a CLSF file");
    kind->require_option(1);
    recode->add_option("FILE", arguments->file, "The part-program file")->required();
    recode->add_flag("--yes,-y", arguments->yes, "Replace an existing log without asking");
    recode->add_flag("--open", arguments->open, "Open the finished log in the desktop's text viewer");

    recode->callback([arguments, &exitCode] {
        // Ctrl-C or a closed terminal in the middle of a run leaves no temporary log.
        RemoveTemporaryLogOnEarlyEnd();
        TerminalBatchUi ui(arguments->yes, arguments->open);
        const int machine = *ResolveMachineArgument(arguments->machine);
        const int method = arguments->nc ? 0 : 1;
        const BatchOutcome outcome = RunBatchCommand(machine, method, ui, ui.Sink(), arguments->file);
        ui.PrintOutcome(outcome);
        exitCode = ExitStatusOf(outcome);
    });
}

}  // namespace kinecalc::cli
