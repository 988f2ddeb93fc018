#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace kinecalc {

// Renders an SVG resource into a transparent pixmap of the given size; a null
// pixmap when the resource is missing or unreadable. Drawn with QSvgRenderer
// directly, so no icon-engine plugin is needed at run time.
QPixmap RenderSvg(const QString& resourcePath, QSize size);
// The same for SVG text already read (a picture with its captions translated).
QPixmap RenderSvgData(const QByteArray& svg, QSize size);

}  // namespace kinecalc
