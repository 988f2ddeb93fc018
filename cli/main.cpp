// kinecalc-cli: the calculator's own code, scriptable from a terminal.
#include <iostream>

#include "cli/commands.h"

int main(int argc, char** argv) {
    CLI::App app{"kinecalc-cli: five-axis kinematics calculator and part-program recoder"};
    app.require_subcommand(1);
    int exitCode = kinecalc::cli::ExitOk;
    kinecalc::cli::AddCalculatorCommands(app, exitCode);
    kinecalc::cli::AddRecodeCommand(app, exitCode);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);  // prints the message to stderr
        return kinecalc::cli::ExitUsage;
    }
    return exitCode;
}
