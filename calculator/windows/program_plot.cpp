/*
 * Draws a check result as a stack of lanes that share one horizontal view of motion indices
 * (first_..last_), each lane with its own value range (low..high) inside a whole range. SetResult
 * builds the lanes (each present rotary slot, then tilt, then X, Y, Z and feed when the result has
 * geometry with one travel entry per plotted motion) and shows everything. Paint serves both the
 * window (paintEvent, with the hover line) and the exported image (Picture, with a title strip).
 * The wheel and drags change the view or one lane's range, mouse moves emit MotionHovered, and the
 * readout label follows the mouse.
 */
#include "calculator/windows/program_plot.h"

#include <algorithm>
#include <cmath>

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "calculator/windows/program_check_view.h"

namespace kinecalc {

namespace {

// Pixel margins around the plot area; the bottom one holds the source-line footer.
constexpr int kRightMargin = 10;
constexpr int kTopMargin = 6;
constexpr int kBottomMargin = 22;
// Vertical gap between lanes; LaneAt returns -1 inside it.
constexpr int kLaneGap = 8;
// The narrowest motion view: ShowMotions never spans fewer than 8 motions, and an empty result
// still gets a view 8 wide.
constexpr double kFewestShown = 8;
// Height of the strip above the lanes that holds one tick per finding; LanesArea starts below it.
constexpr int kTickStrip = 12;
// A finding's span is shaded over the lanes once it is this wide; narrower
// ones (a whole program of them) show as ticks only, so the curves stay visible.
constexpr double kShadedSpanPixels = 4;
// The narrowest lane height in degrees: far below any travel's tolerance.
constexpr double kFinestLaneSpan = 1e-3;
// A value beyond the travel is marked at least this far past the limit line,
// so that an overrun of a fraction of a degree shows at any zoom.
constexpr double kOverrunMarkPixels = 3;
// Pixels between the mouse and the readout box, both across and down.
constexpr int kReadoutOffset = 16;

// Lanes with limits are filled with kBeyondTravel, then kTravelBand between the limits; the
// overrun red is drawn over the curve.
const QColor kTravelBand(222, 242, 222);
const QColor kBeyondTravel(248, 226, 226);
const QColor kCurve(20, 60, 160);
const QColor kOverrun(215, 0, 0);
const QColor kTiltCurve(90, 90, 90);
const QColor kGrid(210, 210, 210);
const QColor kLimitLine(120, 170, 120);
const QColor kLimitText(40, 110, 40);
// The feed the machine drops to is what a reader looks for: a broad warm
// line under the programmed feed's thin one, seen apart wherever they part.
const QColor kReachableFeed(240, 140, 0);
// Pen width of the reachable feed and height of its bar in the feed legend.
constexpr int kReachableFeedWidth = 3;

// Translucent fills for the shaded spans; DrawFindings makes them opaque for the tick strip. Jump
// is nearly opaque because its span covers a single step between two motions.
QColor FindingColour(check::FindingKind kind) {
    switch (kind) {
    case check::FindingKind::Limit: return QColor(220, 30, 30, 70);
    case check::FindingKind::Jump: return QColor(240, 130, 0, 220);
    case check::FindingKind::Pole: return QColor(40, 120, 230, 60);
    case check::FindingKind::Unreachable: return QColor(170, 0, 170, 70);
    case check::FindingKind::Degenerate: return QColor(120, 60, 0, 90);
    case check::FindingKind::Travel: return QColor(220, 30, 30, 70);
    case check::FindingKind::Speed: return QColor(240, 160, 0, 90);
    default: return QColor(128, 128, 128, 60);
    }
}

// Tick steps a reader of angles expects: 1-2-5 below ten degrees, then the
// fractions of a turn; millimetres and feeds step 1-2-5 throughout.
double TickStep(double span, int most, bool degrees) {
    // raw is the value span per tick. Degrees: span 400 with room for 5 ticks gives raw 80, and
    // the first step at least 80 is 90; beyond 3600 it rounds up to whole multiples of 3600.
    // Otherwise 1-2-5: raw 37 has magnitude 10 and gives 50. The floor of 1e-9 keeps log10 off
    // zero.
    const double raw = span / std::max(1, most);
    static const double steps[] = {10, 15, 30, 45, 90, 180, 360, 720, 1800, 3600};
    if (raw > 5 && degrees) {
        for (const double step : steps)
            if (step >= raw) return step;
        return 3600 * std::ceil(raw / 3600);
    }
    const double magnitude = std::pow(10.0, std::floor(std::log10(std::max(raw, 1e-9))));
    for (const double multiple : {1.0, 2.0, 5.0, 10.0})
        if (multiple * magnitude >= raw) return multiple * magnitude;
    return 10 * magnitude;
}

// Enough decimals to tell ticks apart: step 0.05 gives 2, step 0.1 gives 1 (the 1e-9 stops the
// rounding error from making it 2), at most 4.
int DecimalsOf(double step) { return step >= 1 ? 0 : std::min(4, static_cast<int>(std::ceil(-std::log10(step) - 1e-9))); }

// The decimals a limit is written with in the machine's travel: none for
// whole degrees or millimetres.
int LimitDecimals(double value) {
    // The fewest decimals (0 to 2) at which the value is whole within 1e-9, else 3: 120 gives 0,
    // 12.25 gives 2.
    for (int decimals = 0; decimals < 3; ++decimals)
        if (std::abs(value * std::pow(10.0, decimals) - std::round(value * std::pow(10.0, decimals))) < 1e-9)
            return decimals;
    return 3;
}

}  // namespace

// Mouse tracking delivers moves without a pressed button, which the hover line and readout need.
// Paint fills the whole widget, so Qt need not clear it first.
ProgramPlot::ProgramPlot(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setMinimumSize(280, 200);
    setAttribute(Qt::WA_OpaquePaintEvent);
    readout_ = new QLabel(this);
    readout_->setObjectName(QStringLiteral("Readout"));
    // The readout sits near the pointer; passing mouse events through keeps move events coming to
    // the plot.
    readout_->setAttribute(Qt::WA_TransparentForMouseEvents);
    readout_->setFrameShape(QFrame::Box);
    readout_->setMargin(3);
    readout_->setAutoFillBackground(true);
    readout_->setForegroundRole(QPalette::ToolTipText);
    readout_->setBackgroundRole(QPalette::ToolTipBase);
    // Plain text so that source lines are never read as rich text.
    readout_->setTextFormat(Qt::PlainText);
    readout_->hide();
}

// The hovered and selected indices refer to the old result's motions and findings, so both are
// cleared before the lanes are rebuilt.
void ProgramPlot::SetResult(std::shared_ptr<const check::CheckResult> result) {
    result_ = std::move(result);
    selected_ = -1;
    hovered_ = -1;
    // PrepareLanes must come first: ShowAll resets every lane to the whole range that PrepareLanes
    // set.
    PrepareLanes();
    ShowAll();
}

// Rotary lanes span both their limits and, when there are motions, the values reached, padded by
// 6% and at least 1. Limits -120..120 with data -30..95 give -120..120, pad 14.4, lane
// -134.4..134.4.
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
        lanes_.push_back({slot, low - pad, high + pad, low - pad, high + pad});
    }
    float tiltMax = 0;
    for (std::uint64_t m = 0; m < result_->plot.Size(); ++m) tiltMax = std::max(tiltMax, result_->plot[m].tilt);
    // The tilt lane runs from 4% below zero to 6% above the largest tilt, at least 10.
    const double tiltHigh = std::max(10.0, static_cast<double>(tiltMax) * 1.06);
    lanes_.push_back({kTiltLane, -tiltHigh * 0.04, tiltHigh, -tiltHigh * 0.04, tiltHigh});

    // Positions and feeds come with a machine that has geometry, one for
    // every motion plotted.
    const auto& travel = result_->travel;
    // Linear and feed values are read from travel at plot's motion indices, so these lanes exist
    // only when both have one entry per motion.
    if (!result_->hasGeometry || travel.Size() != result_->plot.Size()) return;
    for (int i = 0; i < 3; ++i) {
        const check::AxisFacts& axis = result_->linear[i];
        // A limited axis starts from its limits; an unlimited one from its first position, so its
        // lane covers the data alone. With no travel at all it stays 0..0 and the pad makes it
        // -1..1.
        double low = axis.limited ? axis.min : 0;
        double high = axis.limited ? axis.max : 0;
        if (!axis.limited && !travel.Empty()) low = high = travel[0].position[i];
        for (std::uint64_t m = 0; m < travel.Size(); ++m) {
            low = std::min(low, static_cast<double>(travel[m].position[i]));
            high = std::max(high, static_cast<double>(travel[m].position[i]));
        }
        const double pad = std::max(1.0, (high - low) * 0.06);
        lanes_.push_back({check::LinearAxisBase + i, low - pad, high + pad, low - pad, high + pad});
    }
    // The feed lane covers both programmed and reachable feeds, with a top of at least 100 mm/min.
    float feedMax = 0;
    for (std::uint64_t m = 0; m < travel.Size(); ++m)
        feedMax = std::max({feedMax, travel[m].feed, travel[m].reachableFeed});
    const double feedHigh = std::max(100.0, static_cast<double>(feedMax) * 1.06);
    lanes_.push_back({kFeedLane, -feedHigh * 0.04, feedHigh, -feedHigh * 0.04, feedHigh});
}

// Only called while a result is set: lanes exist only then.
QString ProgramPlot::LaneName(int lane) const {
    const int slot = lanes_[lane].slot;
    if (slot == kTiltLane) return tr("наклон");
    if (slot == kFeedLane) return tr("подача, мм/мин");
    if (slot >= check::LinearAxisBase) return tr("%1, мм").arg(LinearAxisName(*result_, slot - check::LinearAxisBase));
    return QString::fromStdString(result_->axes[slot].name);
}

// A null return means the lane is drawn without limits: grey ground, no limit lines, no overrun
// marks. A linear axis counts as limited only by its limited flag; a rotary slot returns its facts
// unchecked.
const check::AxisFacts* ProgramPlot::TravelOf(int slot) const {
    if (slot >= 0 && slot < check::AxisSlots) return &result_->axes[slot];
    if (slot >= check::LinearAxisBase && slot < check::LinearAxisBase + 3) {
        const check::AxisFacts& axis = result_->linear[slot - check::LinearAxisBase];
        return axis.limited ? &axis : nullptr;
    }
    return nullptr;
}

QString ProgramPlot::ValueLabel(int slot, double value, int decimals) const {
    return InDegrees(slot) ? DegreesLabel(value, decimals) : PlainLabel(value, decimals);
}

// The whole view runs from -0.5 to count - 0.5, so each motion sits in the middle of its own unit:
// 100 motions give -0.5..99.5.
void ProgramPlot::ShowAll() {
    for (Lane& lane : lanes_) {
        lane.low = lane.wholeLow;
        lane.high = lane.wholeHigh;
    }
    const double count = result_ ? static_cast<double>(result_->plot.Size()) : 0;
    ShowMotions(-0.5, std::max(count - 0.5, kFewestShown));
}

// The span is held between 8 motions and the whole, then the view is slid back inside
// -0.5..whole-0.5. With 100 motions, 95..120 keeps its span of 25 and becomes 74.5..99.5.
void ProgramPlot::ShowMotions(double first, double last) {
    const double count = result_ ? static_cast<double>(result_->plot.Size()) : 0;
    const double whole = std::max(count, kFewestShown);
    double span = std::clamp(last - first, kFewestShown, whole);
    first = std::clamp(first, -0.5, -0.5 + whole - span);
    first_ = first;
    last_ = first + span;
    update();
}

// Marks the finding for the black outline and centres it with room around: at least 60 motions, or
// three times its length. Motions 200..209 give centre 204.5 and the view 174.5..234.5.
void ProgramPlot::CenterOnFinding(int finding) {
    if (!result_ || finding < 0 || finding >= static_cast<int>(result_->findings.size())) return;
    selected_ = finding;
    const check::Finding& f = result_->findings[finding];
    const double centre = (static_cast<double>(f.motion) + static_cast<double>(f.lastMotion)) / 2;
    const double span = std::max(60.0, 3.0 * static_cast<double>(f.lastMotion - f.motion + 1));
    ShowMotions(centre - span / 2, centre + span / 2);
}

// factor below 1 zooms in, and the value `at` keeps its height in the lane. Range 0..100, factor
// 0.8, at 25: share 0.25, span 80, new range 5..85. A span reaching the whole range resets the
// lane rather than keeping an offset.
void ProgramPlot::ZoomLane(int lane, double factor, double at) {
    if (lane < 0 || lane >= LaneCount()) return;
    Lane& l = lanes_[lane];
    const double whole = l.wholeHigh - l.wholeLow;
    const double span = std::clamp((l.high - l.low) * factor, kFinestLaneSpan, whole);
    if (span >= whole) {
        ShowLaneWhole(lane);
        return;
    }
    const double share = (at - l.low) / (l.high - l.low);
    l.low = at - share * span;
    l.high = l.low + span;
    update();
}

// Out-of-range lanes are ignored, so a double click between lanes (LaneAt gives -1) does nothing.
void ProgramPlot::ShowLaneWhole(int lane) {
    if (lane < 0 || lane >= LaneCount()) return;
    lanes_[lane].low = lanes_[lane].wholeLow;
    lanes_[lane].high = lanes_[lane].wholeHigh;
    update();
}

// Measured anew on each call from the font and the lanes, and PlotArea calls it every time, so
// every geometry query repeats the measuring.
int ProgramPlot::LeftMargin() const {
    // Room for the widest label a lane may show: its limits, its whole range
    // and a zoomed-in tick with decimals.
    const QFontMetrics metrics = fontMetrics();
    int widest = metrics.horizontalAdvance(QStringLiteral("-888.888°"));
    for (const Lane& lane : lanes_) {
        for (const double value : {lane.wholeLow, lane.wholeHigh})
            widest = std::max(widest, metrics.horizontalAdvance(ValueLabel(lane.slot, value, 0)));
        if (const check::AxisFacts* axis = TravelOf(lane.slot)) {
            for (const double limit : {axis->min, axis->max})
                widest = std::max(widest, metrics.horizontalAdvance(ValueLabel(lane.slot, limit, LimitDecimals(limit))));
        }
    }
    // Ten pixels between the widest label and the lanes.
    return widest + 10;
}

// Widths and heights are held at 1 at least, so XOf, MotionAt and LaneRect never divide by zero.
QRect ProgramPlot::PlotArea() const {
    const int left = LeftMargin();
    return QRect(left, kTopMargin, std::max(1, width() - left - kRightMargin),
                 std::max(1, height() - kTopMargin - kBottomMargin));
}

QRect ProgramPlot::LanesArea() const { return PlotArea().adjusted(0, kTickStrip, 0, 0); }

// Lanes share the height equally with gaps between: 300 pixels and 4 lanes give (300 - 24) / 4 =
// 69 each; the integer remainder stays unused at the bottom.
QRect ProgramPlot::LaneRect(int lane) const {
    const QRect area = LanesArea();
    const int count = std::max(1, LaneCount());
    const int height = std::max(1, (area.height() - kLaneGap * (count - 1)) / count);
    return QRect(area.left(), area.top() + lane * (height + kLaneGap), area.width(), height);
}

// Only the height is tested, so the label column and the margins belong to the lane beside them;
// the gaps give -1.
int ProgramPlot::LaneAt(QPoint point) const {
    for (int lane = 0; lane < LaneCount(); ++lane) {
        const QRect box = LaneRect(lane);
        // The lane's labels to its left belong to it too.
        if (point.y() >= box.top() && point.y() <= box.bottom()) return lane;
    }
    return -1;
}

// Linear in the view: first_ maps to the left edge, last_ to the right.
double ProgramPlot::XOf(double motion, const QRect& area) const {
    return area.left() + (motion - first_) / (last_ - first_) * area.width();
}

// The inverse of XOf rounded to the nearest motion; -1 outside the motions or with no result.
long long ProgramPlot::MotionAt(int x) const {
    if (!result_ || result_->plot.Empty()) return -1;
    const QRect area = PlotArea();
    const double motion = first_ + (x - area.left()) * (last_ - first_) / area.width();
    const long long index = std::llround(motion);
    if (index < 0 || index >= static_cast<long long>(result_->plot.Size())) return -1;
    return index;
}

// travel is indexed only for linear and feed lanes, which PrepareLanes creates only when travel
// has one entry per plotted motion.
float ProgramPlot::ValueOf(std::uint64_t motion, int slot, bool reachable) const {
    if (slot == kTiltLane) return result_->plot[motion].tilt;
    if (slot == kFeedLane) return reachable ? result_->travel[motion].reachableFeed : result_->travel[motion].feed;
    if (slot >= check::LinearAxisBase) return result_->travel[motion].position[slot - check::LinearAxisBase];
    return result_->plot[motion].axis[slot];
}

void ProgramPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter, true);
}

// The exported image: a bold title strip, elided in the middle, above the plot drawn without the
// hover line. The image holds the screen's device pixels, while the painter works in logical
// pixels through the set ratio.
QImage ProgramPlot::Picture(const QString& title) const {
    QFont bold = font();
    bold.setBold(true);
    const int titleHeight = QFontMetrics(bold).height() + 8;
    // At the screen's pixel density, as sharp as the window shows it.
    const qreal ratio = devicePixelRatioF();
    QImage image(QSize(width(), height() + titleHeight) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(bold);
    painter.setPen(Qt::black);
    painter.drawText(QRect(8, 0, width() - 16, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(bold).elidedText(title, Qt::ElideMiddle, width() - 16));
    painter.setFont(font());
    painter.translate(0, titleHeight);
    Paint(painter, false);
    return image;
}

// Everything is white first; without a result nothing else is drawn.
void ProgramPlot::Paint(QPainter& painter, bool hover) const {
    painter.fillRect(rect(), Qt::white);
    if (!result_) return;
    const QRect area = PlotArea();
    // Backgrounds, then the findings' spans, then the curves over them, and
    // a tick for every finding in the strip above the lanes.
    for (int n = 0; n < LaneCount(); ++n) DrawLane(painter, lanes_[n], LaneRect(n));
    DrawFindings(painter, LanesArea(), false);
    for (int n = 0; n < LaneCount(); ++n) {
        // The broad reachable feed is drawn before the thin programmed feed, so the thin one stays
        // visible on top; the legend is placed from the rectangle of the lane's name.
        if (lanes_[n].slot == kFeedLane) {
            // The feeds over their names: where the machine drops the feed
            // matters more than the words it crosses.
            DrawFeedLegend(painter, LaneRect(n), DrawLaneName(painter, n, LaneRect(n)));
            DrawCurve(painter, lanes_[n], LaneRect(n), true);
            DrawCurve(painter, lanes_[n], LaneRect(n));
        } else {
            // Curve first, then the name, so the name's ground covers the curve.
            DrawCurve(painter, lanes_[n], LaneRect(n));
            DrawLaneName(painter, n, LaneRect(n));
        }
    }
    // The tick pass, in the strip above the lanes, two pixels short of it to leave a gap.
    DrawFindings(painter, QRect(area.left(), area.top(), area.width(), kTickStrip - 2), true);
    if (hover && hovered_ >= 0) {
        const double x = XOf(static_cast<double>(hovered_), area);
        painter.setPen(QPen(QColor(0, 0, 0, 120), 1, Qt::DashLine));
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }

    // The source lines at both edges of the view.
    painter.setPen(Qt::black);
    // Footer: the source lines of the first and last motion whose centre is in view. first_ of
    // -0.5 gives index 0 and motion 1, since the shown counts are one-based.
    const auto& plot = result_->plot;
    if (!plot.Empty()) {
        const auto index = [&](double m) {
            return static_cast<std::uint64_t>(std::clamp(std::llround(m), 0LL, static_cast<long long>(plot.Size()) - 1));
        };
        const QRect strip(area.left(), area.bottom() + 3, area.width(), kBottomMargin - 4);
        const QString firstLine = tr("стр. %1").arg(plot[index(first_ + 0.5)].line);
        const QString lastLine = tr("стр. %1").arg(plot[index(last_ - 0.5)].line);
        const QString motions = tr("движения %1 – %2 из %3")
                                    .arg(index(first_ + 0.5) + 1)
                                    .arg(index(last_ - 0.5) + 1)
                                    .arg(plot.Size());
        painter.drawText(strip, Qt::AlignLeft | Qt::AlignVCenter, firstLine);
        painter.drawText(strip, Qt::AlignRight | Qt::AlignVCenter, lastLine);
        // The motions between the two lines where they leave room for them.
        const QFontMetrics metrics = painter.fontMetrics();
        // Centred text needs the wider of the two side labels clear on both sides.
        const int room = strip.width() - 2 * std::max(metrics.horizontalAdvance(firstLine), metrics.horizontalAdvance(lastLine));
        if (metrics.horizontalAdvance(motions) + 16 <= room)
            painter.drawText(strip, Qt::AlignHCenter | Qt::AlignVCenter, motions);
    }
}

// Antialiasing off keeps band edges and the border on whole pixels.
void ProgramPlot::DrawLane(QPainter& painter, const Lane& lane, const QRect& box) const {
    const auto yOf = [&](double value) {
        return box.bottom() - (value - lane.low) / (lane.high - lane.low) * box.height();
    };
    painter.setRenderHint(QPainter::Antialiasing, false);
    const check::AxisFacts* axis = TravelOf(lane.slot);
    // A lane with limits is first filled as beyond travel; the band between the limits is then
    // laid over it, clipped to the lane.
    painter.fillRect(box, axis == nullptr ? QColor(245, 245, 245) : kBeyondTravel);
    if (axis != nullptr) {
        const QRectF travel(box.left(), yOf(axis->max), box.width(), yOf(axis->min) - yOf(axis->max));
        painter.fillRect(travel.intersected(QRectF(box)), kTravelBand);
    }
    DrawTicks(painter, lane, box);
    painter.setPen(QColor(180, 180, 180));
    // The border goes over the tick lines.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
}

// labels spans the lane plus half a text height each side; a tick whose label would leave it is
// skipped. Limit lines and labels come first, and their heights are kept so that no tick label
// falls within 1.25 text heights of them.
void ProgramPlot::DrawTicks(QPainter& painter, const Lane& lane, const QRect& box) const {
    const auto yOf = [&](double value) {
        return box.bottom() - (value - lane.low) / (lane.high - lane.low) * box.height();
    };
    const int textHeight = fontMetrics().height();
    const QRect labels(0, box.top() - textHeight / 2, LeftMargin() - 4, box.height() + textHeight);
    std::vector<double> limitYs;
    if (const check::AxisFacts* axis = TravelOf(lane.slot)) {
        for (const double limit : {axis->min, axis->max}) {
            const double y = yOf(limit);
            if (y < box.top() - 0.5 || y > box.bottom() + 0.5) continue;
            limitYs.push_back(y);
            painter.setPen(kLimitLine);
            painter.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
            painter.setPen(kLimitText);
            painter.drawText(QRectF(0, y - textHeight / 2.0, LeftMargin() - 4, textHeight), Qt::AlignRight | Qt::AlignVCenter,
                             ValueLabel(lane.slot, limit, LimitDecimals(limit)));
        }
    }
    // Ticks at round values, as many as fit one above the other, none over
    // a limit's label.
    double step = TickStep(lane.high - lane.low, std::max(1, box.height() / (2 * textHeight)), InDegrees(lane.slot));
    // A lane too low for two ticks at that step still shows its scale: a
    // round value below its top as well as zero, as a reader of the feed or
    // the tilt needs to know how high a line runs.
    if (step > (lane.high - lane.low) / 2 && box.height() >= textHeight)
        step = TickStep((lane.high - lane.low) / 2.5, 1, InDegrees(lane.slot));
    // Starts far away so that the first tick is always allowed; later labels must be a text height
    // apart.
    double lastLabelY = -1e9;
    const int decimals = DecimalsOf(step);
    // From the first multiple of step at or above low.
    for (double value = std::ceil(lane.low / step) * step; value <= lane.high; value += step) {
        const double y = yOf(value);
        if (!labels.contains(QPoint(0, static_cast<int>(y)))) continue;
        const bool nearLimit = std::any_of(limitYs.begin(), limitYs.end(),
                                           [&](double limitY) { return std::abs(limitY - y) < 1.25 * textHeight; });
        if (nearLimit || std::abs(y - lastLabelY) < textHeight) continue;
        lastLabelY = y;
        painter.setPen(kGrid);
        painter.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, y - textHeight / 2.0, LeftMargin() - 4, textHeight), Qt::AlignRight | Qt::AlignVCenter,
                         ValueLabel(lane.slot, value, decimals));
    }
}

// Draws one lane's values in the view, clipped to it. perPixel is motions per pixel column and
// chooses between a line through each motion and one min-max column per pixel. reachable picks the
// reachable feed for the feed lane.
void ProgramPlot::DrawCurve(QPainter& painter, const Lane& lane, const QRect& box, bool reachable) const {
    const auto yOf = [&](double value) {
        return box.bottom() - (value - lane.low) / (lane.high - lane.low) * box.height();
    };
    const auto& plot = result_->plot;
    painter.save();
    painter.setClipRect(box);
    if (!plot.Empty()) {
        if (reachable)
            painter.setPen(QPen(kReachableFeed, kReachableFeedWidth, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        else
            painter.setPen(QPen(lane.slot == kTiltLane ? kTiltCurve : kCurve, 1));
        const long long count = static_cast<long long>(plot.Size());
        const double perPixel = (last_ - first_) / box.width();
        const check::AxisFacts* travel = TravelOf(lane.slot);
        const bool hasTravel = travel != nullptr;
        const double travelMin = hasTravel ? travel->min : 0;
        const double travelMax = hasTravel ? travel->max : 0;
        // Values beyond the travel in red, at least a few pixels past the
        // limit line however small the overrun.
        std::vector<QLineF> overruns;
        // Collected while drawing and painted after the curve, red and at least 3 pixels past the
        // limit. A limit at y 50 and a value at y 49.8 give a mark from 50 to 47 (up the screen is
        // smaller y).
        const auto markOverrun = [&](double x, double low, double high) {
            if (!hasTravel) return;
            if (high > travelMax) {
                const double y = yOf(travelMax);
                overruns.emplace_back(x, y, x, std::min(yOf(high), y - kOverrunMarkPixels));
            }
            if (low < travelMin) {
                const double y = yOf(travelMin);
                overruns.emplace_back(x, y, x, std::max(yOf(low), y + kOverrunMarkPixels));
            }
        };
        if (perPixel < 1.0) {
            // Fewer motions than pixels: a line through every motion shown.
            painter.setRenderHint(QPainter::Antialiasing, true);
            // One motion beyond each edge, so that the line runs out of the view instead of
            // stopping short.
            const long long from = std::max(0LL, static_cast<long long>(std::floor(first_)) - 1);
            const long long to = std::min(count - 1, static_cast<long long>(std::ceil(last_)) + 1);
            QPolygonF line;
            for (long long m = from; m <= to; ++m) {
                const double value = ValueOf(m, lane.slot, reachable);
                const double x = box.left() + (m - first_) / (last_ - first_) * box.width();
                line << QPointF(x, yOf(value));
                markOverrun(x, value, value);
            }
            painter.drawPolyline(line);
            // More than ten pixels per motion: each motion also gets a dot.
            if (perPixel < 0.1) {
                for (const QPointF& point : line) painter.drawEllipse(point, 2, 2);
            }
        } else {
            // Each pixel column: the smallest and largest value of its motions,
            // joined to the column before.
            double previousY = 0;
            bool havePrevious = false;
            for (int x = 0; x < box.width(); ++x) {
                // Column x takes the motions from ceil(first_ + x * perPixel) up to, not
                // including, ceil(first_ + (x + 1) * perPixel). With first_ -0.5 and perPixel 2.5,
                // column 0 takes 0 and 1, column 1 takes 2 to 4.
                const long long from = std::max(0LL, static_cast<long long>(std::ceil(first_ + x * perPixel)));
                const long long to = std::min(count, static_cast<long long>(std::ceil(first_ + (x + 1) * perPixel)));
                if (from >= to) continue;
                float low = ValueOf(from, lane.slot, reachable), high = low;
                for (long long m = from + 1; m < to; ++m) {
                    const float value = ValueOf(m, lane.slot, reachable);
                    low = std::min(low, value);
                    high = std::max(high, value);
                }
                const double firstY = yOf(ValueOf(from, lane.slot, reachable));
                const double px = box.left() + x + 0.5;
                // A segment from the previous column's last value to this column's first keeps
                // steps between columns visible.
                if (havePrevious) painter.drawLine(QPointF(px - 1, previousY), QPointF(px, firstY));
                painter.drawLine(QPointF(px, yOf(low)), QPointF(px, yOf(high)));
                markOverrun(px, low, high);
                previousY = yOf(ValueOf(to - 1, lane.slot, reachable));
                havePrevious = true;
            }
        }
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(kOverrun, 2));
        painter.drawLines(overruns.data(), static_cast<int>(overruns.size()));
    }
    painter.restore();
}

// The bold name with a little padding, 4 pixels in and 2 down from the lane's top left, on
// translucent white. The returned rectangle lets DrawFeedLegend place itself beside it.
QRect ProgramPlot::DrawLaneName(QPainter& painter, int lane, const QRect& box) const {
    // The lane's name inside it, on a ground of its own, clear of the ticks;
    // the feed's at the bottom, as the programmed feed runs along the top.
    painter.save();
    painter.setClipRect(box);
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    const QString name = LaneName(lane);
    // boundingRect may start above or left of the origin; moving it to the origin before placing
    // keeps the padding even.
    QRect label = painter.fontMetrics().boundingRect(name).translated(-painter.fontMetrics().boundingRect(name).topLeft())
                            .adjusted(-3, -1, 3, 1)
                            .translated(box.left() + 4, box.top() + 2);
    if (lanes_[lane].slot == kFeedLane) label.moveBottom(box.bottom() - 2);
    painter.fillRect(label, QColor(255, 255, 255, 210));
    painter.setPen(Qt::black);
    painter.drawText(label, Qt::AlignCenter, name);
    painter.restore();
    return label;
}

// The ground holds both words plus 18 pixels: 5 before, 9 between and 4 after. When it would cross
// the lane's right edge it moves above the name; when it still does not fit the lane it is left
// out.
void ProgramPlot::DrawFeedLegend(QPainter& painter, const QRect& box, const QRect& name) const {
    // Each line's name in its colour, underlined as the line is drawn:
    // beside the lane's name, else above it where the lane is tall enough,
    // else left to the readout.
    const QFontMetrics metrics = painter.fontMetrics();
    const QString programmed = tr("заданная");
    const QString reachable = tr("достижимая");
    const int programmedWidth = metrics.horizontalAdvance(programmed);
    const int reachableWidth = metrics.horizontalAdvance(reachable);
    QRect ground(name.right() + 4, name.top(), programmedWidth + reachableWidth + 18, name.height());
    if (ground.right() > box.right() - 2) ground.moveTopLeft(QPoint(name.left(), name.top() - name.height() - 2));
    if (!box.contains(ground)) return;
    painter.save();
    painter.setClipRect(box);
    painter.fillRect(ground, QColor(255, 255, 255, 210));
    const QRect first(ground.left() + 5, ground.top(), programmedWidth, ground.height() - 3);
    const QRect second(first.right() + 9, ground.top(), reachableWidth, ground.height() - 3);
    painter.setPen(kCurve);
    painter.drawText(first, Qt::AlignCenter, programmed);
    painter.drawLine(first.left(), ground.bottom() - 1, first.right(), ground.bottom() - 1);
    painter.setPen(kReachableFeed.darker(130));
    painter.drawText(second, Qt::AlignCenter, reachable);
    // The reachable word is underlined with a bar as broad as its line, the programmed one with a
    // thin line, as the curves are drawn.
    painter.fillRect(QRect(second.left(), ground.bottom() - 2, second.width(), kReachableFeedWidth), kReachableFeed);
    painter.restore();
}

// Only travel and speed findings get lanes: the lane of their axis (a negative axis names none),
// and for speed also the feed lane. An empty list makes DrawFindings shade across the whole area.
std::vector<int> ProgramPlot::FindingLanes(const check::Finding& finding) const {
    std::vector<int> lanes;
    if (finding.kind != check::FindingKind::Travel && finding.kind != check::FindingKind::Speed) return lanes;
    for (int n = 0; n < LaneCount(); ++n) {
        const int slot = lanes_[n].slot;
        if ((finding.axis >= 0 && slot == finding.axis) ||
            (finding.kind == check::FindingKind::Speed && slot == kFeedLane))
            lanes.push_back(n);
    }
    return lanes;
}

// Used twice: shaded spans over the lanes, then opaque ticks in the strip. A finding covers its
// motions from half a motion before the first to half after the last; those wholly out of view are
// skipped.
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
        // Spans narrower than 3 pixels are widened to 3 about their middle, so each tick stays
        // visible; that is still below kShadedSpanPixels, so such findings get no shading unless
        // selected.
        if (x1 - x0 < 3) {
            const double mid = (x0 + x1) / 2;
            x0 = mid - 1.5;
            x1 = mid + 1.5;
        }
        const bool wide = x1 - x0 >= kShadedSpanPixels;
        // The shading pass skips narrow findings except the selected one; the tick pass draws
        // every finding.
        if (!ticks && !wide && n != selected_) continue;
        // Travel and speed findings on their own lanes, the others across all.
        std::vector<QRectF> spans;
        const std::vector<int> lanes = ticks ? std::vector<int>() : FindingLanes(f);
        for (const int lane : lanes) {
            const QRect box = LaneRect(lane);
            spans.emplace_back(x0, box.top(), x1 - x0, box.height());
        }
        if (lanes.empty()) spans.emplace_back(x0, area.top(), x1 - x0, area.height());
        QColor colour = FindingColour(f.kind);
        if (ticks) colour.setAlpha(255);
        for (const QRectF& span : spans) {
            painter.fillRect(span, colour);
            // The selected finding is outlined in black on the lanes only, not in the tick strip.
            if (n == selected_ && !ticks) {
                painter.setPen(QPen(Qt::black, 2));
                painter.drawRect(span.adjusted(-2, 1, 2, -1));
            }
        }
    }
    painter.restore();
}

// Empty text hides the readout.
void ProgramPlot::ShowReadout(const QString& text) {
    if (text.isEmpty()) {
        readout_->hide();
        return;
    }
    // Each line cut to the plot's width: a long source line must not push
    // the values out of sight.
    QStringList lines = text.split(QLatin1Char('\n'));
    // At least 40 pixels, so a narrow plot still shows the start of each line.
    const int room = std::max(40, width() - 2 * readout_->margin() - 2 * readout_->frameWidth() - 4);
    for (QString& line : lines) line = readout_->fontMetrics().elidedText(line, Qt::ElideRight, room);
    readout_->setText(lines.join(QLatin1Char('\n')));
    // Sized to the new text before placing, as PlaceReadout reads its size.
    readout_->adjustSize();
    PlaceReadout();
    readout_->show();
    readout_->raise();
}

// Reads mouse_, which mouseMoveEvent stores. The clamp keeps the box inside the widget; a box
// wider than the widget is pinned to its left edge.
void ProgramPlot::PlaceReadout() {
    // Below and right of the mouse where it fits, else on the other side;
    // never over the mouse, which would hide the motion read.
    const QSize size = readout_->size();
    int x = mouse_.x() + kReadoutOffset;
    if (x + size.width() > width()) x = mouse_.x() - kReadoutOffset - size.width();
    int y = mouse_.y() + kReadoutOffset;
    if (y + size.height() > height()) y = mouse_.y() - kReadoutOffset - size.height();
    readout_->move(std::clamp(x, 0, std::max(0, width() - size.width())), std::clamp(y, 0, std::max(0, height() - size.height())));
}

// Over a motion the ToolTip event is consumed, so no tooltip covers the readout.
bool ProgramPlot::event(QEvent* event) {
    // Over a motion the readout is the tooltip: the general one, which tells
    // how to zoom, shows only over the margins.
    if (event->type() == QEvent::ToolTip && hovered_ >= 0) return true;
    return QWidget::event(event);
}

// One wheel notch is 120 units and scales the view by 0.8 (in) or 1.25 (out). With Control it
// zooms the lane under the pointer about the value there; otherwise the motions, keeping the
// motion under the pointer fixed: view 0..100 at 25 becomes 5..85.
void ProgramPlot::wheelEvent(QWheelEvent* event) {
    if (!result_) return;
    const double steps = event->angleDelta().y() / 120.0;
    const double factor = std::pow(0.8, steps);
    if (event->modifiers() & Qt::ControlModifier) {
        const int lane = LaneAt(event->position().toPoint());
        if (lane >= 0) {
            const QRect box = LaneRect(lane);
            const Lane& l = lanes_[lane];
            const double at = l.low + (box.bottom() - event->position().y()) / box.height() * (l.high - l.low);
            ZoomLane(lane, factor, at);
        }
        // Control over the gaps between lanes is accepted too, though it changes nothing.
        event->accept();
        return;
    }
    const QRect area = PlotArea();
    const double at = first_ + (event->position().x() - area.left()) * (last_ - first_) / area.width();
    ShowMotions(at - (at - first_) * factor, at + (last_ - at) * factor);
    event->accept();
}

// Left button only. The start point and the view at the press are kept so that moves work from
// them; Control chooses a vertical drag of the lane under the pointer.
void ProgramPlot::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = true;
    dragStart_ = event->position().toPoint();
    dragFirst_ = first_;
    dragLane_ = (event->modifiers() & Qt::ControlModifier) ? LaneAt(dragStart_) : -1;
    if (dragLane_ >= 0) dragLow_ = lanes_[dragLane_].low;
    setCursor(dragLane_ >= 0 ? Qt::SizeVerCursor : Qt::ClosedHandCursor);
}

// Drags are computed from the press, not step by step, so they do not drift. Both move the content
// with the pointer: down raises the lane's low, right lowers first_. The lane drag is not held
// within the whole range; the motion drag is, through ShowMotions.
void ProgramPlot::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    mouse_ = at;
    if (dragging_ && dragLane_ >= 0) {
        Lane& lane = lanes_[dragLane_];
        const double span = lane.high - lane.low;
        lane.low = dragLow_ + (at.y() - dragStart_.y()) * span / LaneRect(dragLane_).height();
        lane.high = lane.low + span;
        update();
    } else if (dragging_) {
        const double span = last_ - first_;
        const double shift = (at.x() - dragStart_.x()) * span / PlotArea().width();
        ShowMotions(dragFirst_ - shift, dragFirst_ - shift + span);
    }
    // Over the lanes only: over the labels to their left the general
    // tooltip tells how to zoom.
    const QRect area = PlotArea();
    // Hover counts only between the plot area's left and right edges.
    const long long motion = at.x() >= area.left() && at.x() <= area.right() ? MotionAt(at.x()) : -1;
    // Repaints only when the hovered motion changes; the signal goes out on every move.
    if (motion != hovered_) {
        hovered_ = motion;
        update();
    }
    emit MotionHovered(motion, event->globalPosition().toPoint());
}

// Ends either drag and restores the cursor.
void ProgramPlot::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = false;
    dragLane_ = -1;
    unsetCursor();
}

void ProgramPlot::mouseDoubleClickEvent(QMouseEvent* event) {
    ShowLaneWhole(LaneAt(event->position().toPoint()));
}

// Clears the hover line and the readout, and tells listeners with -1 that no motion is hovered.
void ProgramPlot::leaveEvent(QEvent*) {
    hovered_ = -1;
    readout_->hide();
    update();
    emit MotionHovered(-1, {});
}

}  // namespace kinecalc
