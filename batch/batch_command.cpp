#include "batch/batch_command.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <new>
#include <system_error>

#include "program/path_text.h"
#include "batch/text_viewer.h"
#include "engine/catalogue.h"
#include "engine/machine.h"

namespace kinecalc {

namespace {

const char kAbortLine[] = "Обработка алгоритма прервана.....";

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

std::string RecodeFailureText(LineCount result, const RecodeDetails& details) {
    if (result == RecodeOutOfMemory) return OutOfMemoryText(details.failedLine);
    return "Ошибка работы с файлом.\n Код ошибки=" + std::to_string(result) + " \n Расчет прерван....";
}

}  // namespace

std::string OutOfMemoryText(std::int64_t failedLine) {
    return "Недостаточно памяти для строки " + std::to_string(failedLine) + ".\n Код ошибки=" +
           std::to_string(RecodeOutOfMemory) + " \n Расчет прерван....";
}

FileDialogSettings DialogSettingsForMethod(int methodIndex) {
    if (methodIndex == 0) {
        return {"Выбрать UP", "UP",
                "УП files (*.up)|*.UP|DAT files (*.dat)|*.DAT|MPF files (*.mpf)|*.MPF|"
                "PTP files (*.ptp)|*.PTP|Text files (*.txt)|*.TXT|All files (*.*)|*.*"};
    }
    return {"Выбрать CLSF", "CLS", "CLSF files (*.cls)|*.CLS|All files (*.*)|*.*"};
}

std::string RecodedText(const std::string& logPath, LineCount lineCount) {
    return "Файл  ->\n " + logPath + " \n создан ... \n Число просмотренных строк =" + std::to_string(lineCount) +
           " ";
}

std::string LogPathFor(const std::string& sourcePath) { return sourcePath + ".log"; }

namespace {

// The command's steps; machine is null for an index outside the catalogue,
// found out only after the dialogs, as it always was.
BatchOutcome RunBatchFor(const Machine& machine, int methodIndex, BatchUi& ui, const BatchReport& log,
                         const RecodeJobs& jobs,
                         const std::optional<std::string>& chosenFile) {
    for (const std::string_view line : BatchIntroLines) log(std::string(line));

    const std::optional<std::string> chosen = chosenFile ? chosenFile : ui.ChooseFile(DialogSettingsForMethod(methodIndex));
    if (!chosen) return BatchOutcome::Cancelled;
    const std::string& fileName = *chosen;
    if (fileName.empty()) {
        ui.ShowMessage("Выберите файл для осуществления расчета....");
        return BatchOutcome::NoFileName;
    }
    if (!SourceFileExists(PathFromUtf8(fileName))) {
        const std::string text = "Проверьте наличие Файла ->\n " + fileName + " \n Расчет прерван....";
        log(text);
        ui.Inform(text);
        return BatchOutcome::FileMissing;
    }

    const std::string& sourcePath = fileName;
    const std::string logPath = LogPathFor(sourcePath);
    if (LogNameTaken(PathFromUtf8(logPath))) {
        const std::string question =
            "LOG-Файл :\n " + logPath + " \n \t УЖЕ СУЩЕСТВУЕТ ! \n     Перезаписать....?  ";
        if (!ui.ConfirmOverwrite(question)) {
            log(kAbortLine);
            return BatchOutcome::OverwriteDeclined;
        }
    }

    const RecodeProgress progress = ui.Progress();
    RecodeDetails details;
    const LineCount result = RunRecoder(methodIndex, machine, sourcePath, logPath, progress, details, jobs);

    if (result == RecodeCancelled) {
        log(kAbortLine);
        return BatchOutcome::RecodeCancelled;
    }
    if (result < 0) {
        const std::string text = RecodeFailureText(result, details);
        log(text);
        ui.Inform(text);
        return BatchOutcome::RecodeFailed;
    }
    const std::string text = RecodedText(logPath, result);
    log(text);
    ui.Inform(text);

    try {
        const int viewerResult = ui.OpenForViewing(logPath);
        if (viewerResult != 0) log(ViewerFailureLine(viewerResult));
    } catch (const std::exception&) {
        // A viewer that cannot be shown changes nothing about the log.
    }
    return BatchOutcome::Recoded;
}

}  // namespace

BatchOutcome RunBatchCommand(const Machine& machine, int methodIndex, BatchUi& ui, const BatchReport& log,
                             const std::optional<std::string>& chosenFile, const RecodeJobs& jobs) {
    // A machine without kinematics recodes as the spherical row (kept for
    // compatibility: see the README's list).
    const Machine& recoding = machine.Scheme() == SchemeNone ? BuiltInMachine(0) : machine;
    return RunBatchFor(recoding, methodIndex, ui, log, jobs, chosenFile);
}

}  // namespace kinecalc
