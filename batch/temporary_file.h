// A file written under a temporary name beside its target and renamed over
// the target only when complete: a failed, cancelled or interrupted write
// never leaves a partial file nor harms the one already there. The
// interrupt handlers know the temporary name while it exists.
#pragma once

#include <cstdio>
#include <filesystem>

namespace kinecalc {

class TemporaryFile {
public:
    TemporaryFile() = default;
    ~TemporaryFile();  // abandons an uncommitted file
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Creates the temporary file for target, open for binary writing; false when it cannot be created. A
    // file that replaces another keeps its mode; a new one takes the read
    // and write bits of modeSource (narrowed by the umask), or of a new file
    // when modeSource is empty.
    bool Open(const std::filesystem::path& target, const std::filesystem::path& modeSource = {});

    std::FILE* Get() const { return file_; }

    // Closes and renames over the target; false on any failure (writeFailed
    // included), after which nothing of this file is left on disk.
    bool Commit(bool writeFailed = false);

    // Closes and removes the temporary file.
    void Abandon();

private:
    void Forget();

    std::filesystem::path target_;
    std::filesystem::path tempPath_;
    std::FILE* file_ = nullptr;
    bool remembered_ = false;
};

}  // namespace kinecalc
