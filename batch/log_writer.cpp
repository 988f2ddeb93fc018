#include "batch/log_writer.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <system_error>

#include "batch/buffer_sizes.h"
#include "batch/path_text.h"

namespace kinecalc {

LogWriter::LogWriter() : buffer_(kWriteBufferSize) {}

LogWriter::~LogWriter() { Abandon(); }

bool LogWriter::Open(const std::filesystem::path& logPath) {
    logPath_ = logPath;
    // A short name of its own in the log's folder: the rename stays within
    // one file system, and a log name at the system's length limit still
    // leaves room for it.
    std::random_device entropy;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, ".kinecalc-%08x.tmp", static_cast<unsigned>(entropy()));
        tempPath_ = logPath.parent_path() / name;
        file_ = OpenFile(tempPath_, "wbx");  // a new file, never one already there
        if (file_ != nullptr) {
            std::setvbuf(file_, nullptr, _IONBF, 0);  // this class buffers
            return true;
        }
        if (errno != EEXIST) break;
    }
    tempPath_.clear();
    return false;
}

void LogWriter::Flush() {
    if (used_ == 0) return;
    if (!failed_ && std::fwrite(buffer_.data(), 1, used_, file_) != used_) failed_ = true;
    used_ = 0;
}

char* LogWriter::Reserve(std::size_t size) {
    if (buffer_.size() - used_ < size) {
        Flush();
        if (buffer_.size() < size) buffer_.resize(size);  // one line longer than the buffer
    }
    return buffer_.data() + used_;
}

void LogWriter::Append(std::string_view bytes) {
    if (buffer_.size() - used_ < bytes.size()) {
        Flush();
        if (bytes.size() > buffer_.size()) {
            if (!failed_ && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
            return;
        }
    }
    std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
}

bool LogWriter::Commit() {
    if (file_ == nullptr) return false;
    Flush();
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (failed_ || !closed) {
        Abandon();
        return false;
    }
    std::error_code error;
    std::filesystem::rename(tempPath_, logPath_, error);
    if (error) {
        Abandon();
        return false;
    }
    tempPath_.clear();
    return true;
}

void LogWriter::Abandon() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!tempPath_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(tempPath_, ignored);
        tempPath_.clear();
    }
    used_ = 0;
}

}  // namespace kinecalc
