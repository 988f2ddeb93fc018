#include "batch/log_writer.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <random>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "program/buffer_sizes.h"
#include "batch/interrupt_cleanup.h"
#include "program/path_text.h"

namespace kinecalc {

namespace {

#ifdef _WIN32

// A new file, never one already there; Windows has no mode bits to carry over.
std::FILE* CreateNewFile(const std::filesystem::path& path, const std::filesystem::path&,
                         const std::filesystem::path&) {
    return OpenFile(path, "wbx");
}

#else

// A new file, never one already there, with the mode the log is to have: the
// mode of the log it replaces, kept exactly, or else the read and write bits
// of the source, which the system narrows by the umask on creation.
std::FILE* CreateNewFile(const std::filesystem::path& path, const std::filesystem::path& logPath,
                         const std::filesystem::path& sourcePath) {
    struct stat log {};
    struct stat source {};
    const bool replacing = stat(logPath.c_str(), &log) == 0 && S_ISREG(log.st_mode);
    mode_t mode = 0666;
    if (!replacing && stat(sourcePath.c_str(), &source) == 0) mode = source.st_mode & 0666;
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (descriptor < 0) return nullptr;
    if (replacing) fchmod(descriptor, log.st_mode & 07777);
    std::FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        close(descriptor);
        unlink(path.c_str());
    }
    return file;
}

#endif

}  // namespace

LogWriter::LogWriter() : buffer_(kWriteBufferSize) {}

LogWriter::~LogWriter() { Abandon(); }

bool LogWriter::Open(const std::filesystem::path& logPath, const std::filesystem::path& sourcePath) {
    logPath_ = logPath;
    // A short name of its own in the log's folder: the rename stays within
    // one file system, and a log name at the system's length limit still
    // leaves room for it.
    std::random_device entropy;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, ".kinecalc-%08x.tmp", static_cast<unsigned>(entropy()));
        tempPath_ = logPath.parent_path() / name;
        file_ = CreateNewFile(tempPath_, logPath, sourcePath);
        if (file_ != nullptr) {
            std::setvbuf(file_, nullptr, _IONBF, 0);  // this class buffers
            remembered_ = RememberTemporaryLog(tempPath_);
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
        if (buffer_.size() < size) {
            // One line longer than the buffer, which may be more than the
            // memory left: the run then ends with its own code.
            try {
                buffer_.resize(size);
            } catch (const std::bad_alloc&) {
                failed_ = true;
                outOfMemory_ = true;
                return nullptr;
            }
        }
    }
    reservedEnd_ = buffer_.data() + used_ + size;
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
    Forget();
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
    Forget();
    used_ = 0;
}

void LogWriter::Forget() {
    // Only once the temporary name is gone: a signal before that still
    // removes it, and one after finds nothing under it.
    if (remembered_) ForgetTemporaryLog();
    remembered_ = false;
}

}  // namespace kinecalc
