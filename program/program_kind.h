// What a program file holds, told from its content rather than its name or
// the tab it was opened from: APT/CLSF statements, NC blocks, or neither.
#pragma once

#include <filesystem>
#include <string_view>

namespace kinecalc {

enum class ProgramContent { Unknown, Nc, Clsf };

// How many bytes of a file are looked at: enough for the headers and
// comments that open real programs, few enough to cost nothing.
inline constexpr std::size_t ProgramKindHeadBytes = 64 * 1024;

// From the first lines of a file: CLSF when more lines are APT/CLSF
// statements (GOTO/, TOOL PATH/, MSYS/, FEDRAT/, LOAD/TOOL, $$ comments...)
// than NC blocks with a G, M or axis word; NC when fewer; Unknown when there
// are none of either.
ProgramContent DetectProgramContent(std::string_view head);

// The same from the first ProgramKindHeadBytes of a file; Unknown when it
// cannot be read.
ProgramContent DetectProgramFileContent(const std::filesystem::path& path);

}  // namespace kinecalc
