#include "check/program_files.h"

#include <cstdio>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>
#include <system_error>

#include "program/address_value.h"
#include "program/clsf_statement.h"
#include "program/decimal_scan.h"
#include "program/line_reader.h"
#include "program/nc_modal_state.h"
#include "program/path_text.h"

namespace kinecalc::check {

namespace {

std::uint64_t SizeOf(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<std::uint64_t>(size);
}

// The source file open for the reader; closed when the check ends.
class SourceFile {
public:
    explicit SourceFile(const std::filesystem::path& path) : file_(OpenFile(path, "rb")) {
        if (file_ != nullptr) std::setvbuf(file_, nullptr, _IONBF, 0);  // the reader buffers
    }
    ~SourceFile() {
        if (file_ != nullptr) std::fclose(file_);
    }
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;
    std::FILE* Get() const { return file_; }

private:
    std::FILE* file_;
};

bool ScanValue(std::string_view value, double& number) {
    return !value.empty() && ScanDecimals(value.data(), value.data() + value.size(), &number, 1) == 1;
}

// An address letter followed by a number, anywhere in the block.
bool HasAxisWord(std::string_view line) {
    const char* end = line.data() + line.size();
    for (const char* p = line.data(); p < end; ++p) {
        const char c = *p;
        if (c != 'X' && c != 'Y' && c != 'Z' && c != 'A' && c != 'B' && c != 'C') continue;
        double number = 0;
        if (ScanValue(AddressValueSpanAt(p, end), number)) return true;
    }
    return false;
}

// The six numbers of a motion statement as the CLSF recoder decodes them; a
// statement with a number beyond the double range is no motion there either.
bool MotionVector(std::string_view line, Vector& vector) {
    const std::optional<ClsfMotion> motion = DecodeClsfMotion(line);
    if (!motion) return false;
    for (const double x : motion->point) {
        if (!std::isfinite(x)) return false;
    }
    for (const double x : motion->vector) {
        if (!std::isfinite(x)) return false;
    }
    vector = motion->vector;
    return true;
}

// Streams the file's lines to perLine(lineNumber, text); 0 or a negative code.
template <typename PerLine>
int ForEachLine(const std::filesystem::path& path, const RecodeProgress& progress, SourceIndex* index,
                PerLine perLine) {
    SourceFile source(path);
    if (source.Get() == nullptr) return RecodeReadError;
    LineReader reader(source.Get(), SizeOf(path), progress);
    if (index != nullptr) index->offsets.assign(1, 0);
    std::string_view line;
    bool hasLineEnd = false;
    std::uint64_t number = 0;
    while (reader.Next(line, hasLineEnd)) {
        perLine(++number, line);
        if (index != nullptr && number % SourceIndexStep == 0) index->offsets.push_back(reader.Consumed());
    }
    if (reader.Cancelled()) return RecodeCancelled;
    if (reader.ReadFailed()) return RecodeReadError;
    return 0;
}

}  // namespace

int CheckNcFile(const Machine& machine, const std::filesystem::path& path, const CheckOptions& options,
                CheckResult& result, const RecodeProgress& progress, const MotionSink& sink, SourceIndex* index) {
    const CheckModel model(machine);
    PoseCheck check(model, options, sink);
    NcModalState state;
    const int status = ForEachLine(path, progress, index, [&](std::uint64_t number, std::string_view line) {
        const Pose& pose = state.Apply(line);
        if (HasAxisWord(line)) check.Add(number, pose);
    });
    if (status != 0) return status;
    result = check.Finish();
    return 0;
}

int CheckClsfFile(const Machine& machine, const std::filesystem::path& path, const CheckOptions& options,
                  CheckResult& result, const RecodeProgress& progress, const MotionSink& sink, SourceIndex* index) {
    const CheckModel model(machine);
    VectorCheck check(model, options, sink);
    const int status = ForEachLine(path, progress, index, [&](std::uint64_t number, std::string_view line) {
        Vector vector;
        if (MotionVector(line, vector)) check.Add(number, vector);
    });
    if (status != 0) return status;
    result = check.Finish();
    return 0;
}

std::vector<std::string> ReadSourceLines(const std::filesystem::path& path, const SourceIndex& index,
                                         std::uint64_t first, std::uint64_t count) {
    std::vector<std::string> lines;
    if (first == 0 || count == 0) return lines;
    SourceFile source(path);
    if (source.Get() == nullptr) return lines;
    std::uint64_t block = (first - 1) / SourceIndexStep;
    if (block >= index.offsets.size()) block = index.offsets.empty() ? 0 : index.offsets.size() - 1;
    const std::uint64_t start = index.offsets.empty() ? 0 : index.offsets[block];
#ifdef _WIN32
    if (_fseeki64(source.Get(), static_cast<long long>(start), SEEK_SET) != 0) return lines;
#else
    if (fseeko(source.Get(), static_cast<off_t>(start), SEEK_SET) != 0) return lines;
#endif
    const RecodeProgress none;
    LineReader reader(source.Get(), 0, none);
    std::string_view line;
    bool hasLineEnd = false;
    for (std::uint64_t number = 1 + (index.offsets.empty() ? 0 : block * SourceIndexStep);
         lines.size() < count && reader.Next(line, hasLineEnd); ++number) {
        if (number >= first) lines.emplace_back(line);
    }
    return lines;
}

}  // namespace kinecalc::check
