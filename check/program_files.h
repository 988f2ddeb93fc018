// The program check over a file: an NC program (angles given) or a CLSF
// file (tool vectors given), streamed line by line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "program/read_notes.h"
#include "program/read_status.h"
#include "check/motion_check.h"

namespace kinecalc::check {

// Where every SourceIndexStep-th line begins, so that a line of a large
// file can be shown again without reading the file from its start.
inline constexpr std::uint64_t SourceIndexStep = 4096;

struct SourceIndex {
    std::vector<std::uint64_t> offsets;  // offsets[n]: where line 1 + n * SourceIndexStep begins
};

// Motions of an NC program: the blocks that move an axis, read with the
// modal state a controller keeps (program/nc_block_reader.h), posed with
// their A, B and C. Returns 0, RecodeReadError, RecodeCancelled or
// RecodeOutOfMemory (details, when given, then names the line); result and
// index are filled on 0. Constructs the
// reader could not follow and numbers it could not take are findings
// (unsupported, number), and a file with no motion gets an "empty" one.
int CheckNcFile(const Machine& machine, const std::filesystem::path& path, const CheckOptions& options,
                CheckResult& result, const RecodeProgress& progress = {}, const MotionSink& sink = {},
                SourceIndex* index = nullptr, RecodeDetails* details = nullptr);

// Motions of a CLSF file: GOTO (a three-number one keeping the last tool
// axis), FROM and GOHOME, with their tool vectors as written or, with
// options.frame Absolute, carried through the file's MSYS
// (program/clsf_reader.h). Returns and findings as for an NC program, and a
// frame note for an MSYS that turns the frame.
int CheckClsfFile(const Machine& machine, const std::filesystem::path& path, const CheckOptions& options,
                  CheckResult& result, const RecodeProgress& progress = {}, const MotionSink& sink = {},
                  SourceIndex* index = nullptr, RecodeDetails* details = nullptr);

// A file of either kind, told from its content; one that shows neither is
// read as `fallback` (which then finds no motion in it).
int CheckProgramFile(const Machine& machine, const std::filesystem::path& path, const CheckOptions& options,
                     CheckResult& result, ProgramKind fallback = ProgramKind::Nc, const RecodeProgress& progress = {},
                     const MotionSink& sink = {}, SourceIndex* index = nullptr, RecodeDetails* details = nullptr);

// What a reader could not take, as the check reports it (number, frame or
// unsupported, with its severity and detail); lines and motions left for
// the caller to place.
Finding ReadingFinding(const ReadNote& note, const CheckOptions& options);

// Lines first..first+count-1 (1-based) of the file, fewer at its end; empty
// when it cannot be read.
std::vector<std::string> ReadSourceLines(const std::filesystem::path& path, const SourceIndex& index,
                                         std::uint64_t first, std::uint64_t count);

}  // namespace kinecalc::check
