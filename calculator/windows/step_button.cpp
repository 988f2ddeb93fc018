/*
 * Paints the button as the style's bevel without a caption, then a horizontal stroke, a vertical
 * one too when the caption is exactly "+", and a one-pixel highlight frame while it has focus.
 */
#include "calculator/windows/step_button.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace kinecalc {

// Auto-repeat makes a held button emit its click again and again, so one press steps a field many
// times.
StepButton::StepButton(QWidget* parent) : QPushButton(parent) { setAutoRepeat(true); }

void StepButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Cleared so the style draws no caption under the strokes.
    option.text.clear();
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &painter, this);

    const QColor color = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    const QPointF center = QRectF(rect()).center();
    // Each stroke spans 60% of the shorter side: on a 14 x 10 button half is 3, so the stroke is 6
    // pixels.
    const qreal half = std::min(width(), height()) * 0.3;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(color, 1.5));
    painter.drawLine(QPointF(center.x() - half, center.y()), QPointF(center.x() + half, center.y()));
    if (text() == QLatin1String("+"))
        painter.drawLine(QPointF(center.x(), center.y() - half), QPointF(center.x(), center.y() + half));
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

}  // namespace kinecalc
