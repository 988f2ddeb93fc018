/*
 * Helpers that set a pixel-sized font, or resize a widget from its size hint and then move it so
 * that its right edge stays put.
 */
#include "calculator/windows/widget_fit.h"

#include <algorithm>

#include <QWidget>

namespace kinecalc {

void SetPixelFont(QWidget* widget, int pixels, bool bold) {
    QFont font = widget->font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    widget->setFont(font);
}

void GrowToFitKeepingLeft(QWidget* widget) {
    const QSize hint = widget->sizeHint();
    // Each side only grows: a widget already larger than its hint keeps that size.
    widget->resize(std::max(widget->width(), hint.width()), std::max(widget->height(), hint.height()));
}

void GrowToFitKeepingRight(QWidget* widget) {
    // Read before resizing, since a resize keeps x and moves the right edge.
    const int right = widget->x() + widget->width();
    GrowToFitKeepingLeft(widget);
    widget->move(right - widget->width(), widget->y());
}

void AutoSizeKeepingRight(QWidget* widget, int right) {
    // Unlike the growers, this can also shrink the widget to its hint.
    widget->resize(widget->sizeHint());
    widget->move(right - widget->width(), widget->y());
}

}  // namespace kinecalc
