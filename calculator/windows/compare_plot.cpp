/*
 * Draws a comparison result as two lanes over the NC motions and handles zooming and panning of
 * the shown range. SetResult stores the shared result and the tolerances, sets each lane's top
 * value and shows every motion. ShowMotions is the one place that clamps and stores the shown
 * range first_..last_; CenterOnFinding, ShowAll and the wheel and drag handlers all pass through
 * it. Painting maps motions to x with XOf over PlotArea and values to y with YOf inside each
 * LaneRect. The same Paint draws the widget and, shifted below a title, the image that Picture
 * returns.
 */
#include "calculator/windows/compare_plot.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace kinecalc {

namespace {

constexpr int kTopMargin = 10;
constexpr int kBottomMargin = 22;  // the motion numbers
constexpr int kRightMargin = 8;
// The fewest motions ShowMotions lets the view span, so zooming in stops at about eight motions
// across.
constexpr double kFewestShown = 8;

const QColor kCurve(30, 90, 200);
const QColor kTolerance(200, 30, 30);

QColor FindingTint(check::Severity severity, bool selected) {
    // At alpha 45 the curves show through a shaded finding; the selected finding is drawn at 110
    // so that it stands out.
    const int alpha = selected ? 110 : 45;
    switch (severity) {
    case check::Severity::Error: return QColor(230, 40, 40, alpha);
    case check::Severity::Warning: return QColor(240, 160, 0, alpha);
    case check::Severity::Note: return QColor(60, 130, 230, alpha);
    }
    // Reached only for a severity value outside the three cases handled above.
    return Qt::transparent;
}

// Four significant digits: 0.05 stays 0.05, and 12345.6 becomes 1.235e+04.
QString ValueText(double value) { return QString::number(value, 'g', 4); }

}  // namespace

ComparePlot::ComparePlot(QWidget* parent) : QWidget(parent) {
    setMinimumSize(200, 160);
    setMouseTracking(false);
}

void ComparePlot::SetResult(std::shared_ptr<const compare::CompareResult> result, const compare::CompareOptions& options) {
    result_ = std::move(result);
    options_ = options;
    // A new result clears the selection, because finding indices belonged to the previous result.
    selected_ = -1;
    // Room above the largest value and at least three tolerances high, so
    // that the tolerance line shows in a clean comparison too.
    const double tolerances[LaneCount] = {options_.angleTolerance, options_.positionTolerance};
    double largest[LaneCount] = {0, 0};
    for (std::uint64_t n = 0; n < result_->motions.Size(); ++n)
        for (int lane = 0; lane < LaneCount; ++lane) {
            const double value = ValueOf(n, lane);
            // NaN marks a motion with no partner, and such a motion takes no part in the maximum.
            if (!std::isnan(value)) largest[lane] = std::max(largest[lane], value);
        }
    for (int lane = 0; lane < LaneCount; ++lane)
        high_[lane] = std::max({largest[lane] * 1.1, tolerances[lane] * 3, 1e-9});
    ShowAll();
}

QString ComparePlot::LaneName(int lane) const {
    return lane == 0 ? tr("угол между осями инструмента, °") : tr("расстояние между вершинами, мм");
}

double ComparePlot::ValueOf(std::uint64_t motion, int lane) const {
    const compare::MotionDeviation& m = result_->motions[motion];
    // Lane 0 is the angle; any other lane is the distance.
    return lane == 0 ? m.angle : m.distance;
}

void ComparePlot::ShowMotions(double first, double last) {
    // Without a result the count is taken as 1, so the range arithmetic still gives a usable span.
    const double count = result_ ? static_cast<double>(result_->motions.Size()) : 1;
    // The span is at least kFewestShown and at most the last index, unless that is below
    // kFewestShown. Example: with 100 motions a request for 10..5 gives min(max(-5, 8), 99) = 8.
    const double span = std::min(std::max(last - first, kFewestShown), std::max(count - 1, kFewestShown));
    // Keeps the range within 0..count-1 without changing its span; with fewer motions than the
    // span, first is 0 and last runs past the end.
    first = std::clamp(first, 0.0, std::max(0.0, count - 1 - span));
    first_ = first;
    last_ = first + span;
    update();
}

void ComparePlot::ShowAll() {
    const double count = result_ ? static_cast<double>(result_->motions.Size()) : 1;
    // A result with one motion or none still asks for a range of 1, which ShowMotions widens to
    // kFewestShown.
    ShowMotions(0, std::max(count - 1, 1.0));
}

void ComparePlot::CenterOnFinding(int finding) {
    // An index out of range is ignored and leaves both the view and the selection unchanged.
    if (!result_ || finding < 0 || finding >= static_cast<int>(result_->findings.size())) return;
    selected_ = finding;
    const compare::CompareFinding& f = result_->findings[finding];
    // The run counts both of its ends: motions 10..19 give 10.
    const double run = static_cast<double>(f.lastMotion - f.motion) + 1;
    // Example: a run of 10 gets the 40-motion minimum, while a run of 20 over motions 10..29 gets
    // 60, centred on 19.5.
    const double span = std::max(run * 3, 40.0);
    const double middle = (static_cast<double>(f.motion) + static_cast<double>(f.lastMotion)) / 2;
    ShowMotions(middle - span / 2, middle + span / 2);
}

QRect ComparePlot::PlotArea() const {
    // The left margin fits a value label like those ValueText writes, plus 10 pixels.
    const int left = fontMetrics().horizontalAdvance(QStringLiteral("888.888")) + 10;
    // Width and height never drop below 1, so the mappings below do not divide by zero in a tiny
    // widget.
    return QRect(left, kTopMargin, std::max(1, width() - left - kRightMargin),
                 std::max(1, height() - kTopMargin - kBottomMargin));
}

QRect ComparePlot::LaneRect(int lane) const {
    const QRect area = PlotArea();
    // The gap holds the value labels of both lanes' edges.
    const int gap = fontMetrics().height() + 4;
    // The area less the gap is split evenly, and lane 1 starts below lane 0 and the gap.
    const int height = std::max(1, (area.height() - gap) / LaneCount);
    return QRect(area.left(), area.top() + lane * (height + gap), area.width(), height);
}

int ComparePlot::YOf(int lane, double value) const {
    const QRect box = LaneRect(lane);
    // Values above high_ are clipped to the top row and 0 maps to the bottom row. Example: in a
    // box 100 high, half of high_ gives bottom - lround(49.5) = bottom - 50.
    return box.bottom() - static_cast<int>(std::lround(std::min(value / high_[lane], 1.0) * (box.height() - 1)));
}

double ComparePlot::XOf(double motion) const {
    const QRect area = PlotArea();
    // A linear map that puts first_ on the left edge and last_ on the right; the 1e-9 guards an
    // empty span.
    return area.left() + (motion - first_) / std::max(last_ - first_, 1e-9) * (area.width() - 1);
}

long long ComparePlot::MotionAt(int x) const {
    if (!result_ || result_->motions.Size() == 0) return -1;
    const QRect area = PlotArea();
    // The inverse of XOf, then clamped to the existing motion indices and rounded to the nearest
    // one.
    const double motion = first_ + (x - area.left()) * (last_ - first_) / std::max(area.width() - 1, 1);
    const double last = static_cast<double>(result_->motions.Size() - 1);
    return static_cast<long long>(std::lround(std::clamp(motion, 0.0, last)));
}

void ComparePlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter);
}

void ComparePlot::Paint(QPainter& painter) const {
    // The background is filled even without a result, so an empty plot is still drawn.
    painter.fillRect(rect(), palette().base());
    if (!result_) return;
    const QRect area = PlotArea();
    // Findings first, under the curves.
    for (int n = 0; n < static_cast<int>(result_->findings.size()); ++n) {
        const compare::CompareFinding& f = result_->findings[n];
        // Each finding reaches half a motion to each side, so a finding of one motion still has
        // width.
        const double left = XOf(static_cast<double>(f.motion) - 0.5);
        const double right = XOf(static_cast<double>(f.lastMotion) + 0.5);
        // A finding that lies wholly outside the plot area is skipped.
        if (right < area.left() || left > area.right()) continue;
        const double x0 = std::max<double>(left, area.left());
        // At least 3 pixels wide, so a finding stays visible at any zoom.
        const double x1 = std::min<double>(std::max(right, left + 3), area.right());
        painter.fillRect(QRectF(x0, area.top(), x1 - x0, area.height()), FindingTint(f.severity, n == selected_));
    }
    for (int lane = 0; lane < LaneCount; ++lane) DrawLane(painter, lane);
    // The motion numbers below.
    painter.setPen(palette().color(QPalette::Text));
    const int y = area.bottom() + 4;
    const int textWidth = fontMetrics().horizontalAdvance(QStringLiteral("8888888"));
    // As many intervals as label-width-plus-20-pixel slots fit, but never fewer than 2.
    const int ticks = std::max(2, area.width() / (textWidth + 20));
    for (int t = 0; t <= ticks; ++t) {
        const double motion = first_ + (last_ - first_) * t / ticks;
        const int x = static_cast<int>(XOf(motion));
        // Motion indices are shown counting from 1.
        const QString label = QString::number(std::llround(motion) + 1);
        const int w = fontMetrics().horizontalAdvance(label);
        // Labels are kept horizontally inside the plot area, so the first and last are not cut
        // off.
        const int left = std::clamp(x - w / 2, area.left(), area.right() - w);
        painter.drawLine(x, area.bottom(), x, area.bottom() + 3);
        painter.drawText(QRect(left, y, w + 2, kBottomMargin - 4), Qt::AlignLeft | Qt::AlignTop, label);
    }
}

void ComparePlot::DrawLane(QPainter& painter, int lane) const {
    const QRect box = LaneRect(lane);
    painter.setPen(palette().color(QPalette::Mid));
    // The adjustment keeps the one-pixel frame inside the box.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    // Values along the left edge: 0, the tolerance, the top.
    painter.setPen(palette().color(QPalette::Text));
    const int labelRight = box.left() - 4;
    const double tolerance = lane == 0 ? options_.angleTolerance : options_.positionTolerance;
    for (const double value : {0.0, high_[lane]}) {
        // Each label is a 20-pixel-high box centred on its value's y and right-aligned against the
        // lane's left edge.
        const int y = YOf(lane, value);
        painter.drawText(QRect(0, y - 10, labelRight, 20), Qt::AlignRight | Qt::AlignVCenter, ValueText(value));
    }
    // The curve: the largest value in each pixel column.
    const std::uint64_t count = result_->motions.Size();
    // The distance lane gets a curve only when the result has tips; otherwise it shows its frame,
    // tolerance and a name that says why.
    const bool distances = lane == 1 && result_->hasTips;
    if (count > 0 && (lane == 0 || distances)) {
        painter.setPen(kCurve);
        // Motions per pixel column: each column covers half a column's worth of motions on either
        // side of its centre.
        const double perPixel = (last_ - first_) / std::max(box.width() - 1, 1);
        for (int x = box.left(); x <= box.right(); ++x) {
            const double from = first_ + (x - box.left() - 0.5) * perPixel;
            const double to = first_ + (x - box.left() + 0.5) * perPixel;
            const auto begin = static_cast<std::uint64_t>(std::max(0.0, std::ceil(from)));
            // Example: with perPixel 2.5 and first_ 0, column 2 covers 3.75..6.25, giving begin 4
            // and end 7. Clamping to -1 gives end 0 for a column before motion 0, and when
            // perPixel is below 1 a column may hold no motion at all.
            const auto end = static_cast<std::uint64_t>(std::clamp(std::floor(to), -1.0, static_cast<double>(count - 1)) + 1);
            double largest = -1;
            for (std::uint64_t n = begin; n < end; ++n) {
                const double value = ValueOf(n, lane);
                if (!std::isnan(value)) largest = std::max(largest, value);
            }
            if (largest < 0) continue;  // no partner here
            painter.drawLine(x, box.bottom(), x, YOf(lane, largest));
        }
    }
    // The tolerance, dashed, named at its right end.
    QPen dashed(kTolerance, 1, Qt::DashLine);
    painter.setPen(dashed);
    // A tolerance above the lane's top value is drawn on the top edge, since YOf clips it.
    const int toleranceY = YOf(lane, tolerance);
    painter.drawLine(box.left(), toleranceY, box.right(), toleranceY);
    painter.setPen(kTolerance);
    const QString toleranceText = tr("допуск %1").arg(ValueText(tolerance));
    const int tw = fontMetrics().horizontalAdvance(toleranceText);
    // The text sits just above the tolerance line, against the box's right end.
    painter.drawText(QRect(box.right() - tw - 4, toleranceY - fontMetrics().height() - 1, tw + 2, fontMetrics().height()),
                     Qt::AlignRight | Qt::AlignBottom, toleranceText);
    // The lane's name at its top left, on the base colour so that it reads over the curve.
    const QString name = distances || lane == 0 ? LaneName(lane)
                                                : LaneName(lane) + tr(": не сравнивается (TCP выключен, у станка нет геометрии)");
    // Sized to the text plus padding, so the translucent background covers only the name.
    const QRect nameBox(box.left() + 4, box.top() + 2, fontMetrics().horizontalAdvance(name) + 6, fontMetrics().height());
    QColor base = palette().color(QPalette::Base);
    // Mostly opaque, so the name reads clearly while the curve still shows faintly behind it.
    base.setAlpha(210);
    painter.fillRect(nameBox, base);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(nameBox.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, name);
}

QImage ComparePlot::Picture(const QString& title) const {
    // Room for one title line above the plot.
    const int titleHeight = fontMetrics().height() + 8;
    const qreal ratio = devicePixelRatioF();
    // Allocated at the widget's device pixel ratio, so the image is as sharp as the widget on
    // high-density screens.
    QImage image(QSize(width(), height() + titleHeight) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(palette().color(QPalette::Base));
    QPainter painter(&image);
    painter.setFont(font());
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRect(6, 0, width() - 12, titleHeight), Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.setFont(font());
    // With the painter shifted, Paint draws at the same coordinates it uses on screen.
    painter.translate(0, titleHeight);
    Paint(painter);
    return image;
}

void ComparePlot::wheelEvent(QWheelEvent* event) {
    // One standard wheel notch reports 120, so steps counts notches; finer wheels give fractions.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0 || !result_) return;
    // The motion under the mouse, found as in MotionAt but neither rounded nor clamped.
    const double at = first_ + (event->position().x() - PlotArea().left()) * (last_ - first_) / std::max(PlotArea().width() - 1, 1);
    const double factor = std::pow(0.8, steps);
    // Each notch forward scales the span by 0.8 about the mouse. Example: at 50 in 0..100, one
    // notch shows 10..90.
    ShowMotions(at - (at - first_) * factor, at + (last_ - at) * factor);
    event->accept();
}

void ComparePlot::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = true;
    // A press starts a possible drag; whether it becomes one is decided as the mouse moves.
    dragged_ = false;
    dragStart_ = event->position().toPoint();
    // The start of the range at the press, so each move pans from there and does not add up across
    // events.
    dragFirst_ = first_;
}

void ComparePlot::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    const int dx = event->position().toPoint().x() - dragStart_.x();
    // Past 3 pixels the gesture stays a drag, even if the mouse comes back.
    if (std::abs(dx) > 3) dragged_ = true;
    if (!dragged_) return;
    const double span = last_ - first_;
    // Dragging right moves the view toward earlier motions. Example: a span of 100 over 501 pixels
    // with dx 50 moves first back by 10.
    const double first = dragFirst_ - dx * span / std::max(PlotArea().width() - 1, 1);
    ShowMotions(first, first + span);
}

void ComparePlot::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_) return;
    dragging_ = false;
    // Only a press and release with no drag counts as a click.
    if (!dragged_) emit MotionClicked(MotionAt(event->position().toPoint().x()));
}

// A double click shows every motion again.
void ComparePlot::mouseDoubleClickEvent(QMouseEvent*) { ShowAll(); }

}  // namespace kinecalc
