#include "calculator/windows/own_machine_picture.h"

#include <cmath>
#include <numbers>

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace kinecalc {

namespace {

const QColor kAxisColors[3] = {QColor(200, 30, 30), QColor(20, 140, 40), QColor(30, 60, 210)};  // A, B, C
const char* const kSlotLetters[3] = {"A", "B", "C"};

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

class Sketch {
public:
    Sketch(QPainter& painter, const QSize& size)
        : painter_(painter),
          scale_(size.width() / 4.6),
          origin_(size.width() / 2.0 - 0.2 * scale_, size.height() - 1.35 * scale_) {}

    // Oblique: x to the right, z up, y receding up and to the right.
    QPointF At(const Vec3& p) const {
        return {origin_.x() + scale_ * (p[0] + 0.42 * p[1]), origin_.y() - scale_ * (p[2] + 0.26 * p[1])};
    }

    void Arrow(const Vec3& from, const Vec3& to, const QColor& color, double width) {
        const QPointF a = At(from), b = At(to);
        painter_.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
        painter_.drawLine(a, b);
        Head(a, b, color);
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
        Head(beforeLast, last, color);
    }

    void Polygon(const QVector<Vec3>& corners, const QColor& fill, const QColor& edge) {
        QPolygonF polygon;
        for (const Vec3& corner : corners) polygon << At(corner);
        painter_.setPen(QPen(edge, 1.2));
        painter_.setBrush(fill);
        painter_.drawPolygon(polygon);
    }

    void Text(const Vec3& at, const QString& text, const QColor& color) {
        painter_.setPen(color);
        painter_.drawText(At(at) + QPointF(4, -4), text);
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
    }

    QPainter& painter_;
    double scale_;
    QPointF origin_;
};

// The built-in schemes written as general machines (see the README), so that
// an own machine of a built-in scheme is drawn with its axes too.
bool SchemeAsAxes(int scheme, GeneralMachineDescription& g) {
    const double s = std::numbers::sqrt2 / 2;
    const Vec3 z = {0, 0, 1}, x = {1, 0, 0}, y = {0, 1, 0}, minusX = {-1, 0, 0};
    auto two = [&](int slot0, Vec3 d0, int slot1, Vec3 d1) {
        g.axisCount = 2;
        g.axes[0] = {slot0, {AxisMount::Head, d0}, -360, 360};
        g.axes[1] = {slot1, {AxisMount::Head, d1}, -360, 360};
        return true;
    };
    switch (scheme) {
    case 0: case 7: return two(2, z, 0, x);
    case 1: return two(2, z, 1, {0, s, -s});
    case 2: return two(2, z, 1, {0, s, s});
    case 3: return two(2, z, 1, y);
    case 4: return two(1, y, 0, x);
    case 5: return two(2, z, 0, minusX);
    case 6: g.axisCount = 1; g.axes[0] = {1, {AxisMount::Head, y}, -360, 360}; return true;
    case 8: g.axisCount = 1; g.axes[0] = {0, {AxisMount::Head, minusX}, -360, 360}; return true;
    default: return false;
    }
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

    // A built-in scheme under the user's name is drawn in its general form;
    // the spherical scheme has no axes to draw.
    GeneralMachineDescription g = machine.general;
    const bool general = machine.scheme == SchemeGeneral || SchemeAsAxes(machine.scheme, g);

    // Rotations of the table (bed axis first) and of the head (frame first),
    // each later axis carried by the earlier ones.
    Chain table, head;
    int tableAxes[2], headAxes[2], tables = 0, heads = 0;
    for (int n = 0; general && n < g.axisCount; ++n) {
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
    const Vec3 toolDirection = head.Apply(general ? g.tool : Vec3{0, 0, 1});
    const Vec3 tip = Add(pivot, toolDirection, -1.6);
    painter.setPen(QPen(QColor(90, 90, 90), 7, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(sketch.At(pivot), sketch.At(Add(pivot, toolDirection, -0.9)));
    painter.setPen(QPen(QColor(40, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(sketch.At(Add(pivot, toolDirection, -0.9)), sketch.At(tip));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(220, 0, 0));
    painter.drawEllipse(sketch.At(tip), 3.5, 3.5);

    // Each axis where it sits now: a later axis of a carrier is carried by
    // the earlier ones.
    auto drawAxis = [&](int n, const Vec3& through, const Chain& carrier, int position) {
        Chain before = carrier;
        before.count = position;
        const Vec3 u = before.Apply(g.axes[n].axis.direction);
        const int slot = g.axes[n].slot;
        const QColor color = kAxisColors[slot];
        sketch.Arrow(Add(through, u, -0.6), Add(through, u, 1.1), color, 2.2);
        sketch.Sense(Add(through, u, 0.85), u, 0.22, color);
        sketch.Text(Add(through, u, 1.1), QString::fromLatin1(kSlotLetters[slot]) + QLatin1Char(' ') + AngleText(angles[slot]),
                    color);
    };
    for (int t = 0; t < tables; ++t) drawAxis(tableAxes[t], tableCentre, table, t);
    for (int h = 0; h < heads; ++h) drawAxis(headAxes[h], pivot, head, h);

    // The machine's coordinate directions in a corner.
    const Vec3 corner = {-2.0, 0, 2.6};
    const char* const names[3] = {"X", "Y", "Z"};
    for (int k = 0; k < 3; ++k) {
        Vec3 d = {0, 0, 0};
        d[k] = 0.45;
        sketch.Arrow(corner, Add(corner, d), QColor(60, 60, 60), 1.2);
        sketch.Text(Add(corner, d), QString::fromLatin1(names[k]), QColor(60, 60, 60));
    }
    if (machine.scheme != SchemeGeneral) {
        painter.setPen(QColor(60, 60, 60));
        painter.drawText(QRectF(0, size.height() - 22, size.width(), 20), Qt::AlignCenter,
                         machine.scheme == SchemeSpherical ? QStringLiteral("сферическая схема")
                                                           : QStringLiteral("схема %1").arg(machine.scheme));
    }
    return pixmap;
}

}  // namespace kinecalc
