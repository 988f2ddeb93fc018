/*
 * Helpers shared by the commands that read part programs. One parses a strict X,Y,Z triple. The
 * other opens a CSV output under a temporary file, after making sure its name is none of the files
 * the command reads, the machine files included.
 */
#include "cli/program_arguments.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <system_error>

#include "batch/interrupt_cleanup.h"
#include "cli/commands.h"
#include "cli/output_language.h"
#include "program/path_text.h"

namespace kinecalc::cli {

bool ParseThreeNumbers(const std::string& text, std::array<double, 3>& numbers) {
    const char* p = text.data();
    const char* end = p + text.size();
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            // For example, "1,2" fails here at the third number because the text has ended, and
            // "1,2,3,4" fails at the final end check.
            if (p == end || *p != ',') return false;
            ++p;
        }
        if (p != end && *p == '+') {
            ++p;  // from_chars takes no plus sign, and a second sign is no number
            if (p != end && (*p == '-' || *p == '+')) return false;
        }
        const auto [stop, error] = std::from_chars(p, end, numbers[k]);
        // from_chars accepts "inf" and "nan", so the finiteness test is what rejects them.
        if (error != std::errc() || !std::isfinite(numbers[k])) return false;
        p = stop;
    }
    return p == end;
}

bool NamesAnInput(const std::filesystem::path& output, const std::vector<std::filesystem::path>& inputs) {
    for (const std::filesystem::path& input : inputs) {
        std::error_code error;
        // With an error code, a missing output just gives false, so a file yet to be created never
        // matches an input.
        if (std::filesystem::equivalent(output, input, error)) return true;
    }
    return false;
}

bool OpenCsvOutput(const char* command, const char* reader, const char* option, const std::string& text,
                   std::vector<std::filesystem::path> inputs, const std::vector<std::string>& machineFiles,
                   TemporaryFile& file, int& exitCode) {
    const auto path = PathFromUtf8(text);
    // inputs is taken by value, so adding the machine files leaves the caller's list unchanged.
    for (const std::string& machineFile : machineFiles) inputs.push_back(PathFromUtf8(machineFile));
    if (NamesAnInput(path, inputs)) {
        std::cerr << "kinecalc-cli " << command << ": " << option << " " << text << " names a file the " << reader
                  << " reads; choose another name\n";
        exitCode = ExitUsage;
        return false;
    }
    // The interrupt cleanup is armed before the temporary file is created.
    RemoveTemporaryLogOnEarlyEnd();
    if (!file.Open(path)) {
        std::cerr << CannotWriteText(command, text) << "\n";
        exitCode = ExitFailed;
        return false;
    }
    return true;
}

}  // namespace kinecalc::cli
