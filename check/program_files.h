// The program check over a file: an NC program (angles given) or a CLSF
// file (tool vectors given), streamed line by line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "program/read_status.h"
#include "check/motion_check.h"

namespace kinecalc::check {

// Where every SourceIndexStep-th line begins, so that a line of a large
// file can be shown again without reading the file from its start.
inline constexpr std::uint64_t SourceIndexStep = 4096;

struct SourceIndex {
    std::vector<std::uint64_t> offsets;  // offsets[n]: where line 1 + n * SourceIndexStep begins
};

// Motions of an NC program: the blocks with an axis word (X, Y, Z, A, B, C
// with a number), posed with the modal angles as the recoder follows them.
// Returns 0, RecodeReadError or RecodeCancelled; result and index are filled
// on 0.
int CheckNcFile(const Machine& machine, const std::filesystem::path& path, const CheckOptions& options,
                CheckResult& result, const RecodeProgress& progress = {}, const MotionSink& sink = {},
                SourceIndex* index = nullptr);

// Motions of a CLSF file: the motion statements with six numbers (GOTO,
// FROM, GOHOME) as the recoder decodes them.
int CheckClsfFile(const Machine& machine, const std::filesystem::path& path, const CheckOptions& options,
                  CheckResult& result, const RecodeProgress& progress = {}, const MotionSink& sink = {},
                  SourceIndex* index = nullptr);

// Lines first..first+count-1 (1-based) of the file, fewer at its end; empty
// when it cannot be read.
std::vector<std::string> ReadSourceLines(const std::filesystem::path& path, const SourceIndex& index,
                                         std::uint64_t first, std::uint64_t count);

}  // namespace kinecalc::check
