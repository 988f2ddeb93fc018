// Writes a log through one large buffer into a temporary file beside the log
// path, and moves it over the log path only when everything is on disk, so a
// failed or cancelled run never leaves a partial log nor harms an older one.
// Line ends go to disk as CR LF on every system. A log that is replaced keeps
// its file mode; a new log takes the read and write bits of its source, which
// the umask narrows as for any new file.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "batch/temporary_file.h"

namespace kinecalc {

class LogWriter {
public:
    LogWriter();
    ~LogWriter();  // abandons an uncommitted log
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    // Creates the temporary file; false when it cannot be created.
    bool Open(const std::filesystem::path& logPath, const std::filesystem::path& sourcePath);

    // Room for at least `size` more bytes; write them, then call Advance.
    // Null, with the writer failed and out of memory, when the room is more
    // than the buffer and the memory for it cannot be had.
    char* Reserve(std::size_t size);
    // Ends the reserved stretch at newEnd. A writer that went past its
    // reservation has already overwritten memory: the program stops at once
    // rather than write a damaged log.
    void Advance(char* newEnd) {
        const char* start = buffer_.data() + used_;
        if (newEnd < start || newEnd > reservedEnd_) std::abort();
        used_ = static_cast<std::size_t>(newEnd - buffer_.data());
        reservedEnd_ = nullptr;
    }

    void Append(std::string_view bytes);
    void AppendLineEnd() { Append("\r\n"); }

    // True once any write has failed; later writes are dropped.
    bool Failed() const { return failed_; }
    // True when the failure was a line too long for the memory left.
    bool OutOfMemory() const { return outOfMemory_; }

    // Writes what is left, closes and renames over the log path; false on any
    // failure, after which nothing of this run is left on disk.
    bool Commit();

    // Closes and removes the temporary file.
    void Abandon();

private:
    void Flush();

    TemporaryFile file_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    const char* reservedEnd_ = nullptr;  // end of the last reservation, until its Advance
    bool failed_ = false;
    bool outOfMemory_ = false;
};

}  // namespace kinecalc
