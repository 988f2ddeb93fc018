// The built-in machine pictures name their kinematics in a line under the
// machine's name ("схема 3: B вокруг Y, затем C вокруг Z"), drawn in
// Russian; the window shows that line in its own language.
#pragma once

#include <QByteArray>

namespace kinecalc {

// The picture's SVG text with each known caption in the current language;
// other texts (machine names, axis letters, formulas) as they are.
QByteArray TranslateMachinePicture(const QByteArray& svg);

}  // namespace kinecalc
