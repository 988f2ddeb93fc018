// The plot of a comparison over the NC motions: a lane of the angle
// between the tool directions and one of the distance between the tips,
// each with its tolerance marked as a dashed line, and every finding shaded
// across both in its severity's colour. A motion with no CL partner leaves
// a gap. Each pixel column draws the largest value of the motions it
// covers, so that a single deviating block is never lost between its
// neighbours. The wheel zooms about the mouse, dragging pans.
#pragma once

#include <memory>

#include <QImage>
#include <QWidget>

#include "compare/compare_files.h"

namespace kinecalc {

class ComparePlot : public QWidget {
    Q_OBJECT

public:
    explicit ComparePlot(QWidget* parent = nullptr);

    void SetResult(std::shared_ptr<const compare::CompareResult> result, const compare::CompareOptions& options);

    void ShowMotions(double first, double last);
    void ShowAll();
    // Centres on a finding, its run about a third of the width, marked.
    void CenterOnFinding(int finding);
    double FirstShown() const { return first_; }
    double LastShown() const { return last_; }

    static constexpr int LaneCount = 2;  // angle, distance
    QString LaneName(int lane) const;
    // The lane's top value (its bottom is 0) and where it is drawn.
    double LaneHigh(int lane) const { return high_[lane]; }
    QRect LaneRect(int lane) const;
    // The widget y of a lane's value.
    int YOf(int lane, double value) const;

    QImage Picture(const QString& title) const;

signals:
    // A click on the plot: the motion under it (index), or -1.
    void MotionClicked(long long motion);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QRect PlotArea() const;
    double XOf(double motion) const;
    long long MotionAt(int x) const;
    double ValueOf(std::uint64_t motion, int lane) const;
    void Paint(QPainter& painter) const;
    void DrawLane(QPainter& painter, int lane) const;

    std::shared_ptr<const compare::CompareResult> result_;
    compare::CompareOptions options_;
    double high_[LaneCount] = {1, 1};
    double first_ = 0;
    double last_ = 1;
    int selected_ = -1;
    bool dragging_ = false;
    bool dragged_ = false;
    QPoint dragStart_;
    double dragFirst_ = 0;
};

}  // namespace kinecalc
