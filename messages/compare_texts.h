// The comparison's texts in Russian or English: a finding's title and
// detail made from its codes and arguments, and the lines of the
// comparison's text report.
#pragma once

#include <string>

#include "check/severity_counts.h"
#include "compare/compare_files.h"
#include "messages/language.h"

namespace kinecalc {

// "отклонение" / "deviation", "нет кадра" / "missing block", "лишний кадр" /
// "extra block", then the check's titles of what a reader could not take.
const char* CompareKindTitle(Language language, compare::CompareKind kind);

std::string CompareDetail(Language language, const compare::CompareFinding& finding);

// Where a finding stands: NC lines, "CLSF строка 4" / "CLSF line 4" for
// motions with no block and the CLSF reader's findings, or the whole file.
std::string ComparePlaceText(Language language, const compare::CompareFinding& finding);

// The summary lines of the text report, each ending in a line break: the
// machine and both files' motions, the pairs matched, how far they
// deviate, and the findings by severity.
std::string CompareSummaryText(Language language, const compare::CompareResult& result,
                               const check::SeverityCounts& counts);

}  // namespace kinecalc
