/*
 * Words the program check's results in Russian or English: each finding's title, severity and
 * detail sentence, plus the heading, axis-summary and count lines of the report. FindingDetail
 * chooses a sentence by the facts' detail code. It takes the axis name from the rotary or linear
 * list according to the finding's axis number, and hands reading notes on to ReadingDetail.
 * Counted nouns go through CountText, which chooses among three Russian forms and two English
 * ones.
 */
#include "messages/check_texts.h"

#include "messages/counts.h"

namespace kinecalc {

namespace {

using check::DegreesText;
using check::DetailCode;
using check::Finding;
using check::FindingFacts;
using check::FindingKind;

// The Russian forms for one, few and many come first, then the English singular and plural, for
// CountText to choose from.
constexpr NounForms kMotions{"движение", "движения", "движений", "motion", "motions"};
constexpr NounForms kLines{"строка", "строки", "строк", "line", "lines"};

std::string Degrees(double value, bool sign = false) { return DegreesText(value, sign) + "°"; }

// Lengths use the same number formatting as angles, with a millimetre unit in place of the degree
// sign.
std::string Millimetres(Language language, double value) {
    return DegreesText(value) + Pick(language, " мм", " mm");
}

const std::string& AxisName(int axis, const CheckAxes& axes, const LinearAxes& linear) {
    // Numbers from LinearAxisBase up index the linear axes, counted from that base; smaller
    // numbers index the rotary axes.
    return axis >= check::LinearAxisBase ? linear[axis - check::LinearAxisBase].name : axes[axis].name;
}

// "(3 движения)" / "(3 motions)"
std::string InBrackets(const std::string& text) { return "(" + text + ")"; }

// The construct a reader did not follow.
const char* ConstructName(Language language, ReadNoteKind kind) {
    // A kind not listed gets an empty name, so the sentence then reads "not recognised (): "
    // followed by the sample.
    switch (kind) {
    case ReadNoteKind::Expression: return Pick(language, "выражение", "expression");
    case ReadNoteKind::Variable: return Pick(language, "переменная", "variable");
    case ReadNoteKind::Definition: return Pick(language, "определение DEF", "DEF declaration");
    case ReadNoteKind::TiltedPlane:
        return Pick(language, "наклонная плоскость или смена системы координат",
                    "tilted working plane or coordinate system change");
    case ReadNoteKind::Subprogram: return Pick(language, "подпрограмма, цикл или переход", "subprogram, cycle or jump");
    default: return "";
    }
}

// "«C1e400», всего: 2 строки" / "“C1e400”, 2 lines in all"
std::string Sample(Language language, const FindingFacts& facts) {
    // The two languages quote the sample differently: «…» in Russian and curly quotes in English.
    if (language == Language::Russian) return "«" + facts.sample + "», всего: " + CountText(language, facts.count, kLines);
    return "“" + facts.sample + "”, " + CountText(language, facts.count, kLines) + " in all";
}

// "A ниже предела 10.00000°, худшее значение 20.00000° (3 движения)"
std::string LimitDetail(Language language, const std::string& name, const std::string& limit,
                        const std::string& worst, bool below, std::uint64_t count) {
    // The below flag chooses between the lower-limit and upper-limit wording; the motion count
    // closes the sentence in brackets.
    return name +
           (below ? Pick(language, " ниже предела ", " below limit ") : Pick(language, " выше предела ", " above limit ")) +
           limit + Pick(language, ", худшее значение ", ", worst value ") + worst + " " +
           InBrackets(MotionsText(language, count));
}

std::string JumpDetail(Language language, const Finding& finding, const CheckAxes& axes) {
    std::string moves;
    // Only present axes are listed, each as its name and its signed move in degrees, separated by
    // commas.
    for (int slot = 0; slot < check::AxisSlots; ++slot) {
        if (!axes[slot].present) continue;
        if (!moves.empty()) moves += ", ";
        moves += axes[slot].name + " " + Degrees(finding.facts.moves[slot], true);
    }
    std::string text =
        moves + Pick(language, "; инструмент поворачивается на ", "; tool turns by ") + Degrees(finding.facts.toolTurn);
    if (finding.facts.returnHome) text += Pick(language, "; возврат в исходное положение", "; return home");
    return text;
}

std::string PoleDetail(Language language, const Finding& finding, const std::string& name) {
    const check::Vector& d = finding.facts.poleDirection;
    // Adding 0.0 turns a negative zero component into positive zero before it is printed.
    return Pick(language, "инструмент в пределах ", "tool within ") + Degrees(finding.facts.poleDegrees) +
           Pick(language, " от полюса (", " of the pole (") + DegreesText(d[0] + 0.0) + ", " + DegreesText(d[1] + 0.0) +
           ", " + DegreesText(d[2] + 0.0) + "), " + MotionsText(language, finding.facts.count) + "; " + name +
           Pick(language, " поворачивается на ", " turns by ") + Degrees(finding.value, true);
}

std::string SpeedDetail(Language language, const Finding& finding, const std::string& name) {
    const bool linear = finding.axis >= check::LinearAxisBase;
    const char* const millimetres = Pick(language, " мм/мин", " mm/min");
    const char* const degrees = Pick(language, "°/мин", "°/min");
    // The axis speed's unit follows the axis kind, while the feed's unit follows degreesFeed. So a
    // rotary axis can be reported against a feed in mm/min.
    const char* unit = linear ? millimetres : degrees;
    const char* feedUnit = finding.facts.degreesFeed ? degrees : millimetres;
    return name + Pick(language, " должна двигаться со скоростью до ", " must move at up to ") +
           DegreesText(finding.value) + unit + Pick(language, ", предел ", ", limit ") + DegreesText(finding.limit) +
           unit + " " + InBrackets(MotionsText(language, finding.facts.count)) +
           Pick(language, "; достижимая подача ", "; reachable feed ") + DegreesText(finding.facts.reachableFeed) +
           feedUnit + Pick(language, " вместо заданной ", " instead of programmed ") +
           DegreesText(finding.facts.feed) + feedUnit;
}

}  // namespace

std::string FindingTitle(Language language, const Finding& finding) {
    switch (finding.kind) {
    case FindingKind::Limit: return Pick(language, "за пределом хода", "beyond travel limit");
    case FindingKind::Pole: return Pick(language, "проход полюса", "pole passage");
    case FindingKind::Unreachable: return Pick(language, "недостижимо", "unreachable");
    case FindingKind::Degenerate: return Pick(language, "вырожденный вектор", "degenerate tool vector");
    case FindingKind::Number: return Pick(language, "число не прочитано", "number not read");
    case FindingKind::Frame: return Pick(language, "система координат (MSYS)", "coordinate system (MSYS)");
    case FindingKind::Unsupported: return Pick(language, "не понято", "not understood");
    case FindingKind::Empty: return Pick(language, "движения не распознаны", "no motions recognised");
    case FindingKind::Travel: return Pick(language, "за пределом хода линейной оси", "linear axis beyond travel limit");
    case FindingKind::Speed: return Pick(language, "скорость оси выше предельной", "axis speed over its maximum");
    // Jump, and any kind not listed above, leaves the first switch and is titled by its jump
    // class. Every class other than unwind and flip is called a swing.
    case FindingKind::Jump: break;
    }
    switch (finding.jumpClass) {
    case check::JumpClass::Unwind: return Pick(language, "скачок: размотка", "jump: unwind");
    case check::JumpClass::Flip: return Pick(language, "скачок: переворот", "jump: flip");
    default: return Pick(language, "скачок: размах", "jump: swing");
    }
}

const char* SeverityTitle(Language language, check::Severity severity) {
    switch (severity) {
    case check::Severity::Note: return Pick(language, "заметка", "note");
    case check::Severity::Warning: return Pick(language, "предупреждение", "warning");
    case check::Severity::Error: return Pick(language, "ошибка", "error");
    }
    // A severity outside the three listed gets an empty title.
    return "";
}

std::string FindingDetail(Language language, const Finding& finding, const CheckAxes& axes, const LinearAxes& linear) {
    const FindingFacts& facts = finding.facts;
    // A negative axis number means the finding has no axis, and the name is then empty. The lambda
    // runs only in the cases that use a name.
    const auto name = [&]() -> std::string { return finding.axis >= 0 ? AxisName(finding.axis, axes, linear) : ""; };
    switch (facts.code) {
    case DetailCode::Limit:
        // A value below the limit picks the lower-limit sentence, otherwise the upper one; both
        // numbers are printed in degrees.
        return LimitDetail(language, name(), Degrees(finding.limit), Degrees(finding.value),
                           finding.value < finding.limit, facts.count);
    case DetailCode::Travel:
        // The same sentence as Limit, with the limit and the worst value in millimetres.
        return LimitDetail(language, name(), Millimetres(language, finding.limit),
                           Millimetres(language, finding.value), finding.value < finding.limit, facts.count);
    case DetailCode::NoSolution:
        // The sentence names the axis, how far it reaches and the nearest limit, both in degrees,
        // after the count of motions with no solution.
        return Pick(language, "нет решения в пределах хода ", "no solution within travel limits ") +
               InBrackets(MotionsText(language, facts.count)) + ": " + name() +
               Pick(language, " доходит до ", " reaches ") + Degrees(finding.value) +
               Pick(language, ", ближайший предел ", ", nearest limit ") + Degrees(finding.limit);
    case DetailCode::OutOfReach:
        return Pick(language, "вектор инструмента вне досягаемости, отклонение до ",
                    "tool vector out of reach, off by up to ") +
               Degrees(finding.value) + " " + InBrackets(MotionsText(language, facts.count));
    case DetailCode::Degenerate:
        // The threshold printed is check::DegenerateLength, formatted like an angle but with no
        // unit.
        return Pick(language, "вектор инструмента короче ", "tool vector shorter than ") +
               DegreesText(check::DegenerateLength) +
               Pick(language, ": направления нет, станок остаётся в прежнем положении ",
                    ": no direction, the machine stays where it was ") +
               InBrackets(MotionsText(language, facts.count));
    case DetailCode::Jump: return JumpDetail(language, finding, axes);
    case DetailCode::Pole: return PoleDetail(language, finding, name());
    case DetailCode::Speed: return SpeedDetail(language, finding, name());
    // Every other code is a reading note, and ReadingDetail returns an empty string for any code
    // it does not handle.
    default: return ReadingDetail(language, facts);
    }
}

// Reads the rotary and linear axis lists from the check result itself.
std::string FindingDetail(Language language, const Finding& finding, const check::CheckResult& result) {
    return FindingDetail(language, finding, result.axes, result.linear);
}

std::string ReadingDetail(Language language, const FindingFacts& facts) {
    switch (facts.code) {
    case DetailCode::Number:
        // The count is of lines, so "C1e400" seen on two lines gives "number out of range
        // “C1e400”, 2 lines in all; previous value kept".
        return Pick(language, "число вне диапазона ", "number out of range ") + Sample(language, facts) +
               Pick(language, "; оставлено прежнее значение", "; previous value kept");
    case DetailCode::FrameConverted:
        // The two MSYS texts differ only in whether the motions were converted out of the rotated
        // system or read as written.
        return Pick(language, "MSYS поворачивает систему координат файла: точки и векторы переведены из неё",
                    "MSYS rotates the file's coordinate system: points and vectors converted out of it");
    case DetailCode::FrameAsWritten:
        return Pick(language, "MSYS поворачивает систему координат файла: движения прочитаны как записаны",
                    "MSYS rotates the file's coordinate system: motions read as written");
    case DetailCode::Unsupported:
        return std::string(Pick(language, "не распознано (", "not recognised (")) + ConstructName(language, facts.noteKind) +
               "): " + Sample(language, facts);
    case DetailCode::Empty:
        return Pick(language, "в файле не найдено ни одного движения: проверка ничего не подтверждает",
                    "no motion found in the file: the check confirms nothing");
    default: return "";
    }
}

std::string LinesText(Language language, std::uint64_t first, std::uint64_t last) {
    if (first == last) return Pick(language, "строка ", "line ") + std::to_string(first);
    return Pick(language, "строки ", "lines ") + std::to_string(first) + "–" + std::to_string(last);
}

const char* WholeFileText(Language language) { return Pick(language, "весь файл", "whole file"); }

std::string MotionsText(Language language, std::uint64_t count) { return CountText(language, count, kMotions); }

std::string CheckHeading(Language language, const std::string& machine, check::ProgramKind kind,
                         std::uint64_t motions) {
    // The kind picks the NC-program or CLSF wording, and the heading ends with the motion count,
    // such as "..., NC program, 12 motions".
    return Pick(language, "Станок ", "Machine ") + machine + ", " +
           (kind == check::ProgramKind::Nc ? Pick(language, "программа ЧПУ", "NC program")
                                           : Pick(language, "файл CLSF", "CLSF file")) +
           ", " + MotionsText(language, motions);
}

std::string RotaryAxisLine(Language language, const std::string& name, const check::AxisSummary& axis, bool moved) {
    // An axis that did not move gets a short line in place of its minimum, maximum and travel.
    if (!moved) return "  " + name + ": " + Pick(language, "не двигалась", "did not move");
    return "  " + name + ": " + Pick(language, "мин ", "min ") + Degrees(axis.min) + Pick(language, ", макс ", ", max ") +
           Degrees(axis.max) + Pick(language, ", ход ", ", travel ") + Degrees(axis.travel);
}

// Linear axes always print their range in millimetres; there is no did-not-move case.
std::string LinearAxisLine(Language language, const std::string& name, const check::AxisSummary& axis) {
    return "  " + name + ": " + Pick(language, "мин ", "min ") + Millimetres(language, axis.min) +
           Pick(language, ", макс ", ", max ") + Millimetres(language, axis.max) +
           Pick(language, ", ход ", ", travel ") + Millimetres(language, axis.travel);
}

std::string FindingCountsLine(Language language, const check::SeverityCounts& counts) {
    // All three counts (errors, warnings and notes) are printed every time, even at zero.
    return Pick(language, "Находки: ", "Findings: ") +
           CountText(language, counts.errors, {"ошибка", "ошибки", "ошибок", "error", "errors"}) + ", " +
           CountText(language, counts.warnings,
                     {"предупреждение", "предупреждения", "предупреждений", "warning", "warnings"}) +
           ", " + CountText(language, counts.notes, {"заметка", "заметки", "заметок", "note", "notes"});
}

}  // namespace kinecalc
