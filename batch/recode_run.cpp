/*
 * Opens the source and the temporary log for one recoding and turns how the run ended into a
 * result code. The constructor opens the source, then the writer, and builds the LineReader only
 * when both are open; a failure is reported once and left in openResult_. Finish closes the source
 * and either abandons the log with a negative code or commits it. If Finish never runs, the
 * destructor still records the line in hand.
 */
#include "batch/recode_run.h"

#include <algorithm>
#include <string>
#include <system_error>
#ifdef KINECALC_HAVE_TBB
#include <thread>
#endif

#include "batch/open_failure_report.h"
#include "program/path_text.h"

namespace kinecalc {

namespace {

// A size that cannot be read becomes 0 rather than an error; it goes to the reader together with
// the progress callback.
std::uint64_t SizeOf(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<std::uint64_t>(size);
}

}  // namespace

RecodeRun::RecodeRun(const std::filesystem::path& sourcePath, const std::filesystem::path& logPath,
                     const RecodeProgress& progress, RecodeDetails* details)
    : sourcePath_(sourcePath), logPath_(logPath), details_(details) {
    source_ = OpenFile(sourcePath, "rb");
    if (source_ == nullptr) {
        ReportReadFailure();
        openResult_ = RecodeReadError;
        return;
    }
    std::setvbuf(source_, nullptr, _IONBF, 0);  // the reader buffers
    if (!writer_.Open(logPath, sourcePath)) {
        std::fclose(source_);
        source_ = nullptr;
        ReportWriteFailure();
        openResult_ = RecodeWriteError;
        return;
    }
    reader_.emplace(source_, SizeOf(sourcePath), progress);
}

RecodeRun::~RecodeRun() {
    // Memory that ran out anywhere else throws past the recoder; the line in
    // hand is told all the same.
    if (!finished_ && reader_ && details_ != nullptr) {
        details_->failedLine = std::max<std::int64_t>(reader_->LinesRead(), 1);
    }
    reader_.reset();
    if (source_ != nullptr) std::fclose(source_);
}

void RecodeRun::ReportReadFailure() const { ReportOpenFailure(sourcePath_, FileAccess::Read); }
void RecodeRun::ReportWriteFailure() const { ReportOpenFailure(logPath_, FileAccess::Write); }

LineCount RecodeRun::Finish(LineCount lineCount) {
    finished_ = true;
    std::fclose(source_);
    source_ = nullptr;
    // Cancellation is checked first, so a run the caller stopped reports cancelled even if memory
    // also ran out.
    if (cancelled_ || reader_->Cancelled()) {
        writer_.Abandon();
        return RecodeCancelled;
    }
    if (outOfMemoryLine_ > 0) {
        writer_.Abandon();
        if (details_ != nullptr) details_->failedLine = outOfMemoryLine_;
        return RecodeOutOfMemory;
    }
    if (reader_->OutOfMemory() || writer_.OutOfMemory()) {
        writer_.Abandon();
        // The reader fails on the line it could not take in, the writer on
        // the one in hand.
        if (details_ != nullptr) details_->failedLine = reader_->LinesRead() + (reader_->OutOfMemory() ? 1 : 0);
        return RecodeOutOfMemory;
    }
    if (reader_->ReadFailed()) {
        writer_.Abandon();
        ReportReadFailure();
        return RecodeReadError;
    }
    // The log is committed only when no earlier check has ended the run, so a log is never renamed
    // into place after a failure.
    if (!writer_.Commit()) {
        ReportWriteFailure();
        return RecodeWriteError;
    }
    return lineCount;
}

}  // namespace kinecalc
