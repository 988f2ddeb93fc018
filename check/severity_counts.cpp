/*
 * Tallies findings by severity and reads a severity back from its name.
 */
#include "check/severity_counts.h"

namespace kinecalc::check {

// A severity outside these three cases counts nowhere.
void SeverityCounts::Add(Severity severity) {
    switch (severity) {
    case Severity::Error: ++errors; break;
    case Severity::Warning: ++warnings; break;
    case Severity::Note: ++notes; break;
    }
}

SeverityCounts CountSeverities(const std::vector<Finding>& findings) {
    SeverityCounts counts;
    for (const Finding& finding : findings) counts.Add(finding.severity);
    return counts;
}

// Exact match against each severity's SeverityName; severity is left unchanged when none matches.
bool ParseSeverity(const std::string& text, Severity& severity) {
    for (const Severity s : {Severity::Note, Severity::Warning, Severity::Error}) {
        if (text == SeverityName(s)) {
            severity = s;
            return true;
        }
    }
    return false;
}

}  // namespace kinecalc::check
