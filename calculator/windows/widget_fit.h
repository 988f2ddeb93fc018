// Fonts at the pixel heights of the window layouts, and the growing of
// controls whose text would not fit in the desktop's font.
#pragma once

class QWidget;

namespace kinecalc {

// The desktop's default sans-serif at a pixel height, bold or not.
void SetPixelFont(QWidget* widget, int pixels, bool bold);

// Widens (and heightens) the widget to its size hint when that is larger,
// keeping its left edge.
void GrowToFitKeepingLeft(QWidget* widget);

// The same, keeping its right edge where it is.
void GrowToFitKeepingRight(QWidget* widget);

// Sets the widget to exactly its size hint with its right edge at `right`
// (an auto-sized, right-aligned label).
void AutoSizeKeepingRight(QWidget* widget, int right);

}  // namespace kinecalc
