#pragma once

#include <QProxyStyle>

namespace kinecalc {

// Menu bar items that carry a picture show it beside their caption, as the
// classic desktop menus did; Qt's styles would show the picture alone.
class MenuBarStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
};

}  // namespace kinecalc
