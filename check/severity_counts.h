// How many findings of each severity a report holds, and a severity read
// back from its name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "check/findings.h"

namespace kinecalc::check {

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
