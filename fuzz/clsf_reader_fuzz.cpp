// The CLSF reader over the lines of the input: read as written, every motion
// holds finite numbers (a number beyond the range makes no motion), and the
// same lines as "$$" comments make none; the absolute frame reads the same
// motions.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "program/clsf_reader.h"
#include "fuzz/fuzz_check.h"

using namespace kinecalc;
using namespace kinecalc::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ClsfReader written;
    ClsfReader absolute(ClsfFrame::Absolute);
    ClsfReader comments;
    std::size_t begin = 0;
    std::uint64_t motions = 0;
    std::uint64_t absoluteMotions = 0;
    auto check = [&](const ClsfMove& motion) {
        ++motions;
        for (int k = 0; k < 3; ++k)
            Require(std::isfinite(motion.point[k]) && std::isfinite(motion.vector[k]),
                    "line " + std::to_string(motion.line) + " gives a motion that is not finite");
    };
    for (std::uint64_t line = 1; begin <= input.size(); ++line) {
        std::size_t end = input.find('\n', begin);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view text = input.substr(begin, end - begin);
        begin = end + 1;
        if (written.Read(line, text)) {
            Require(written.Motion().line <= line, "a motion placed after its line");
            check(written.Motion());
        }
        if (absolute.Read(line, text)) ++absoluteMotions;
        // A comment that does not end in '$' continues nothing.
        Require(!comments.Read(line, "$$" + std::string(text) + "$$"), "line " + Shown(text) + " as a comment moves");
    }
    if (written.Finish()) check(written.Motion());
    if (absolute.Finish()) ++absoluteMotions;
    Require(motions == absoluteMotions, "the absolute frame reads another count of motions");
    return 0;
}
