/*
 * Helpers for the program-check view. They decide whether a finding passes the severity filter,
 * pick a tint for each severity, and turn counts, findings, values, axis names and numbers into
 * display text in the current language. Other helpers save a file: they add a default extension,
 * tell whether the output would be the checked source itself, and write through a temporary file.
 * The last one places the check window, centred, on the available screen area, with room left for
 * the window frame.
 */
#include "calculator/windows/program_check_view.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <system_error>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include "calculator/windows/language.h"
#include "calculator/windows/window_places.h"
#include "batch/temporary_file.h"
#include "check/severity_counts.h"
#include "messages/check_texts.h"
#include "program/path_text.h"

namespace kinecalc {

// All shows every severity, ErrorsAndWarnings hides only notes, and ErrorsOnly shows errors alone.
// A filter value outside these three shows everything.
bool FilterShows(SeverityFilter filter, check::Severity severity) {
    switch (filter) {
    case SeverityFilter::All: return true;
    case SeverityFilter::ErrorsAndWarnings: return severity != check::Severity::Note;
    case SeverityFilter::ErrorsOnly: return severity == check::Severity::Error;
    }
    return true;
}

// Qt's %n plural forms take an int, so larger counts are capped at INT_MAX.
int CountArgument(std::uint64_t count) { return static_cast<int>(std::min<std::uint64_t>(count, INT_MAX)); }

// Tints laid over the table's own base colour, so that the text keeps the
// palette's colour and stays readable in light and dark palettes alike.
QColor SeverityTint(check::Severity severity) {
    // Notes get a fainter alpha (45) than errors and warnings (80).
    switch (severity) {
    case check::Severity::Error: return QColor(230, 40, 40, 80);
    case check::Severity::Warning: return QColor(240, 160, 0, 80);
    case check::Severity::Note: return QColor(60, 130, 230, 45);
    }
    return Qt::transparent;
}

QString HeadlineText(const check::SeverityCounts& counts) {
    // Only when both counts are zero is the single text shown. Otherwise both counts appear, even
    // when one of them is zero.
    if (counts.errors == 0 && counts.warnings == 0)
        return QCoreApplication::translate("ProgramCheckView", "Ошибок и предупреждений нет");
    // The forms of each language's counts are in its translation (Russian
    // has three): the sources hold one text for all.
    return QCoreApplication::translate("ProgramCheckView", "%n ошибок", nullptr, CountArgument(counts.errors)) +
           QStringLiteral(", ") +
           QCoreApplication::translate("ProgramCheckView", "%n предупреждений", nullptr, CountArgument(counts.warnings));
}

QString FindingKindText(const check::Finding& finding) {
    return QString::fromStdString(FindingTitle(CurrentLanguage(), finding));
}

QString SeverityText(check::Severity severity) {
    return QString::fromUtf8(SeverityTitle(CurrentLanguage(), severity));
}

QString FindingDetailText(const check::Finding& finding, const check::CheckResult& result) {
    return QString::fromStdString(FindingDetail(CurrentLanguage(), finding, result));
}

QString MotionsText(std::uint64_t motions) {
    return QCoreApplication::translate("ProgramCheckView", "%n движений", nullptr, CountArgument(motions));
}

QString DegreesLabel(double value, int decimals) {
    // No "-0°" for a value that rounds to zero.
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0;
    return QString::number(value, 'f', decimals) + QStringLiteral("°");
}

QString PlainLabel(double value, int decimals) {
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0;
    return QString::number(value, 'f', decimals);
}

QString LinearAxisName(const check::CheckResult& result, int i) {
    const std::string& name = result.linear[i].name;
    // A linear axis without a name takes X, Y or Z by its index, which must be 0, 1 or 2.
    return name.empty() ? QString(QLatin1Char("XYZ"[i])) : QString::fromStdString(name);
}

QString FindingAxisName(const check::CheckResult& result, int axis) {
    // Axis codes LinearAxisBase to LinearAxisBase+2 are the linear axes, and 0 to AxisSlots-1 are
    // the rotary slots. Any other code gets an empty name.
    if (axis >= check::LinearAxisBase && axis < check::LinearAxisBase + 3)
        return LinearAxisName(result, axis - check::LinearAxisBase);
    if (axis >= 0 && axis < check::AxisSlots) return QString::fromStdString(result.axes[axis].name);
    return {};
}

namespace {

// A limit as the machine file gives it: no decimals for a whole number.
QString LimitLabel(double value) {
    // Uses the fewest decimals, up to two, that show the value exactly: 120 gives "120" and 0.5
    // gives "0.5". Otherwise three are used, so 0.1234 gives "0.123".
    for (int decimals = 0; decimals < 3; ++decimals)
        if (std::abs(value * std::pow(10.0, decimals) - std::round(value * std::pow(10.0, decimals))) < 1e-9)
            return PlainLabel(value, decimals);
    return PlainLabel(value, 3);
}

}  // namespace

QString FindingValueText(const check::Finding& finding) {
    // Angle findings use check::DegreesText plus a degree sign. Travel and Speed show the value
    // next to the limit. Every other kind has no value text.
    switch (finding.kind) {
    case check::FindingKind::Limit:
    case check::FindingKind::Jump:
    case check::FindingKind::Pole:
    case check::FindingKind::Unreachable:
        return QString::fromStdString(check::DegreesText(finding.value)) + QStringLiteral("°");
    case check::FindingKind::Travel:
        return QCoreApplication::translate("ProgramCheckView", "%1 мм, предел %2 мм")
            .arg(PlainLabel(finding.value, 3), LimitLabel(finding.limit));
    case check::FindingKind::Speed: {
        // Rotary axes in degrees a minute, linear ones in mm a minute.
        const bool rotary = finding.axis >= 0 && finding.axis < check::AxisSlots;
        const QString text = rotary ? QCoreApplication::translate("ProgramCheckView", "%1 °/мин, предел %2 °/мин")
                                    : QCoreApplication::translate("ProgramCheckView", "%1 мм/мин, предел %2 мм/мин");
        // Speeds are shown rounded to whole units.
        return text.arg(PlainLabel(finding.value, 0), LimitLabel(finding.limit));
    }
    default: return {};
    }
}

QString WithExtension(const QString& path, const QString& extension) {
    // An empty path, or one that already has a suffix, is returned as it is; for example, "report"
    // with ".csv" becomes "report.csv", while "a.txt" stays "a.txt".
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    return path + extension;
}

bool IsSameFile(const QString& output, const std::filesystem::path& source) {
    std::error_code error;
    const std::filesystem::path target = PathFromUtf8(output.toStdString());
    // std::filesystem::equivalent reports the same file even under different names. When either
    // path does not exist, it sets error and gives false.
    if (std::filesystem::equivalent(target, source, error)) return true;
    // Not there yet (or not readable): the same file only by the same name.
    return QFileInfo(output).absoluteFilePath() ==
           QFileInfo(QString::fromStdString(PathToUtf8(source))).absoluteFilePath();
}

bool WriteThroughTemporary(const QString& target, const std::function<bool(std::FILE*)>& write) {
    TemporaryFile file;
    if (!file.Open(PathFromUtf8(target.toStdString()))) return false;
    // The writer's result, negated, is passed to Commit, whose result is returned. If Open fails,
    // the writer is never called.
    return file.Commit(!write(file.Get()));
}

QRect CheckWindowPlace(const QRect& available, const QSize& preferred) {
    // The room a frame may take around the client, whichever corner the
    // window manager keeps.
    const QRect probe(0, 0, 100, 100);
    // Frames a 100x100 client to learn the frame's extent. For example, a reach of 110x130 gives
    // 10 extra pixels of width and 30 of height.
    const QRect reach = UnframedWindowReach(probe);
    const int extraWidth = reach.width() - probe.width();
    const int extraHeight = reach.height() - probe.height();
    // The client shrinks so that it and its frame fit in the available area, but never below 1x1.
    const QSize size(std::max(1, std::min(preferred.width(), available.width() - extraWidth)),
                     std::max(1, std::min(preferred.height(), available.height() - extraHeight)));
    // Centres the framed rectangle; the client then lies offset by the frame's top-left margin.
    // For example, in a 1920x1040 area, an 800x600 client with a reach at (-5,-25) sized 110x130
    // has its frame at (555,205) and its client at (560,230).
    const QPoint centredReach(available.left() + (available.width() - size.width() - extraWidth) / 2,
                              available.top() + (available.height() - size.height() - extraHeight) / 2);
    return QRect(centredReach + (probe.topLeft() - reach.topLeft()), size);
}

}  // namespace kinecalc
