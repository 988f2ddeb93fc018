#include "calculator/windows/own_machine_picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "engine/scheme_axes.h"

namespace kinecalc {

namespace {

// By angle slot: A, B, C (Theta, Phi for the spherical scheme).
const QColor kAxisColors[3] = {QColor(200, 30, 30), QColor(20, 140, 40), QColor(30, 60, 210)};
const QColor kTriadColor(60, 60, 60);
// The corner triad's origin and the screen length of each of its arrows: the
// same length for all three, so that the receding Y is not shortened into
// the gap between X and Z.
const QPointF kTriadOrigin(16, 50);
constexpr double kTriadLength = 26;

Vec3 Rotate(const Vec3& u, double degrees, const Vec3& p) {
    const double a = degrees * std::numbers::pi / 180;
    const double along = u[0] * p[0] + u[1] * p[1] + u[2] * p[2];
    const Vec3 across = {p[0] - along * u[0], p[1] - along * u[1], p[2] - along * u[2]};
    const Vec3 turned = {u[1] * across[2] - u[2] * across[1], u[2] * across[0] - u[0] * across[2],
                         u[0] * across[1] - u[1] * across[0]};
    const double c = std::cos(a), s = std::sin(a);
    return {along * u[0] + across[0] * c + turned[0] * s, along * u[1] + across[1] * c + turned[1] * s,
            along * u[2] + across[2] * c + turned[2] * s};
}

Vec3 Add(const Vec3& a, const Vec3& b, double scale = 1) {
    return {a[0] + scale * b[0], a[1] + scale * b[1], a[2] + scale * b[2]};
}

QPointF Unit(const QPointF& d) {
    const double length = std::hypot(d.x(), d.y());
    return length < 1e-9 ? QPointF(1, 0) : d / length;
}

// A rotation as a chain of (axis, angle) applied right to left.
struct Chain {
    Vec3 axis[2];
    double angle[2];
    int count = 0;
    Vec3 Apply(Vec3 p) const {
        for (int n = count - 1; n >= 0; --n) p = Rotate(axis[n], angle[n], p);
        return p;
    }
};

// Draws in an oblique view and remembers what it drew, so that the labels,
// placed last, keep clear of every arrow, curved arrow and earlier label.
class Sketch {
public:
    Sketch(QPainter& painter, const QSize& size)
        : painter_(painter),
          picture_(QPointF(0, 0), QSizeF(size)),
          scale_(size.width() / 4.6),
          origin_(size.width() / 2.0 - 0.2 * scale_, size.height() - 1.35 * scale_) {}

    // Oblique: x to the right, z up, y receding up and to the right.
    QPointF At(const Vec3& p) const {
        return {origin_.x() + scale_ * (p[0] + 0.42 * p[1]), origin_.y() - scale_ * (p[2] + 0.26 * p[1])};
    }

    void Arrow(const Vec3& from, const Vec3& to, const QColor& color, double width) {
        ScreenArrow(At(from), At(to), color, width);
    }

    void ScreenArrow(const QPointF& a, const QPointF& b, const QColor& color, double width) {
        painter_.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
        painter_.drawLine(a, b);
        lines_.push_back(QLineF(a, b));
        Head(a, b, color);
    }

    // A line labels keep off, such as the tool.
    void Line(const Vec3& from, const Vec3& to, const QPen& pen) {
        painter_.setPen(pen);
        painter_.drawLine(At(from), At(to));
        lines_.push_back(QLineF(At(from), At(to)));
    }

    // The positive sense about axis u through centre: three quarters of a
    // circle, right-handed, ending in an arrowhead.
    void Sense(const Vec3& centre, const Vec3& u, double radius, const QColor& color) {
        const Vec3 helper = std::fabs(u[2]) < 0.9 ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
        Vec3 e1 = {helper[1] * u[2] - helper[2] * u[1], helper[2] * u[0] - helper[0] * u[2],
                   helper[0] * u[1] - helper[1] * u[0]};
        const double n = std::sqrt(e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2]);
        for (double& c : e1) c /= n;
        const Vec3 e2 = {u[1] * e1[2] - u[2] * e1[1], u[2] * e1[0] - u[0] * e1[2], u[0] * e1[1] - u[1] * e1[0]};
        QPainterPath path;
        QPointF last, beforeLast;
        for (int step = 0; step <= 27; ++step) {
            const double phi = step * (1.5 * std::numbers::pi / 27);
            const QPointF point = At(Add(Add(centre, e1, radius * std::cos(phi)), e2, radius * std::sin(phi)));
            if (step == 0) path.moveTo(point);
            else path.lineTo(point);
            beforeLast = last;
            last = point;
        }
        painter_.setPen(QPen(color, 1.6));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawPath(path);
        taken_.push_back(path.boundingRect().adjusted(-1, -1, 1, 1));
        Head(beforeLast, last, color);
    }

    void Polygon(const QVector<Vec3>& corners, const QColor& fill, const QColor& edge) {
        QPolygonF polygon;
        for (const Vec3& corner : corners) polygon << At(corner);
        painter_.setPen(QPen(edge, 1.2));
        painter_.setBrush(fill);
        painter_.drawPolygon(polygon);
    }

    // A line of text across the bottom; labels keep off it.
    void Caption(const QString& text, const QColor& color) {
        const QRectF rect(0, picture_.height() - 22, picture_.width(), 20);
        painter_.setPen(color);
        painter_.drawText(rect, Qt::AlignCenter, text);
        taken_.push_back(painter_.boundingRect(rect, Qt::AlignCenter, text));
    }

    // A label beyond `tip` in the screen direction `along` (the way its arrow
    // points), on a white ground. Where that place is taken or off the
    // picture, it goes aslant or beside the tip, then farther out.
    void Label(const QPointF& tip, const QPointF& along, const QString& text, const QColor& color) {
        const QFontMetricsF metrics(painter_.font());
        const QSizeF size(metrics.horizontalAdvance(text) + 4, metrics.height());
        const QPointF out = Unit(along), side(-out.y(), out.x());
        const QPointF directions[5] = {out, Unit(out + side), Unit(out - side), side, -side};
        auto placed = [&](const QPointF& direction, double gap) {
            // The rectangle's nearest point lies `gap` from the tip.
            const double reach =
                std::fabs(direction.x()) * size.width() / 2 + std::fabs(direction.y()) * size.height() / 2;
            const QPointF centre = tip + direction * (gap + reach);
            return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
        };
        QRectF rect;
        bool found = false;
        for (double gap = 3; gap <= 40 && !found; gap += 3) {
            for (const QPointF& direction : directions) {
                rect = placed(direction, gap);
                if (picture_.contains(rect) && Clear(rect)) {
                    found = true;
                    break;
                }
            }
        }
        if (!found) {
            // Nowhere clear: beyond the tip, kept on the picture.
            rect = placed(out, 3);
            rect.moveLeft(std::clamp(rect.left(), 0.0, picture_.width() - rect.width()));
            rect.moveTop(std::clamp(rect.top(), 0.0, picture_.height() - rect.height()));
        }
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(QColor(255, 255, 255, 220));
        painter_.drawRect(rect);
        painter_.setPen(color);
        painter_.drawText(rect, Qt::AlignCenter, text);
        taken_.push_back(rect);
    }

private:
    void Head(const QPointF& a, const QPointF& b, const QColor& color) {
        const QPointF d = b - a;
        const double length = std::hypot(d.x(), d.y());
        if (length < 1e-6) return;
        const QPointF unit = d / length, normal(-unit.y(), unit.x());
        QPolygonF head;
        head << b << b - 8 * unit + 4 * normal << b - 8 * unit - 4 * normal;
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(color);
        painter_.drawPolygon(head);
        taken_.push_back(head.boundingRect());
    }

    bool Clear(const QRectF& rect) const {
        for (const QRectF& taken : taken_)
            if (taken.intersects(rect)) return false;
        const QLineF edges[4] = {{rect.topLeft(), rect.topRight()}, {rect.topRight(), rect.bottomRight()},
                                 {rect.bottomRight(), rect.bottomLeft()}, {rect.bottomLeft(), rect.topLeft()}};
        for (const QLineF& line : lines_) {
            if (rect.contains(line.p1()) || rect.contains(line.p2())) return false;
            for (const QLineF& edge : edges)
                if (line.intersects(edge) == QLineF::BoundedIntersection) return false;
        }
        return true;
    }

    QPainter& painter_;
    QRectF picture_;
    double scale_;
    QPointF origin_;
    std::vector<QLineF> lines_;
    std::vector<QRectF> taken_;
};

// The machine's axes in general form: its own, or its built-in scheme's as
// the engine writes them (the spherical scheme's too: Phi a turn about Z,
// Theta a tilt about Y under it). None for a code that is no scheme.
GeneralMachineDescription AxesToDraw(const OwnMachineDescription& machine) {
    if (machine.scheme == SchemeGeneral) return machine.general;
    const SchemeGeneralAxes scheme = GeneralAxesOfScheme(machine.scheme);
    GeneralMachineDescription g;
    g.tool = scheme.tool;
    g.axisCount = scheme.axisCount;
    for (int n = 0; n < scheme.axisCount; ++n) g.axes[n] = {scheme.axes[n].slot, scheme.axes[n].axis, -360, 360};
    return g;
}

QString AngleText(double degrees) { return QString::number(degrees, 'f', 1) + QChar(0x00B0); }

}  // namespace

QPixmap DrawOwnMachine(const OwnMachineDescription& machine, const AxisAngles& angles, const QSize& size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    Sketch sketch(painter, size);

    const GeneralMachineDescription g = AxesToDraw(machine);

    // Rotations of the table (bed axis first) and of the head (frame first),
    // each later axis carried by the earlier ones.
    Chain table, head;
    int tableAxes[2], headAxes[2], tables = 0, heads = 0;
    for (int n = 0; n < g.axisCount; ++n) {
        Chain& chain = g.axes[n].axis.mount == AxisMount::Table ? table : head;
        (g.axes[n].axis.mount == AxisMount::Table ? tableAxes[tables++] : headAxes[heads++]) = n;
        chain.axis[chain.count] = g.axes[n].axis.direction;
        chain.angle[chain.count] = angles[g.axes[n].slot];
        ++chain.count;
    }

    const Vec3 tableCentre = {0, 0, 0};
    const Vec3 pivot = {0, 0, 2.2};
    const double half = 0.9;

    // The table top and a block of workpiece on it, turned by the table axes.
    QVector<Vec3> top;
    for (const Vec3& corner : {Vec3{-half, -half, 0}, Vec3{half, -half, 0}, Vec3{half, half, 0}, Vec3{-half, half, 0}})
        top << table.Apply(corner);
    sketch.Polygon(top, QColor(225, 225, 225), QColor(110, 110, 110));
    QVector<Vec3> block;
    for (const Vec3& corner : {Vec3{-0.35, -0.35, 0.3}, Vec3{0.35, -0.35, 0.3}, Vec3{0.35, 0.35, 0.3}, Vec3{-0.35, 0.35, 0.3}})
        block << table.Apply(corner);
    sketch.Polygon(block, QColor(250, 215, 150), QColor(150, 110, 40));

    // The head housing and the tool, turned by the head axes. The tool vector
    // points from the tip to the spindle, so the tip lies against it.
    QVector<Vec3> housing = {Add(pivot, {-0.3, 0, 0.15}), Add(pivot, {0.3, 0, 0.15}), Add(pivot, {0.3, 0, 0.6}),
                             Add(pivot, {-0.3, 0, 0.6})};
    sketch.Polygon(housing, QColor(200, 210, 230), QColor(90, 100, 130));
    const Vec3 toolDirection = head.Apply(g.axisCount > 0 ? g.tool : Vec3{0, 0, 1});
    const Vec3 tip = Add(pivot, toolDirection, -1.6);
    sketch.Line(pivot, Add(pivot, toolDirection, -0.9), QPen(QColor(90, 90, 90), 7, Qt::SolidLine, Qt::RoundCap));
    sketch.Line(Add(pivot, toolDirection, -0.9), tip, QPen(QColor(40, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(220, 0, 0));
    painter.drawEllipse(sketch.At(tip), 3.5, 3.5);

    // Each axis where it sits now: a later axis of a carrier is carried by
    // the earlier ones. Its label waits until everything is drawn.
    struct AxisLabel {
        QPointF tip, along;
        QString text;
        QColor color;
    };
    std::vector<AxisLabel> labels;
    auto drawAxis = [&](int n, const Vec3& through, const Chain& carrier, int position) {
        Chain before = carrier;
        before.count = position;
        const Vec3 u = before.Apply(g.axes[n].axis.direction);
        const int slot = g.axes[n].slot;
        const QColor color = kAxisColors[slot];
        const Vec3 from = Add(through, u, -0.6), to = Add(through, u, 1.1);
        sketch.Arrow(from, to, color, 2.2);
        sketch.Sense(Add(through, u, 0.85), u, 0.22, color);
        labels.push_back({sketch.At(to), sketch.At(to) - sketch.At(from),
                          QString::fromStdString(machine.axisName[slot]) + QLatin1Char(' ') + AngleText(angles[slot]),
                          color});
    };
    for (int t = 0; t < tables; ++t) drawAxis(tableAxes[t], tableCentre, table, t);
    for (int h = 0; h < heads; ++h) drawAxis(headAxes[h], pivot, head, h);

    // The machine's coordinate directions in a corner.
    const char* const names[3] = {"X", "Y", "Z"};
    QPointF triadTips[3];
    for (int k = 0; k < 3; ++k) {
        Vec3 d = {0, 0, 0};
        d[k] = 1;
        triadTips[k] = kTriadOrigin + kTriadLength * Unit(sketch.At(d) - sketch.At({0, 0, 0}));
        sketch.ScreenArrow(kTriadOrigin, triadTips[k], kTriadColor, 1.2);
    }
    if (machine.scheme != SchemeGeneral)
        sketch.Caption(machine.scheme == SchemeSpherical
                           ? QCoreApplication::translate("OwnMachinePicture", "сферическая схема")
                           : QCoreApplication::translate("OwnMachinePicture", "схема %1").arg(machine.scheme),
                       kTriadColor);
    for (int k = 0; k < 3; ++k)
        sketch.Label(triadTips[k], triadTips[k] - kTriadOrigin, QString::fromLatin1(names[k]), kTriadColor);
    for (const AxisLabel& label : labels) sketch.Label(label.tip, label.along, label.text, label.color);
    return pixmap;
}

}  // namespace kinecalc
