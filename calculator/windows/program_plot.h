// The plot of a checked program: one lane per present axis with its travel
// shaded, one lane for the tool's tilt from +k, and every finding marked.
// Each pixel column draws the smallest and largest value of the motions it
// covers, so a million motions draw as fast as a thousand. The wheel zooms
// about the mouse, dragging pans, hovering reports the motion under the mouse.
#pragma once

#include <memory>

#include <QWidget>

#include "check/motion_check.h"

namespace kinecalc {

class ProgramPlot : public QWidget {
    Q_OBJECT

public:
    explicit ProgramPlot(QWidget* parent = nullptr);

    void SetResult(std::shared_ptr<const check::CheckResult> result);

    // Shows the motions first..last (indices, inclusive), at least a few.
    void ShowMotions(double first, double last);
    void ShowAll();
    // Centres the view on a finding, zoomed in so that its run fills about a
    // third of the width, and marks it as the selected one.
    void CenterOnFinding(int finding);

    double FirstShown() const { return first_; }
    double LastShown() const { return last_; }
    // The motion under a widget x, or -1 when there is none.
    long long MotionAt(int x) const;

signals:
    void MotionHovered(long long motion, QPoint globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Lane {
        int slot;  // axis slot, or -1 for the tilt
        double low, high;
    };

    QRect PlotArea() const;
    double XOf(double motion, const QRect& area) const;
    double ValueOf(const check::PlotMotion& motion, int slot) const;
    void PrepareLanes();
    void DrawLane(QPainter& painter, const Lane& lane, const QRect& box, bool curve) const;
    void DrawCurve(QPainter& painter, const Lane& lane, const QRect& box) const;
    void DrawFindings(QPainter& painter, const QRect& area, bool ticks) const;

    std::shared_ptr<const check::CheckResult> result_;
    std::vector<Lane> lanes_;
    double first_ = 0;
    double last_ = 1;
    int selected_ = -1;
    long long hovered_ = -1;
    bool dragging_ = false;
    int dragX_ = 0;
    double dragFirst_ = 0;
};

}  // namespace kinecalc
