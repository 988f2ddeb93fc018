#include "calculator/windows/svg_pixmap.h"

#include <QPainter>
#include <QSvgRenderer>

namespace kinecalc {

QPixmap RenderSvg(const QString& resourcePath, QSize size) {
    QSvgRenderer renderer(resourcePath);
    if (!renderer.isValid()) return {};
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

}  // namespace kinecalc
