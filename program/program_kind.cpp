/*
 * Classifies a program from its first bytes by splitting them at '\n' and letting each line vote.
 * A line that is an APT/CLSF statement counts for CLSF. Every other line goes, in order, to one
 * NcBlockReader, and counts for NC when the returned block has motion or a G or M word.
 * DetectProgramFileContent reads at most ProgramKindHeadBytes and passes them on, so a last line
 * cut short still votes.
 */
#include "program/program_kind.h"

#include <cstdio>
#include <vector>

#include "program/nc_block_reader.h"
#include "program/path_text.h"

namespace kinecalc {

namespace {

// '\r' counts as blank, so a CRLF line end, which is split only at '\n', leaves no stray byte to
// spoil a word match.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The major words of APT and CLSF statements that open real files or fill
// them; a line is one when its text before '/' (or the whole line) is one.
bool IsClsfStatement(std::string_view line) {
    line = Trimmed(line);
    if (line.substr(0, 2) == "$$") return true;
    const std::size_t slash = line.find('/');
    // With no slash, find gives npos and substr takes the whole line, so the whole trimmed line is
    // compared.
    const std::string_view major = Trimmed(line.substr(0, slash));
    static constexpr std::string_view kWords[] = {
        "GOTO",   "FROM",   "GOHOME", "TOOL PATH", "MSYS",   "FEDRAT", "LOAD",        "LOADTL", "TLDATA",
        "RAPID",  "MULTAX", "PARTNO", "CUTTER",    "PAINT",  "SPINDL", "COOLNT",      "UNITS",  "PPRINT",
        "REMARK", "FINI",   "CIRCLE", "CYCLE",     "MACHIN", "PPWORD", "TOOLNO",      "CUTCOM", "SELECT",
        "INDIRV", "TPRINT", "NURBS",  "CNTRL",     "KNOT",   "END",    "END-OF-PATH"};
    // The match is exact and case-sensitive. "TOOL PATH /x" matches after trimming around the
    // word, while "goto/1" or "GOTOX/1" does not.
    for (const std::string_view word : kWords)
        if (major == word) return slash != std::string_view::npos || major.size() == line.size();
    return false;
}

}  // namespace

ProgramContent DetectProgramContent(std::string_view head) {
    NcBlockReader nc;
    std::size_t clsfLines = 0;
    std::size_t ncLines = 0;
    std::uint64_t number = 0;
    for (std::size_t begin = 0; begin < head.size();) {
        std::size_t end = head.find('\n', begin);
        if (end == std::string_view::npos) end = head.size();
        const std::string_view line = head.substr(begin, end - begin);
        // For a last line without '\n', begin passes head.size() and ends the loop. A trailing
        // '\n' adds no empty line, since begin then equals the size.
        begin = end + 1;
        if (IsClsfStatement(line)) {
            ++clsfLines;
            continue;
        }
        // Only non-CLSF lines advance number, so the reader sees its lines numbered 1, 2, 3... in
        // the order it reads them.
        const NcBlock& block = nc.Read(++number, line);
        if (block.motion || (block.words & (NcWordG | NcWordM)) != 0) ++ncLines;
    }
    if (clsfLines == 0 && ncLines == 0) return ProgramContent::Unknown;
    // Example: three GOTO lines and two G1 blocks give Clsf, while two and two give Nc, because a
    // tie goes to NC. An empty head runs no loop and gives Unknown.
    return clsfLines > ncLines ? ProgramContent::Clsf : ProgramContent::Nc;
}

ProgramContent DetectProgramFileContent(const std::filesystem::path& path) {
    std::FILE* file = OpenFile(path, "rb");
    if (file == nullptr) return ProgramContent::Unknown;
    std::vector<char> head(ProgramKindHeadBytes);
    // A read error only shortens count. Zero bytes give Unknown through the empty head.
    const std::size_t count = std::fread(head.data(), 1, head.size(), file);
    std::fclose(file);
    return DetectProgramContent(std::string_view(head.data(), count));
}

}  // namespace kinecalc
