// A file the recoder could not open or finish is told on the standard error
// stream, in the words of the front that runs it: the window and the command
// line install their report once at start, before any recoding.
#pragma once

#include <filesystem>

namespace kinecalc {

enum class FileAccess { Read, Write };

using OpenFailureReport = void (*)(const std::filesystem::path& path, FileAccess access);

// The report used from now on; null reports nothing (the tools that are not
// a front: the benchmark, the fuzz targets).
void SetOpenFailureReport(OpenFailureReport report);

void ReportOpenFailure(const std::filesystem::path& path, FileAccess access);

}  // namespace kinecalc
