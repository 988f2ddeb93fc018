/*
 * Both functions build a QSvgRenderer, one from a path and one from bytes, and share one helper
 * that paints it stretched over the whole requested size.
 */
#include "calculator/windows/svg_pixmap.h"

#include <QPainter>
#include <QSvgRenderer>

namespace kinecalc {

namespace {
QPixmap Render(QSvgRenderer& renderer, QSize size) {
    // An unreadable picture gives a null pixmap, not a transparent one, so callers can tell the
    // failure apart.
    if (!renderer.isValid()) return {};
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}
}  // namespace

QPixmap RenderSvg(const QString& resourcePath, QSize size) {
    QSvgRenderer renderer(resourcePath);
    return Render(renderer, size);
}

QPixmap RenderSvgData(const QByteArray& svg, QSize size) {
    QSvgRenderer renderer(svg);
    return Render(renderer, size);
}

}  // namespace kinecalc
