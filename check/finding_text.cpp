/*
 * Turns a finding's kind and severity into the report's titles, counts findings by severity, and
 * reads a severity back from its name. The titles are for reading, while ParseSeverity matches the
 * English names that SeverityName gives.
 */
#include "check/finding_text.h"

namespace kinecalc::check {

std::string FindingTitle(const Finding& finding) {
    switch (finding.kind) {
    case FindingKind::Limit: return "за пределом хода";
    case FindingKind::Pole: return "проход полюса";
    case FindingKind::Unreachable: return "недостижимо";
    case FindingKind::Degenerate: return "вырожденный вектор";
    case FindingKind::Number: return "число не прочитано";
    case FindingKind::Frame: return "система координат (MSYS)";
    case FindingKind::Unsupported: return "не понято";
    case FindingKind::Empty: return "движения не распознаны";
    case FindingKind::Travel: return "за пределом хода линейной оси";
    case FindingKind::Speed: return "скорость оси выше предельной";
    // A jump's title depends on its class, so Jump alone falls through to the second switch.
    case FindingKind::Jump: break;
    }
    switch (finding.jumpClass) {
    case JumpClass::Unwind: return "скачок: размотка";
    case JumpClass::Flip: return "скачок: переворот";
    // Swing, and any other class including None, takes this title.
    default: return "скачок: размах";
    }
}

const char* SeverityTitle(Severity severity) {
    switch (severity) {
    case Severity::Note: return "заметка";
    case Severity::Warning: return "предупреждение";
    case Severity::Error: return "ошибка";
    }
    // A value outside the three enumerators gives an empty title.
    return "";
}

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

bool ParseSeverity(const std::string& text, Severity& severity) {
    // Only the exact names match, case included; on failure severity is left as it was.
    for (const Severity s : {Severity::Note, Severity::Warning, Severity::Error}) {
        if (text == SeverityName(s)) {
            severity = s;
            return true;
        }
    }
    return false;
}

}  // namespace kinecalc::check
