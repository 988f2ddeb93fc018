// The program check's texts in Russian or English: a finding's title,
// severity and detail made from its codes and arguments, and the lines of
// the check's text report.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "check/motion_check.h"
#include "check/severity_counts.h"
#include "messages/language.h"

namespace kinecalc {

using CheckAxes = std::array<check::AxisFacts, check::AxisSlots>;
using LinearAxes = std::array<check::AxisFacts, 3>;

// "за пределом хода" / "beyond travel limit", "скачок: размотка" /
// "jump: unwind", ...
std::string FindingTitle(Language language, const check::Finding& finding);

// "ошибка", "предупреждение", "заметка" / "error", "warning", "note"
const char* SeverityTitle(Language language, check::Severity severity);

// The detail of a finding; the axes give the names of the axes it speaks of
// (a check's result or model holds them).
std::string FindingDetail(Language language, const check::Finding& finding, const CheckAxes& axes,
                          const LinearAxes& linear);
std::string FindingDetail(Language language, const check::Finding& finding, const check::CheckResult& result);

// The detail of what a reader could not take (number, frame, unsupported)
// or of a file with no motion: these name no axis.
std::string ReadingDetail(Language language, const check::FindingFacts& facts);

// "строка 7" / "line 7", "строки 7–9" / "lines 7–9"
std::string LinesText(Language language, std::uint64_t first, std::uint64_t last);

// Where a finding of the whole file stands: "весь файл" / "whole file".
const char* WholeFileText(Language language);

// "N движений" / "N motions"
std::string MotionsText(Language language, std::uint64_t count);

// The text report's lines, without their line break:
// "Станок M, программа ЧПУ, 5 движений"
std::string CheckHeading(Language language, const std::string& machine, check::ProgramKind kind,
                         std::uint64_t motions);
// "  A: мин …°, макс …°, ход …°", or "  A: не двигалась" before any motion
std::string RotaryAxisLine(Language language, const std::string& name, const check::AxisSummary& axis,
                           bool moved);
// "  X: мин … мм, макс … мм, ход … мм"
std::string LinearAxisLine(Language language, const std::string& name, const check::AxisSummary& axis);
// "Находки: 1 ошибка, 0 предупреждений, 2 заметки"
std::string FindingCountsLine(Language language, const check::SeverityCounts& counts);

}  // namespace kinecalc
