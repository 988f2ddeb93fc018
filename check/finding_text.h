// The words a report puts before a finding's detail: its kind and its
// severity, in the language of the program's other texts.
#pragma once

#include <string>

#include "check/findings.h"

namespace kinecalc::check {

// "за пределом хода", "скачок: размотка", "проход полюса", ...
std::string FindingTitle(const Finding& finding);

// "ошибка", "предупреждение", "заметка"
const char* SeverityTitle(Severity severity);

// Read from "note", "warning" or "error"; false for any other text.
bool ParseSeverity(const std::string& text, Severity& severity);

}  // namespace kinecalc::check
