// What the batch command tells a person, as a code with its arguments: the
// window and the command line make the words in their language.
#pragma once

#include <cstdint>
#include <string>

namespace kinecalc {

enum class BatchMessageCode {
    IntroLine,        // number: which of the four lines explaining the command
    NoFileChosen,     // an empty name was chosen
    SourceMissing,    // path: the source that is not there
    LogExists,        // path: the log that would be overwritten (a question)
    Aborted,          // the run was stopped: overwrite declined or cancelled
    FileError,        // number: the recoder's error code
    OutOfMemory,      // number: the line (from 1) that did not fit
    Recoded,          // path: the log; number: the lines read
    ViewerFailed,     // number: the viewer's error code or exit status
};

inline constexpr int kBatchIntroLineCount = 4;

struct BatchMessage {
    BatchMessageCode code;
    std::string path = {};
    std::int64_t number = 0;

    bool operator==(const BatchMessage&) const = default;
};

// The kind of file the command asks for: an NC program or a CLSF.
enum class BatchFileKind { Nc, Clsf };

}  // namespace kinecalc
