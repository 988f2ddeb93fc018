// kinecalc-cli: the calculator's own code, scriptable from a terminal.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "cli/output_language.h"
#include "cli/windows_console.h"
#include "batch/open_failure_report.h"
#include "messages/batch_texts.h"

namespace {

// The argument parser takes "-.5" for a short option named "."; a number
// written that way gets its leading zero, which reads as the same value.
std::vector<std::string> WithLeadingZeros(std::vector<std::string> arguments) {
    for (std::string& argument : arguments) {
        if (argument == "--") break;  // what follows is passed as it stands
        if (argument.size() > 2 && argument[0] == '-' && argument[1] == '.' && argument[2] >= '0' &&
            argument[2] <= '9')
            argument.insert(1, "0");
    }
    return arguments;
}

// A log that cannot be opened or finished is told in the language of the
// run's other reports.
void ReportOpenFailureInOutputLanguage(const std::filesystem::path& path, kinecalc::FileAccess access) {
    std::fputs(kinecalc::OpenFailureText(kinecalc::cli::OutputLanguage(), path, access).c_str(), stderr);
}

int Run(std::vector<std::string> arguments) {
    kinecalc::SetOpenFailureReport(ReportOpenFailureInOutputLanguage);
    CLI::App app{"kinecalc-cli: five-axis kinematics calculator and part-program recoder", "kinecalc-cli"};
    app.require_subcommand(1);
    kinecalc::cli::AddLanguageOption(app);
    int exitCode = kinecalc::cli::ExitOk;
    kinecalc::cli::AddCalculatorCommands(app, exitCode);
    kinecalc::cli::AddRecodeCommand(app, exitCode);
    kinecalc::cli::AddCheckCommand(app, exitCode);
    kinecalc::cli::AddCompareCommand(app, exitCode);
    try {
        arguments = WithLeadingZeros(std::move(arguments));
        std::reverse(arguments.begin(), arguments.end());  // the parser takes them last first
        app.parse(arguments);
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

}  // namespace

#ifdef _WIN32
// Windows passes file names with any letters only to a wide entry point.
int wmain(int argc, wchar_t** argv) {
    const kinecalc::cli::Utf8Console console;
    return Run(kinecalc::cli::Utf8Arguments(argc, argv));
}
#else
int main(int argc, char** argv) { return Run(std::vector<std::string>(argv + 1, argv + argc)); }
#endif
