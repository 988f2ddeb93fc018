// The batch command's messages in words: the message window's lines, the
// dialogs' texts and what `recode` prints. A recoded log never holds these.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "batch/batch_message.h"
#include "batch/open_failure_report.h"
#include "messages/language.h"

namespace kinecalc {

std::string BatchText(Language language, const BatchMessage& message);

// A run that ran out of memory at a line (counted from 1); the program check
// and the comparison end the same way.
std::string OutOfMemoryText(Language language, std::int64_t failedLine);

// The standard-error text of a file the recoder could not open or finish.
std::string OpenFailureText(Language language, const std::filesystem::path& path, FileAccess access);

// The file dialog for a kind of file: its title, the extension appended to a
// name typed without one, and the filter as description|pattern pairs
// separated by '|'.
struct FileDialogSettings {
    std::string title;
    std::string defaultExtension;
    std::string filter;
};

FileDialogSettings FileDialogSettingsFor(Language language, BatchFileKind kind);

}  // namespace kinecalc
