// kinecalc-cli recode --machine M (--nc | --clsf) FILE [--yes] [--open] [--jobs N]
#include <iostream>
#include <memory>
#include <vector>
#include <string>

#include "batch/batch_command.h"
#include "batch/interrupt_cleanup.h"
#include "cli/commands.h"
#include "cli/options_used.h"
#include "cli/own_machines.h"
#include "cli/terminal_batch_ui.h"

namespace kinecalc::cli {

namespace {

// Only a finished recoding is success; a run with no file name is a usage error, and every other
// outcome is a failure.
int ExitStatusOf(BatchOutcome outcome) {
    switch (outcome) {
    case BatchOutcome::Recoded:
        return ExitOk;
    case BatchOutcome::NoFileName:
        return ExitUsage;
    default:
        return ExitFailed;
    }
}

}  // namespace

// Registers the recode subcommand; as in compare, the parsed values live in a heap struct shared
// with the callback, which sets exitCode after parsing.
void AddRecodeCommand(CLI::App& app, int& exitCode) {
    struct Arguments {
        std::string machine;
        std::vector<std::string> machineFiles;
        bool nc = false;
        bool clsf = false;
        std::string file;
        bool yes = false;
        bool open = false;
        int jobs = DefaultRecodeJobs();
    };
    auto arguments = std::make_shared<Arguments>();

    CLI::App* recode = app.add_subcommand(
        "recode", "Recode a part-program file into FILE.log beside it: an NC program (angles to tool vectors) "
                  "or a CLSF file (tool vectors to angles)");
    recode->add_option("--machine,-m", arguments->machine,
                       "Catalogue row 0..17, or a built-in or own machine's exact name")
        ->required();
    AddMachineFileOption(recode, arguments->machineFiles);
    // The group only puts --nc and --clsf under one help heading; the callback checks that exactly
    // one of them is given.
    const char* const kind = "What FILE holds (exactly one)";
    const CLI::Option* nc = recode->add_flag("--nc", arguments->nc, "FILE is an NC program (UP file)")->group(kind);
    const CLI::Option* clsf = recode->add_flag("--clsf", arguments->clsf, "FILE is a CLSF file")->group(kind);
    recode->add_option("FILE", arguments->file, "The part-program file")->required();
    recode->add_flag("--yes,-y", arguments->yes, "Replace an existing log without asking");
    recode->add_flag("--open", arguments->open, "Open the finished log in the desktop's text viewer");
    recode->add_option("--jobs,-j", arguments->jobs,
                       "Threads that recode (default: the machine's cores); 1 recodes on one thread")
        ->check(CLI::Range(1, 1024));

    // The option pointers are captured so that the callback can count how often each was given.
    recode->callback([arguments, nc, clsf, &exitCode] {
        // Neither flag or both throws CLI::RequiredError, a parse error, so the caller prints it
        // and the run ends with the usage status before any machine is loaded.
        RequireOptionsUsed({nc, clsf}, 1, 1);
        const MachineLoad own = LoadOwnMachines(arguments->machineFiles);
        const MachineRegistry machines(own.machines);
        const int index = ResolveMachine(arguments->machine, machines);
        if (index < 0) {
            std::cerr << UnknownMachineMessage(arguments->machine, machines) << "\n";
            exitCode = ExitUsage;
            return;
        }
        // Ctrl-C or a closed terminal in the middle of a run leaves no temporary log.
        RemoveTemporaryLogOnEarlyEnd();
        TerminalBatchUi ui(arguments->yes, arguments->open);
        // Method 0 recodes an NC program and 1 a CLSF file; testing nc alone suffices because
        // exactly one flag is set.
        const int method = arguments->nc ? 0 : 1;
        // The same object answers the dialogs and collects the report lines through its sink; its
        // ChooseFile gives nothing, so the file comes only from the command line.
        const BatchOutcome outcome = RunBatchCommand(machines.At(index), method, ui, ui.Sink(), arguments->file,
                                                     RecodeJobs{arguments->jobs});
        // The dialog texts and report lines are printed only now, after the run.
        ui.PrintOutcome(outcome);
        exitCode = ExitStatusOf(outcome);
    });
}

}  // namespace kinecalc::cli
