// The frame both recoders share: open the source, open the temporary log,
// stream the lines, and settle the result code (a file that cannot be opened
// or finished is told through ReportOpenFailure).
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>

#include "program/line_reader.h"
#include "batch/log_writer.h"
#include "batch/recoders.h"

namespace kinecalc {

class RecodeRun {
public:
    // details, when given, learns the line on which the memory ran out.
    RecodeRun(const std::filesystem::path& sourcePath, const std::filesystem::path& logPath,
              const RecodeProgress& progress, RecodeDetails* details = nullptr);
    ~RecodeRun();
    RecodeRun(const RecodeRun&) = delete;
    RecodeRun& operator=(const RecodeRun&) = delete;

    // 0 when both files are open, else RecodeReadError or RecodeWriteError
    // (already reported on the standard error stream).
    int OpenResult() const { return openResult_; }

    LineReader& Reader() { return *reader_; }
    LogWriter& Writer() { return writer_; }

    // Ends the run after the last line: the line count when the log is in
    // place, else the negative code (reported on the standard error stream
    // or through the details, and nothing left on disk).
    LineCount Finish(LineCount lineCount);

    // What the parallel recoders learn outside the reader and the writer:
    // the caller asked to stop, or memory ran out in the line given.
    void Cancel() { cancelled_ = true; }
    void FailOutOfMemory(LineCount line) { outOfMemoryLine_ = line; }

private:
    void ReportReadFailure() const;
    void ReportWriteFailure() const;

    std::filesystem::path sourcePath_;
    std::filesystem::path logPath_;
    std::FILE* source_ = nullptr;
    LogWriter writer_;
    std::optional<LineReader> reader_;
    RecodeDetails* details_;
    int openResult_ = 0;
    bool finished_ = false;
    bool cancelled_ = false;
    LineCount outOfMemoryLine_ = 0;
};

}  // namespace kinecalc
