// The words a report puts before a finding's detail: its kind and its
// severity, in the language of the program's other texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "check/findings.h"

namespace kinecalc::check {

// "за пределом хода", "скачок: размотка", "проход полюса", ...
std::string FindingTitle(const Finding& finding);

// "ошибка", "предупреждение", "заметка"
const char* SeverityTitle(Severity severity);

struct SeverityCounts {
    std::uint64_t errors = 0;
    std::uint64_t warnings = 0;
    std::uint64_t notes = 0;

    void Add(Severity severity);
    // Errors and warnings ask for something; notes do not.
    bool AskForAction() const { return errors + warnings > 0; }
};

SeverityCounts CountSeverities(const std::vector<Finding>& findings);

// Read from "note", "warning" or "error"; false for any other text.
bool ParseSeverity(const std::string& text, Severity& severity);

}  // namespace kinecalc::check
