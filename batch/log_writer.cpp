/*
 * Gathers log bytes in one vector and sends them to a TemporaryFile, which alone decides whether
 * they replace the log. Callers either Reserve room, write into it and Advance, or Append. Flush
 * empties the buffer, and after the first failed write it drops data while still emptying. Commit
 * passes that failure on to the file, and Abandon, also run by the destructor, discards
 * everything.
 */
#include "batch/log_writer.h"

#include <cstring>
#include <new>

#include "program/buffer_sizes.h"

namespace kinecalc {

LogWriter::LogWriter() : buffer_(kWriteBufferSize) {}

LogWriter::~LogWriter() { Abandon(); }

bool LogWriter::Open(const std::filesystem::path& logPath, const std::filesystem::path& sourcePath) {
    if (!file_.Open(logPath, sourcePath)) return false;
    // stdio's own buffering is turned off because the vector already gathers writes into large
    // blocks.
    std::setvbuf(file_.Get(), nullptr, _IONBF, 0);  // this class buffers
    return true;
}

void LogWriter::Flush() {
    if (used_ == 0) return;
    if (!failed_ && std::fwrite(buffer_.data(), 1, used_, file_.Get()) != used_) failed_ = true;
    used_ = 0;
}

char* LogWriter::Reserve(std::size_t size) {
    if (buffer_.size() - used_ < size) {
        Flush();
        // After Flush used_ is 0, so only a reservation bigger than the whole buffer grows it:
        // with a 1000-byte buffer, a 1500-byte reservation resizes it to 1500.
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
        // Bytes that would not fit even in an empty buffer go straight to the file after the
        // flush, so their order is kept and the buffer does not grow.
        if (bytes.size() > buffer_.size()) {
            if (!failed_ && std::fwrite(bytes.data(), 1, bytes.size(), file_.Get()) != bytes.size()) failed_ = true;
            return;
        }
    }
    std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
}

bool LogWriter::Commit() {
    if (file_.Get() == nullptr) return false;
    Flush();
    const bool committed = file_.Commit(failed_);
    used_ = 0;
    return committed;
}

void LogWriter::Abandon() {
    file_.Abandon();
    used_ = 0;
}

}  // namespace kinecalc
