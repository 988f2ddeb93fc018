// What the program-check window shows besides pixels: the Russian names of
// findings and severities, which findings a severity filter keeps, the
// headline counts, the export names and where the window opens. Kept apart
// from the window so that it can be tested without a display.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QColor>
#include <QRect>
#include <QString>

#include "check/severity_counts.h"
#include "check/findings.h"
#include "check/motion_check.h"

namespace kinecalc {

// The choices of the table's filter, in the order of its combo box.
enum class SeverityFilter { All, ErrorsAndWarnings, ErrorsOnly };

bool FilterShows(SeverityFilter filter, check::Severity severity);

// The table row's tint of a severity, laid over the table's own base
// colour (the text keeps the palette's colour, light or dark).
QColor SeverityTint(check::Severity severity);

// "2 ошибки, 1 предупреждение", notes left out: they ask for nothing.
QString HeadlineText(const check::SeverityCounts& counts);

// "за пределом хода", "скачок: размотка", "вырожденный вектор", ...
QString FindingKindText(const check::Finding& finding);
// "ошибка", "предупреждение", "заметка"
QString SeverityText(check::Severity severity);
// The finding's detail, as the other two in the windows' language.
QString FindingDetailText(const check::Finding& finding, const check::CheckResult& result);
// "4492 движения"
QString MotionsText(std::uint64_t motions);
// A count as Qt's plural forms take it (an int); no program has more
// motions than that.
int CountArgument(std::uint64_t count);
// A value in degrees as the window shows it: "-12.5°".
QString DegreesLabel(double value, int decimals);
// A value in mm or mm/min as the plot's ticks show it: "-12.5".
QString PlainLabel(double value, int decimals);

// The name of linear axis i (0..2) of a result with geometry: "X".
QString LinearAxisName(const check::CheckResult& result, int i);
// The name of a finding's axis (a rotary slot or LinearAxisBase + i);
// empty when no single axis is to blame.
QString FindingAxisName(const check::CheckResult& result, int axis);
// The table's value of a finding with its units: "20.00000°",
// "-512.300 мм, предел -500 мм", "8100 °/мин, предел 5400 °/мин"; empty
// for the findings of reading the file.
QString FindingValueText(const check::Finding& finding);

// The chosen name with `extension` (".png") added when it has none.
QString WithExtension(const QString& path, const QString& extension);

// Whether writing `output` would replace the file at `source` (the same
// file under any name, links included).
bool IsSameFile(const QString& output, const std::filesystem::path& source);

// Writes a file through a C stream into a temporary file beside `target`,
// renamed over it only when `write` and the closing succeed; the target is
// left as it was otherwise.
bool WriteThroughTemporary(const QString& target, const std::function<bool(std::FILE*)>& write);

// The window's rectangle (without its frame) at its first showing: the
// preferred size where the screen area `available` has room for it and its
// frame, else as large as that room, centred in it.
QRect CheckWindowPlace(const QRect& available, const QSize& preferred);

}  // namespace kinecalc
