/*
 * Turns the comparison's findings and summary into Russian or English text. Each phrase is chosen
 * with Pick, and the check's texts supply line ranges, motion counts, finding counts and what a
 * reader could not take. CompareKindTitle names a finding's kind, CompareDetail builds its detail,
 * ComparePlaceText says where it stands, and CompareSummaryText writes the report's heading lines.
 * Deviation, Missing and Extra have their own details; every other kind goes to ReadingText, which
 * puts the name of the file it is about first.
 */
#include "messages/compare_texts.h"

#include "messages/check_texts.h"
#include "messages/counts.h"

namespace kinecalc {

namespace {

using check::DegreesText;
using compare::CompareFile;
using compare::CompareFinding;
using compare::CompareKind;

// Shared by a deviation's detail and the summary, so the reason the tool tip was not compared
// reads the same in both places.
const char* NotCompared(Language language) {
    return Pick(language, "не сравнивается (TCP выключен, у станка нет геометрии)",
                "not compared (TCP off, the machine has no geometry)");
}

// The angle always appears. The tip distance appears only when hasDistance is set; otherwise the
// NotCompared reason stands in its place. The CLSF line range always closes the text.
std::string DeviationDetail(Language language, const CompareFinding& f) {
    // NotCompared is wrapped in std::string in the other branch because two const char* pieces
    // cannot be joined with +; the tip distance is formatted with DegreesText like the angle.
    return Pick(language, "ось инструмента отклонена до ", "tool axis off by up to ") + DegreesText(f.angle) + "°, " +
           (f.hasDistance ? Pick(language, "вершина — до ", "tool tip by up to ") + DegreesText(f.distance) +
                                Pick(language, " мм", " mm")
                          : Pick(language, "вершина ", "tool tip ") + std::string(NotCompared(language))) +
           "; CLSF: " + LinesText(language, f.clsfLine, f.clsfLastLine);
}

// A reader's finding is led by the file it is about.
std::string ReadingText(Language language, const CompareFinding& f) {
    // Every file value other than Nc is labelled "CLSF: ".
    const std::string file = f.file == CompareFile::Nc ? Pick(language, "УП: ", "NC: ") : "CLSF: ";
    // Empty gets the comparison's own wording, that nothing is confirmed; every other kind takes
    // the check's reading text from f.reading.
    if (f.kind == CompareKind::Empty)
        return file + Pick(language, "в файле не найдено ни одного движения: сравнение ничего не подтверждает",
                           "no motion found in the file: the comparison confirms nothing");
    return file + ReadingDetail(language, f.reading);
}

}  // namespace

// Each kind maps to a fixed string, and a value outside the listed enumerators falls through to
// the empty string at the end.
const char* CompareKindTitle(Language language, CompareKind kind) {
    switch (kind) {
    case CompareKind::Deviation: return Pick(language, "отклонение", "deviation");
    case CompareKind::Missing: return Pick(language, "нет кадра", "missing block");
    case CompareKind::Extra: return Pick(language, "лишний кадр", "extra block");
    case CompareKind::Number: return Pick(language, "число не прочитано", "number not read");
    case CompareKind::Frame: return Pick(language, "система координат (MSYS)", "coordinate system (MSYS)");
    case CompareKind::Unsupported: return Pick(language, "не понято", "not understood");
    case CompareKind::Empty: return Pick(language, "движения не распознаны", "no motions recognised");
    }
    return "";
}

// Only Deviation, Missing and Extra are built here; the default sends every other kind to
// ReadingText.
std::string CompareDetail(Language language, const CompareFinding& f) {
    switch (f.kind) {
    case CompareKind::Deviation: return DeviationDetail(language, f);
    case CompareKind::Missing:
        return Pick(language, "нет кадров для движений CLSF (", "no blocks for CL motions (") +
               MotionsText(language, f.count) + ")";
    case CompareKind::Extra:
        // When feed is false the blocks are marked as rapid. For example, count 2 with no feed
        // gives "blocks with no CL motion (2 motions, rapid)".
        return Pick(language, "кадры без движения CLSF (", "blocks with no CL motion (") + MotionsText(language, f.count) +
               (f.feed ? ")" : Pick(language, ", ускоренные)", ", rapid)"));
    default: return ReadingText(language, f);
    }
}

// A zero line means there is none. With neither an NC line nor a CLSF line, the finding covers the
// whole file. With only a CLSF line, it is placed by that file's range and prefixed "CLSF ".
// Otherwise the NC lines are used, even when a CLSF line is also set.
std::string ComparePlaceText(Language language, const CompareFinding& finding) {
    if (finding.line == 0 && finding.clsfLine == 0) return WholeFileText(language);
    if (finding.line == 0) return "CLSF " + LinesText(language, finding.clsfLine, finding.clsfLastLine);
    return LinesText(language, finding.line, finding.lastLine);
}

std::string CompareSummaryText(Language language, const compare::CompareResult& result,
                               const check::SeverityCounts& counts) {
    const compare::CompareSummary& s = result.summary;
    // The first line, e.g. "Machine M, NC program: 5 motions, CLSF file: 4 motions".
    std::string text = Pick(language, "Станок ", "Machine ") + result.machine +
                       Pick(language, ", программа ЧПУ: ", ", NC program: ") + MotionsText(language, s.ncMotions) +
                       Pick(language, ", файл CLSF: ", ", CLSF file: ") + MotionsText(language, s.clsfMotions) + "\n";
    text += Pick(language, "Сопоставлено: ", "Matched: ") +
            CountText(language, s.matched, {"пара", "пары", "пар", "pair", "pairs"}) + "\n";
    // With no matched pairs, the angle and tip lines are left out, since their largest and mean
    // values would have no pairs behind them.
    if (s.matched > 0) {
        text += Pick(language, "  ось инструмента: наибольшее отклонение ", "  tool axis: largest deviation ") +
                DegreesText(s.maxAngle) + Pick(language, "°, среднее ", "°, mean ") + DegreesText(s.meanAngle) + "°\n";
        // Tip distances are reported only when some pair had one; they are formatted with
        // DegreesText, like the angles.
        if (s.distancePairs > 0)
            text += Pick(language, "  вершина: наибольшее расстояние ", "  tool tip: largest distance ") +
                    DegreesText(s.maxDistance) + Pick(language, " мм, среднее ", " mm, mean ") +
                    DegreesText(s.meanDistance) + Pick(language, " мм\n", " mm\n");
        else
            text += Pick(language, "  вершина: ", "  tool tip: ") + std::string(NotCompared(language)) + "\n";
    }
    // counts is taken as the caller passes it; this function does not count the findings in
    // result.
    text += FindingCountsLine(language, counts) + "\n";
    return text;
}

}  // namespace kinecalc
