#pragma once

#include <QByteArray>
#include <QImage>

namespace kinecalc {

// Decodes JPEG bytes with libjpeg itself (not through Qt's image plugins)
// into an RGB image. A null image when the data is not a JPEG, is damaged
// (libjpeg reports an error or a corrupt-data warning) or is truncated.
QImage DecodeJpeg(const QByteArray& bytes);

}  // namespace kinecalc
