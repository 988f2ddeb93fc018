#include "batch/recode_run.h"

#include <string>
#include <system_error>

#include "batch/path_text.h"

namespace kinecalc {

namespace {

std::uint64_t SizeOf(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<std::uint64_t>(size);
}

void ReportOpenFailure(const std::filesystem::path& path, const char* mode) {
    const std::string text = "Невозможно открыть файл:\n " + PathToUtf8(path) + " \n на '" + mode + "' \n";
    std::fputs(text.c_str(), stderr);
}

}  // namespace

RecodeRun::RecodeRun(const std::filesystem::path& sourcePath, const std::filesystem::path& logPath,
                     const RecodeProgress& progress)
    : sourcePath_(sourcePath), logPath_(logPath) {
    source_ = OpenFile(sourcePath, "rb");
    if (source_ == nullptr) {
        ReportReadFailure();
        openResult_ = RecodeReadError;
        return;
    }
    std::setvbuf(source_, nullptr, _IONBF, 0);  // the reader buffers
    if (!writer_.Open(logPath)) {
        std::fclose(source_);
        source_ = nullptr;
        ReportWriteFailure();
        openResult_ = RecodeWriteError;
        return;
    }
    reader_.emplace(source_, SizeOf(sourcePath), progress);
}

RecodeRun::~RecodeRun() {
    reader_.reset();
    if (source_ != nullptr) std::fclose(source_);
}

void RecodeRun::ReportReadFailure() const { ReportOpenFailure(sourcePath_, "чтение"); }
void RecodeRun::ReportWriteFailure() const { ReportOpenFailure(logPath_, "запись"); }

LineCount RecodeRun::Finish(LineCount lineCount) {
    std::fclose(source_);
    source_ = nullptr;
    if (reader_->Cancelled()) {
        writer_.Abandon();
        return RecodeCancelled;
    }
    if (reader_->ReadFailed()) {
        writer_.Abandon();
        ReportReadFailure();
        return RecodeReadError;
    }
    if (!writer_.Commit()) {
        ReportWriteFailure();
        return RecodeWriteError;
    }
    return lineCount;
}

}  // namespace kinecalc
