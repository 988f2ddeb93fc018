#include "batch/batch_command.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <new>
#include <system_error>

#include "program/path_text.h"
#include "engine/catalogue.h"
#include "engine/machine.h"

namespace kinecalc {

namespace {

// Only a regular file is something the recoders can stream to its end.
bool SourceFileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Any entry under the log's name is asked about, the link itself and not
// what it points to: the rename replaces a link, even a dangling one or one
// to a folder. A folder itself is never replaced: after a yes its rename
// fails and the run ends with the write error.
bool LogNameTaken(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// Out of memory anywhere in a run ends it with its own code; the two buffers
// that grow with a line report it themselves, this catches the rest.
LineCount RunRecoder(int methodIndex, const Machine& machine, const std::string& sourcePath, const std::string& logPath,
                     const RecodeProgress& progress, RecodeDetails& details, const RecodeJobs& jobs) {
    try {
        return methodIndex == 0
                   ? ConvertNcFile(machine, PathFromUtf8(sourcePath), PathFromUtf8(logPath), progress, &details, jobs)
                   : ConvertClsfFile(machine, PathFromUtf8(sourcePath), PathFromUtf8(logPath), progress, &details,
                                     jobs);
    } catch (const std::bad_alloc&) {
        return RecodeOutOfMemory;
    }
}

BatchMessage RecodeFailure(LineCount result, const RecodeDetails& details) {
    if (result == RecodeOutOfMemory) return {BatchMessageCode::OutOfMemory, {}, details.failedLine};
    return {BatchMessageCode::FileError, {}, result};
}

// The command's steps; machine is null for an index outside the catalogue,
// found out only after the dialogs, as it always was.
BatchOutcome RunBatchFor(const Machine& machine, int methodIndex, BatchUi& ui, const BatchReport& log,
                         const RecodeJobs& jobs,
                         const std::optional<std::string>& chosenFile) {
    for (int line = 0; line < kBatchIntroLineCount; ++line) log({BatchMessageCode::IntroLine, {}, line});

    const BatchFileKind kind = methodIndex == 0 ? BatchFileKind::Nc : BatchFileKind::Clsf;
    const std::optional<std::string> chosen = chosenFile ? chosenFile : ui.ChooseFile(kind);
    if (!chosen) return BatchOutcome::Cancelled;
    const std::string& fileName = *chosen;
    if (fileName.empty()) {
        ui.ShowMessage({BatchMessageCode::NoFileChosen});
        return BatchOutcome::NoFileName;
    }
    if (!SourceFileExists(PathFromUtf8(fileName))) {
        const BatchMessage missing{BatchMessageCode::SourceMissing, fileName};
        log(missing);
        ui.Inform(missing);
        return BatchOutcome::FileMissing;
    }

    const std::string& sourcePath = fileName;
    const std::string logPath = LogPathFor(sourcePath);
    if (LogNameTaken(PathFromUtf8(logPath))) {
        if (!ui.ConfirmOverwrite({BatchMessageCode::LogExists, logPath})) {
            log({BatchMessageCode::Aborted});
            return BatchOutcome::OverwriteDeclined;
        }
    }

    const RecodeProgress progress = ui.Progress();
    RecodeDetails details;
    const LineCount result = RunRecoder(methodIndex, machine, sourcePath, logPath, progress, details, jobs);

    if (result == RecodeCancelled) {
        log({BatchMessageCode::Aborted});
        return BatchOutcome::RecodeCancelled;
    }
    if (result < 0) {
        const BatchMessage failure = RecodeFailure(result, details);
        log(failure);
        ui.Inform(failure);
        return BatchOutcome::RecodeFailed;
    }
    const BatchMessage recoded{BatchMessageCode::Recoded, logPath, result};
    log(recoded);
    ui.Inform(recoded);

    try {
        const int viewerResult = ui.OpenForViewing(logPath);
        if (viewerResult != 0) log({BatchMessageCode::ViewerFailed, {}, viewerResult});
    } catch (const std::exception&) {
        // A viewer that cannot be shown changes nothing about the log.
    }
    return BatchOutcome::Recoded;
}

}  // namespace

std::string LogPathFor(const std::string& sourcePath) { return sourcePath + ".log"; }

BatchOutcome RunBatchCommand(const Machine& machine, int methodIndex, BatchUi& ui, const BatchReport& log,
                             const std::optional<std::string>& chosenFile, const RecodeJobs& jobs) {
    // A machine without kinematics recodes as the spherical row (kept for
    // compatibility: see the README's list).
    const Machine& recoding = machine.Scheme() == SchemeNone ? BuiltInMachine(0) : machine;
    return RunBatchFor(recoding, methodIndex, ui, log, jobs, chosenFile);
}

}  // namespace kinecalc
