// The NC block reader over the lines of the input: the axes stay finite, a
// motion comes only from a block with an axis letter and a number outside
// its comments, the same block inside a comment is never a motion, and a
// note shows at most 20 printable characters and "…".
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "program/nc_block_reader.h"
#include "fuzz/fuzz_check.h"

using namespace kinecalc;
using namespace kinecalc::fuzz;

namespace {

// The block without its comments (parentheses and what follows ';') and
// without its quoted strings, whose ';' or '(' starts nothing.
std::string WithoutComments(std::string_view block) {
    std::string kept;
    bool inComment = false;
    bool inString = false;
    for (const char c : block) {
        if (inString) {
            inString = c != '"';
            if (!inString) kept.push_back(' ');
        } else if (inComment) {
            inComment = c != ')';
        } else if (c == '"') {
            inString = true;
        } else if (c == '(') {
            inComment = true;
        } else if (c == ';') {
            break;
        } else {
            kept.push_back(c);
        }
    }
    return kept;
}

// An axis letter followed, after blanks, by a digit, a sign or a point.
bool HasAxisWordShape(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = static_cast<char>(text[i] | 0x20);
        if (c != 'x' && c != 'y' && c != 'z' && c != 'a' && c != 'b' && c != 'c') continue;
        std::size_t j = i + 1;
        while (j < text.size() && (text[j] == ' ' || text[j] == '\t' || text[j] == '\r')) ++j;
        if (j < text.size() && (IsDigit(text[j]) || text[j] == '+' || text[j] == '-' || text[j] == '.')) return true;
    }
    return false;
}

void RequireShortSample(const ReadNote& note) {
    const std::string_view ellipsis = "\xE2\x80\xA6";
    std::string_view sample = note.sample;
    if (sample.ends_with(ellipsis)) sample.remove_suffix(ellipsis.size());
    Require(sample.size() <= 20, "a note shows " + Shown(note.sample));
    for (const char c : sample) Require(c >= 0x20 && c < 0x7f, "a note shows a byte that is no text: " + Shown(note.sample));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    NcBlockReader reader;
    NcBlockReader commented;
    std::size_t begin = 0;
    for (std::uint64_t line = 1; begin <= input.size(); ++line) {
        std::size_t end = input.find('\n', begin);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view block = input.substr(begin, end - begin);
        begin = end + 1;

        const NcBlock& read = reader.Read(line, block);
        for (int axis = 0; axis < NcAxisCount; ++axis)
            Require(std::isfinite(reader.State().axes[axis]),
                    "block " + std::to_string(line) + " " + Shown(block) + " leaves an axis not finite");
        if (read.motion)
            Require(HasAxisWordShape(WithoutComments(block)),
                    "block " + std::to_string(line) + " " + Shown(block) + " is a motion without an axis word");

        std::string hidden = WithoutComments(block);
        for (char& c : hidden)
            if (c == ')') c = ' ';
        Require(!commented.Read(line, "(" + hidden + ")").motion,
                "block " + Shown(block) + " in a comment is a motion");
        Require(!commented.Read(line, ";" + std::string(block)).motion,
                "block " + Shown(block) + " after ';' is a motion");
    }
    for (const ReadNote& note : reader.Notes().InLineOrder()) RequireShortSample(note);
    return 0;
}
