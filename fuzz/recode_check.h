// Shared by the two recoder targets: the fuzz input as a source file, the
// source's lines as the line reader splits them, and a cursor that walks the
// log checking what it expects to find.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "fuzz/fuzz_check.h"

namespace kinecalc::fuzz {

// One folder per fuzzing process, removed when it ends.
class WorkFolder {
public:
    WorkFolder()
        : path_(std::filesystem::temp_directory_path() / ("kinecalc-fuzz-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~WorkFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Require(out.good(), "cannot write the source file");
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    Require(in.good(), "no log was written");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct SourceLine {
    std::string_view text;
    bool hasLineEnd;
};

// LF ends a line and a CR right before it belongs to the line end; every
// other byte, a lone CR included, is part of the line. A last line without
// LF counts; nothing after a final LF does.
inline std::vector<SourceLine> SplitLines(std::string_view source) {
    std::vector<SourceLine> lines;
    std::size_t begin = 0;
    while (begin < source.size()) {
        const std::size_t end = source.find('\n', begin);
        if (end == std::string_view::npos) {
            lines.push_back({source.substr(begin), false});
            break;
        }
        std::string_view text = source.substr(begin, end - begin);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        lines.push_back({text, true});
        begin = end + 1;
    }
    return lines;
}

inline std::string BlankReturns(std::string_view text) {
    std::string blanked(text);
    for (char& c : blanked)
        if (c == '\r') c = ' ';
    return blanked;
}

// Walks a log from its start; every Expect names what it looked for.
class LogCursor {
public:
    explicit LogCursor(std::string_view log) : log_(log) {}

    bool AtEnd() const { return at_ == log_.size(); }
    char Peek() const { return at_ < log_.size() ? log_[at_] : '\0'; }
    bool LookingAt(std::string_view text) const { return log_.compare(at_, text.size(), text) == 0; }

    void Expect(std::string_view text, std::string_view what) {
        Require(LookingAt(text), "log byte " + std::to_string(at_) + ": expected " + std::string(what) + " " +
                                     Shown(text) + ", found " + Shown(log_.substr(at_, text.size() + 20)));
        at_ += text.size();
    }

    // A "%.8f" number, returned as its value.
    double ExpectNumber(std::string_view what) {
        std::size_t end = at_;
        if (end < log_.size() && log_[end] == '-') ++end;
        while (end < log_.size() && (IsDigit(log_[end]) || log_[end] == '.')) ++end;
        const std::string text(log_.substr(at_, end - at_));
        RequireFinite(log_.substr(at_, end - at_ + 3), what);
        Require(IsFixedText(text, 8), "log byte " + std::to_string(at_) + ": " + std::string(what) +
                                          " is no %.8f number: " + Shown(log_.substr(at_, 30)));
        at_ = end;
        return std::strtod(text.c_str(), nullptr);
    }

    // Up to and past the next CR LF.
    std::string_view TakeLine(std::string_view what) {
        const std::size_t end = log_.find("\r\n", at_);
        Require(end != std::string_view::npos, "log ends inside " + std::string(what));
        const std::string_view line = log_.substr(at_, end - at_);
        at_ = end + 2;
        return line;
    }

private:
    std::string_view log_;
    std::size_t at_ = 0;
};

}  // namespace kinecalc::fuzz
