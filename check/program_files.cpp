#include "check/program_files.h"

#include <cstdio>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>
#include <system_error>

#include "batch/address_value.h"
#include "batch/decimal_scan.h"
#include "batch/line_reader.h"
#include "batch/path_text.h"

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

// The modal angles and positioning mode as the NC recoder follows them.
class NcAngles {
public:
    const Pose& Apply(std::string_view line) {
        const char* end = line.data() + line.size();
        for (const char* p = line.data(); (p = static_cast<const char*>(std::memchr(p, 'G', end - p))) != nullptr;
             ++p) {
            double number = 0;
            if (!ScanValue(AddressValueSpanAt(p, end), number)) {
                if (p == std::memchr(line.data(), 'G', line.size())) break;  // the first G decides
                continue;
            }
            if (number == 90.0) incremental_ = false;
            if (number == 91.0) incremental_ = true;
        }
        Pose current = incremental_ ? Pose{0, 0, 0} : pose_;
        for (int axis = 0; axis < AxisSlots; ++axis) {
            double number = 0;
            if (ScanValue(AddressValueSpan(line, static_cast<char>('A' + axis)), number) && std::isfinite(number))
                current[axis] = number;
        }
        if (incremental_) {
            for (int axis = 0; axis < AxisSlots; ++axis) {
                const double sum = current[axis] + pose_[axis];
                current[axis] = std::isfinite(sum) ? sum : pose_[axis];
            }
        }
        pose_ = current;
        return pose_;
    }

private:
    bool incremental_ = false;
    Pose pose_ = {0, 0, 0};
};

// The six numbers after the first GOTO/, else FROM/, else GOHOME/.
bool MotionNumbers(std::string_view line, double* numbers) {
    for (const std::string_view word : {std::string_view("GOTO/"), std::string_view("FROM/"),
                                        std::string_view("GOHOME/")}) {
        const std::size_t at = line.find(word);
        if (at == std::string_view::npos) continue;
        const std::string_view arguments = line.substr(at + word.size());
        if (ScanDecimals(arguments.data(), arguments.data() + arguments.size(), numbers, 6, true) != 6) return false;
        for (int n = 0; n < 6; ++n) {
            if (!std::isfinite(numbers[n])) return false;
        }
        return true;
    }
    return false;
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

int CheckNcFile(const CheckKinematics& machine, const std::filesystem::path& path, const CheckOptions& options,
                CheckResult& result, const RecodeProgress& progress, const MotionSink& sink, SourceIndex* index) {
    const CheckModel model(machine);
    PoseCheck check(model, options, sink);
    NcAngles angles;
    const int status = ForEachLine(path, progress, index, [&](std::uint64_t number, std::string_view line) {
        const Pose& pose = angles.Apply(line);
        if (HasAxisWord(line)) check.Add(number, pose);
    });
    if (status != 0) return status;
    result = check.Finish();
    return 0;
}

int CheckClsfFile(const CheckKinematics& machine, const std::filesystem::path& path, const CheckOptions& options,
                  CheckResult& result, const RecodeProgress& progress, const MotionSink& sink, SourceIndex* index) {
    const CheckModel model(machine);
    VectorCheck check(model, options, sink);
    const int status = ForEachLine(path, progress, index, [&](std::uint64_t number, std::string_view line) {
        double numbers[6];
        if (MotionNumbers(line, numbers)) check.Add(number, {numbers[3], numbers[4], numbers[5]});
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
