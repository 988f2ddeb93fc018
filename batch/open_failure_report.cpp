#include "batch/open_failure_report.h"

#include <atomic>

namespace kinecalc {

namespace {
// Set at start and read by whichever thread opens or finishes a log.
std::atomic<OpenFailureReport> report{nullptr};
}  // namespace

void SetOpenFailureReport(OpenFailureReport newReport) { report.store(newReport); }

void ReportOpenFailure(const std::filesystem::path& path, FileAccess access) {
    if (const OpenFailureReport current = report.load()) current(path, access);
}

}  // namespace kinecalc
