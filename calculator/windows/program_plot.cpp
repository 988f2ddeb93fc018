#include "calculator/windows/program_plot.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace kinecalc {

namespace {

constexpr int kLeftMargin = 64;
constexpr int kRightMargin = 10;
constexpr int kTopMargin = 6;
constexpr int kBottomMargin = 22;
constexpr int kLaneGap = 8;
constexpr double kFewestShown = 8;
constexpr int kTickStrip = 12;
// A finding's span is shaded over the lanes once it is this wide; narrower
// ones (a whole program of them) show as ticks only, so the curves stay visible.
constexpr double kShadedSpanPixels = 4;

const QColor kTravelBand(222, 242, 222);
const QColor kBeyondTravel(248, 226, 226);
const QColor kCurve(20, 60, 160);
const QColor kTiltCurve(90, 90, 90);

QColor FindingColour(check::FindingKind kind) {
    switch (kind) {
    case check::FindingKind::Limit: return QColor(220, 30, 30, 70);
    case check::FindingKind::Jump: return QColor(240, 130, 0, 220);
    case check::FindingKind::Pole: return QColor(40, 120, 230, 60);
    case check::FindingKind::Unreachable: return QColor(170, 0, 170, 70);
    }
    return Qt::gray;
}

QString Degrees(double value) { return QString::number(value, 'f', value == std::floor(value) ? 0 : 1); }

}  // namespace

ProgramPlot::ProgramPlot(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setMinimumSize(320, 240);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ProgramPlot::SetResult(std::shared_ptr<const check::CheckResult> result) {
    result_ = std::move(result);
    selected_ = -1;
    hovered_ = -1;
    PrepareLanes();
    ShowAll();
}

void ProgramPlot::PrepareLanes() {
    lanes_.clear();
    if (!result_) return;
    for (int slot = 0; slot < check::AxisSlots; ++slot) {
        const check::AxisFacts& axis = result_->axes[slot];
        if (!axis.present) continue;
        const check::AxisSummary& data = result_->summary.axes[slot];
        double low = std::min(axis.min, result_->summary.motions > 0 ? data.min : axis.min);
        double high = std::max(axis.max, result_->summary.motions > 0 ? data.max : axis.max);
        const double pad = std::max(1.0, (high - low) * 0.06);
        lanes_.push_back({slot, low - pad, high + pad});
    }
    float tiltMax = 0;
    for (std::uint64_t m = 0; m < result_->plot.Size(); ++m) tiltMax = std::max(tiltMax, result_->plot[m].tilt);
    lanes_.push_back({-1, -2, std::max(10.0, static_cast<double>(tiltMax) * 1.06)});
}

void ProgramPlot::ShowAll() {
    const double count = result_ ? static_cast<double>(result_->plot.Size()) : 0;
    ShowMotions(-0.5, std::max(count - 0.5, kFewestShown));
}

void ProgramPlot::ShowMotions(double first, double last) {
    const double count = result_ ? static_cast<double>(result_->plot.Size()) : 0;
    const double whole = std::max(count, kFewestShown);
    double span = std::clamp(last - first, kFewestShown, whole);
    first = std::clamp(first, -0.5, -0.5 + whole - span);
    first_ = first;
    last_ = first + span;
    update();
}

void ProgramPlot::CenterOnFinding(int finding) {
    if (!result_ || finding < 0 || finding >= static_cast<int>(result_->findings.size())) return;
    selected_ = finding;
    const check::Finding& f = result_->findings[finding];
    const double centre = (static_cast<double>(f.motion) + static_cast<double>(f.lastMotion)) / 2;
    const double span = std::max(60.0, 3.0 * static_cast<double>(f.lastMotion - f.motion + 1));
    ShowMotions(centre - span / 2, centre + span / 2);
}

QRect ProgramPlot::PlotArea() const {
    return QRect(kLeftMargin, kTopMargin, std::max(1, width() - kLeftMargin - kRightMargin),
                 std::max(1, height() - kTopMargin - kBottomMargin));
}

double ProgramPlot::XOf(double motion, const QRect& area) const {
    return area.left() + (motion - first_) / (last_ - first_) * area.width();
}

long long ProgramPlot::MotionAt(int x) const {
    if (!result_ || result_->plot.Empty()) return -1;
    const QRect area = PlotArea();
    const double motion = first_ + (x - area.left()) * (last_ - first_) / area.width();
    const long long index = std::llround(motion);
    if (index < 0 || index >= static_cast<long long>(result_->plot.Size())) return -1;
    return index;
}

double ProgramPlot::ValueOf(const check::PlotMotion& motion, int slot) const {
    return slot < 0 ? motion.tilt : motion.axis[slot];
}

void ProgramPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!result_) return;
    const QRect area = PlotArea();
    const int laneCount = static_cast<int>(lanes_.size());
    // Backgrounds, then the findings' spans, then the curves over them, and
    // a tick for every finding in the strip above the lanes.
    const QRect lanesArea = area.adjusted(0, kTickStrip, 0, 0);
    const int laneHeight = (lanesArea.height() - kLaneGap * (laneCount - 1)) / laneCount;
    for (const bool curve : {false, true}) {
        for (int n = 0; n < laneCount; ++n) {
            const QRect box(area.left(), lanesArea.top() + n * (laneHeight + kLaneGap), area.width(), laneHeight);
            DrawLane(painter, lanes_[n], box, curve);
        }
        if (!curve) DrawFindings(painter, lanesArea, false);
    }
    DrawFindings(painter, QRect(area.left(), area.top(), area.width(), kTickStrip - 2), true);
    if (hovered_ >= 0) {
        const double x = XOf(static_cast<double>(hovered_), area);
        painter.setPen(QPen(QColor(0, 0, 0, 120), 1, Qt::DashLine));
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }

    // The source lines at both edges of the view.
    painter.setPen(Qt::black);
    const auto& plot = result_->plot;
    if (!plot.Empty()) {
        const auto index = [&](double m) {
            return static_cast<std::uint64_t>(std::clamp(std::llround(m), 0LL, static_cast<long long>(plot.Size()) - 1));
        };
        const QRect strip(area.left(), area.bottom() + 3, area.width(), kBottomMargin - 4);
        painter.drawText(strip, Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("стр. %1").arg(plot[index(first_ + 0.5)].line));
        painter.drawText(strip, Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("стр. %1").arg(plot[index(last_ - 0.5)].line));
        painter.drawText(strip, Qt::AlignHCenter | Qt::AlignVCenter,
                         QStringLiteral("движения %1 – %2 из %3")
                             .arg(index(first_ + 0.5) + 1)
                             .arg(index(last_ - 0.5) + 1)
                             .arg(plot.Size()));
    }
}

void ProgramPlot::DrawLane(QPainter& painter, const Lane& lane, const QRect& box, bool curve) const {
    const auto yOf = [&](double value) {
        return box.bottom() - (value - lane.low) / (lane.high - lane.low) * box.height();
    };
    if (curve) {
        DrawCurve(painter, lane, box);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(box, lane.slot < 0 ? QColor(245, 245, 245) : kBeyondTravel);
    QString name = QStringLiteral("наклон");
    if (lane.slot >= 0) {
        const check::AxisFacts& axis = result_->axes[lane.slot];
        name = QString::fromStdString(axis.name);
        const QRectF travel(box.left(), yOf(axis.max), box.width(), yOf(axis.min) - yOf(axis.max));
        painter.fillRect(travel.intersected(QRectF(box)), kTravelBand);
        painter.setPen(QColor(120, 170, 120));
        for (const double limit : {axis.min, axis.max}) {
            const double y = yOf(limit);
            painter.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
            painter.drawText(QRectF(0, y - 8, kLeftMargin - 4, 16), Qt::AlignRight | Qt::AlignVCenter, Degrees(limit));
        }
    }
    painter.setPen(QColor(180, 180, 180));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    QFont bold = painter.font();
    bold.setBold(true);
    painter.save();
    painter.setFont(bold);
    painter.drawText(QRect(4, box.top(), kLeftMargin - 8, 18), Qt::AlignLeft | Qt::AlignTop, name);
    painter.restore();
    if (lane.slot < 0) {
        for (const double value : {0.0, 90.0}) {
            if (value > lane.high) continue;
            const double y = yOf(value);
            painter.setPen(QColor(200, 200, 200));
            painter.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
            painter.setPen(Qt::black);
            painter.drawText(QRectF(0, y - 8, kLeftMargin - 4, 16), Qt::AlignRight | Qt::AlignVCenter, Degrees(value));
        }
    }

}

void ProgramPlot::DrawCurve(QPainter& painter, const Lane& lane, const QRect& box) const {
    const auto yOf = [&](double value) {
        return box.bottom() - (value - lane.low) / (lane.high - lane.low) * box.height();
    };
    const auto& plot = result_->plot;
    if (plot.Empty()) return;
    painter.save();
    painter.setClipRect(box);
    painter.setPen(QPen(lane.slot < 0 ? kTiltCurve : kCurve, 1));
    const long long count = static_cast<long long>(plot.Size());
    const double perPixel = (last_ - first_) / box.width();
    if (perPixel < 1.0) {
        // Fewer motions than pixels: a line through every motion shown.
        painter.setRenderHint(QPainter::Antialiasing, true);
        const long long from = std::max(0LL, static_cast<long long>(std::floor(first_)) - 1);
        const long long to = std::min(count - 1, static_cast<long long>(std::ceil(last_)) + 1);
        QPolygonF line;
        for (long long m = from; m <= to; ++m) {
            line << QPointF(box.left() + (m - first_) / (last_ - first_) * box.width(), yOf(ValueOf(plot[m], lane.slot)));
        }
        painter.drawPolyline(line);
        if (perPixel < 0.1) {
            for (const QPointF& point : line) painter.drawEllipse(point, 2, 2);
        }
    } else {
        // Each pixel column: the smallest and largest value of its motions,
        // joined to the column before.
        double previousY = 0;
        bool havePrevious = false;
        for (int x = 0; x < box.width(); ++x) {
            const long long from = std::max(0LL, static_cast<long long>(std::ceil(first_ + x * perPixel)));
            const long long to = std::min(count, static_cast<long long>(std::ceil(first_ + (x + 1) * perPixel)));
            if (from >= to) continue;
            float low = ValueOf(plot[from], lane.slot), high = low;
            for (long long m = from + 1; m < to; ++m) {
                const float value = ValueOf(plot[m], lane.slot);
                low = std::min(low, value);
                high = std::max(high, value);
            }
            const double firstY = yOf(ValueOf(plot[from], lane.slot));
            const double px = box.left() + x + 0.5;
            if (havePrevious) painter.drawLine(QPointF(px - 1, previousY), QPointF(px, firstY));
            painter.drawLine(QPointF(px, yOf(low)), QPointF(px, yOf(high)));
            previousY = yOf(ValueOf(plot[to - 1], lane.slot));
            havePrevious = true;
        }
    }
    painter.restore();
}

void ProgramPlot::DrawFindings(QPainter& painter, const QRect& area, bool ticks) const {
    painter.save();
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int n = 0; n < static_cast<int>(result_->findings.size()); ++n) {
        const check::Finding& f = result_->findings[n];
        if (static_cast<double>(f.lastMotion) + 0.5 < first_ || static_cast<double>(f.motion) - 0.5 > last_) continue;
        double x0 = XOf(static_cast<double>(f.motion) - 0.5, area);
        double x1 = XOf(static_cast<double>(f.lastMotion) + 0.5, area);
        if (f.kind == check::FindingKind::Jump) {
            // A jump arrives at its motion: the step from the one before.
            x0 = XOf(static_cast<double>(f.motion) - 1, area);
            x1 = XOf(static_cast<double>(f.motion), area);
        }
        if (x1 - x0 < 3) {
            const double mid = (x0 + x1) / 2;
            x0 = mid - 1.5;
            x1 = mid + 1.5;
        }
        const bool wide = x1 - x0 >= kShadedSpanPixels;
        if (!ticks && !wide && n != selected_) continue;
        const QRectF span(x0, area.top(), x1 - x0, area.height());
        QColor colour = FindingColour(f.kind);
        if (ticks) colour.setAlpha(255);
        painter.fillRect(span, colour);
        if (n == selected_ && !ticks) {
            painter.setPen(QPen(Qt::black, 2));
            painter.drawRect(span.adjusted(-2, 1, 2, -1));
        }
    }
    painter.restore();
}

void ProgramPlot::wheelEvent(QWheelEvent* event) {
    if (!result_) return;
    const QRect area = PlotArea();
    const double steps = event->angleDelta().y() / 120.0;
    const double factor = std::pow(0.8, steps);
    const double at = first_ + (event->position().x() - area.left()) * (last_ - first_) / area.width();
    ShowMotions(at - (at - first_) * factor, at + (last_ - at) * factor);
    event->accept();
}

void ProgramPlot::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = true;
    dragX_ = event->position().toPoint().x();
    dragFirst_ = first_;
    setCursor(Qt::ClosedHandCursor);
}

void ProgramPlot::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (dragging_) {
        const double span = last_ - first_;
        const double shift = (at.x() - dragX_) * span / PlotArea().width();
        ShowMotions(dragFirst_ - shift, dragFirst_ - shift + span);
    }
    const long long motion = MotionAt(at.x());
    if (motion != hovered_) {
        hovered_ = motion;
        update();
    }
    emit MotionHovered(motion, event->globalPosition().toPoint());
}

void ProgramPlot::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = false;
    unsetCursor();
}

void ProgramPlot::leaveEvent(QEvent*) {
    hovered_ = -1;
    update();
    emit MotionHovered(-1, {});
}

}  // namespace kinecalc
