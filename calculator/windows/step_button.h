#pragma once

#include <QPushButton>

namespace kinecalc {

// The tiny "+" and "-" buttons beside the angle fields (14 x 10 pixels): the
// style's button frame, with the sign drawn as lines, since no font glyph fits
// in such a button without being clipped. The caption stays the button's text.
// Held down, a button repeats its step; with the keyboard focus it carries a
// frame in the highlight colour, as no style's focus mark fits inside it.
class StepButton : public QPushButton {
    Q_OBJECT
public:
    explicit StepButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kinecalc
