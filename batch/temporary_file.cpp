#include "batch/temporary_file.h"

#include <cerrno>
#include <random>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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

// A new file, never one already there, with the mode the target is to have:
// the mode of the file it replaces, kept exactly, or else the read and write
// bits of the mode source, which the system narrows by the umask on creation.
std::FILE* CreateNewFile(const std::filesystem::path& path, const std::filesystem::path& target,
                         const std::filesystem::path& modeSource) {
    struct stat existing {};
    struct stat source {};
    const bool replacing = stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    mode_t mode = 0666;
    if (!replacing && !modeSource.empty() && stat(modeSource.c_str(), &source) == 0) mode = source.st_mode & 0666;
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (descriptor < 0) return nullptr;
    if (replacing) fchmod(descriptor, existing.st_mode & 07777);
    std::FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        close(descriptor);
        unlink(path.c_str());
    }
    return file;
}

#endif

}  // namespace

TemporaryFile::~TemporaryFile() { Abandon(); }

bool TemporaryFile::Open(const std::filesystem::path& target, const std::filesystem::path& modeSource) {
    Abandon();
    target_ = target;
    // A short name of its own in the target's folder: the rename stays
    // within one file system, and a name at the system's length limit still
    // leaves room for it.
    std::random_device entropy;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, ".kinecalc-%08x.tmp", static_cast<unsigned>(entropy()));
        tempPath_ = target.parent_path() / name;
        file_ = CreateNewFile(tempPath_, target, modeSource);
        if (file_ != nullptr) {
            remembered_ = RememberTemporaryLog(tempPath_);
            return true;
        }
        if (errno != EEXIST) break;
    }
    tempPath_.clear();
    return false;
}

bool TemporaryFile::Commit(bool writeFailed) {
    if (file_ == nullptr) return false;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (writeFailed || !closed) {
        Abandon();
        return false;
    }
    std::error_code error;
    std::filesystem::rename(tempPath_, target_, error);
    if (error) {
        Abandon();
        return false;
    }
    tempPath_.clear();
    Forget();
    return true;
}

void TemporaryFile::Abandon() {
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
}

void TemporaryFile::Forget() {
    // Only once the temporary name is gone: a signal before that still
    // removes it, and one after finds nothing under it.
    if (remembered_) ForgetTemporaryLog();
    remembered_ = false;
}

}  // namespace kinecalc
