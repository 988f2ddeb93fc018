#pragma once

#include <QPushButton>

namespace kinecalc {

// The tiny "+" and "-" buttons beside the angle fields (14 x 10 pixels): the
// style's button frame, with the sign drawn as lines, since no font glyph fits
// in such a button without being clipped. The caption stays the button's text.
class StepButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kinecalc
