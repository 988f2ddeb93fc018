// The plot of a checked program: one lane per present axis with its travel
// shaded, one lane for the tool's tilt from +k, and every finding marked.
// For a machine with geometry also a lane for each linear axis X, Y, Z and
// one for the feed: the programmed feed and the one the axes can reach.
// Each pixel column draws the smallest and largest value of the motions it
// covers, so a million motions draw as fast as a thousand. The wheel zooms
// about the mouse, dragging pans; with Ctrl both act on the height of the
// lane under the mouse, and a double click shows that lane whole again.
// Hovering shows a readout of the motion under the mouse that stays while
// the mouse rests.
#pragma once

#include <memory>

#include <QImage>
#include <QWidget>

#include "check/motion_check.h"

class QLabel;

namespace kinecalc {

class ProgramPlot : public QWidget {
    Q_OBJECT

public:
    explicit ProgramPlot(QWidget* parent = nullptr);

    void SetResult(std::shared_ptr<const check::CheckResult> result);

    // Shows the motions first..last (indices, inclusive), at least a few.
    void ShowMotions(double first, double last);
    // The whole program, every lane at its whole height.
    void ShowAll();
    // Centres the view on a finding, zoomed in so that its run fills about a
    // third of the width, and marks it as the selected one.
    void CenterOnFinding(int finding);

    double FirstShown() const { return first_; }
    double LastShown() const { return last_; }
    // The motion under a widget x, or -1 when there is none.
    long long MotionAt(int x) const;

    // Lanes from the top: the present axes, then the tilt, then (with
    // geometry) X, Y, Z and the feed. The values shown from the bottom to
    // the top of a lane, and where the lane is drawn.
    int LaneCount() const { return static_cast<int>(lanes_.size()); }
    QString LaneName(int lane) const;
    double LaneLow(int lane) const { return lanes_[lane].low; }
    double LaneHigh(int lane) const { return lanes_[lane].high; }
    QRect LaneRect(int lane) const;
    // Zooms a lane's height by `factor` (below 1: in) keeping `at` in place.
    void ZoomLane(int lane, double factor, double at);
    void ShowLaneWhole(int lane);

    // The readout beside the mouse, or hidden for an empty text.
    void ShowReadout(const QString& text);
    const QLabel* Readout() const { return readout_; }

    // The plot as a picture, with a title line above it.
    QImage Picture(const QString& title) const;

signals:
    void MotionHovered(long long motion, QPoint globalPosition);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Lane::slot of the two lanes that show no axis.
    static constexpr int kTiltLane = -1;
    static constexpr int kFeedLane = -2;

    struct Lane {
        int slot;                  // rotary slot, LinearAxisBase + 0..2 for X, Y, Z, or one of the above
        double wholeLow, wholeHigh;  // the whole lane: travel and values
        double low, high;          // shown
    };

    int LeftMargin() const;
    QRect PlotArea() const;
    QRect LanesArea() const;
    int LaneAt(QPoint point) const;
    double XOf(double motion, const QRect& area) const;
    // The value a lane shows at a motion; `reachable` the feed lane's second
    // curve.
    float ValueOf(std::uint64_t motion, int slot, bool reachable = false) const;
    // The axis whose travel a lane shades, or nullptr (tilt, feed, a linear
    // axis without limits).
    const check::AxisFacts* TravelOf(int slot) const;
    // A lane's values in degrees (rotary axes, tilt) or in mm and mm/min.
    static bool InDegrees(int slot) { return slot == kTiltLane || (slot >= 0 && slot < check::AxisSlots); }
    QString ValueLabel(int slot, double value, int decimals) const;
    void PrepareLanes();
    // The plot with the mouse's motion marked or not (a picture).
    void Paint(QPainter& painter, bool hover) const;
    void DrawLane(QPainter& painter, const Lane& lane, const QRect& box) const;
    void DrawTicks(QPainter& painter, const Lane& lane, const QRect& box) const;
    void DrawCurve(QPainter& painter, const Lane& lane, const QRect& box, bool reachable = false) const;
    // Returns where the name is drawn.
    QRect DrawLaneName(QPainter& painter, int lane, const QRect& box) const;
    void DrawFeedLegend(QPainter& painter, const QRect& box, const QRect& name) const;
    // The lanes a finding is marked on: its axis's lane (and the feed's for
    // a speed finding), or none when it is marked across every lane.
    std::vector<int> FindingLanes(const check::Finding& finding) const;
    void DrawFindings(QPainter& painter, const QRect& area, bool ticks) const;
    void PlaceReadout();

    std::shared_ptr<const check::CheckResult> result_;
    std::vector<Lane> lanes_;
    double first_ = 0;
    double last_ = 1;
    int selected_ = -1;
    long long hovered_ = -1;
    QPoint mouse_;
    QLabel* readout_ = nullptr;
    bool dragging_ = false;
    int dragLane_ = -1;  // a lane dragged up or down (Ctrl), else -1
    QPoint dragStart_;
    double dragFirst_ = 0;
    double dragLow_ = 0;
};

}  // namespace kinecalc
