/*
 * Draws menu bar items that have both a picture and a caption. The base style paints only the
 * background and highlight; the picture and caption are then centred over it. sizeFromContents
 * reserves the same icon, gap and text width that drawControl centres in. Every other element, and
 * every item lacking a picture or caption, goes to the base style unchanged.
 */
#include "calculator/windows/menu_bar_style.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

namespace kinecalc {

namespace {
constexpr int kIconTextGap = 4;

QSize IconSize(const QStyleOptionMenuItem& item) {
    const auto sizes = item.icon.availableSizes();
    // The icon's first listed size, or 16×16 when it lists none.
    return sizes.isEmpty() ? QSize(16, 16) : sizes.first();
}
}  // namespace

void MenuBarStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuBarItem || item == nullptr || item->icon.isNull() || item->text.isEmpty()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // Background and highlight from the base style, then picture and caption.
    QStyleOptionMenuItem background = *item;
    // With the text and icon stripped, the base style draws only the item's background and
    // highlight.
    background.text.clear();
    background.icon = QIcon();
    QProxyStyle::drawControl(element, &background, painter, widget);

    const QSize iconSize = IconSize(*item);
    // The "&" mnemonic marks are not drawn, so they are left out of the width: "&File" is measured
    // as "File".
    const int textWidth = item->fontMetrics.horizontalAdvance(QString(item->text).remove(QLatin1Char('&')));
    const int contentWidth = iconSize.width() + kIconTextGap + textWidth;
    // Centres the pair in the item. For a 100-pixel item, a 16-pixel icon, the 4-pixel gap and 40
    // pixels of text make 60, so the icon starts 20 pixels in.
    const int left = item->rect.x() + (item->rect.width() - contentWidth) / 2;
    const QRect iconRect(left, item->rect.y() + (item->rect.height() - iconSize.height()) / 2, iconSize.width(),
                         iconSize.height());
    const QIcon::Mode mode = (item->state & State_Enabled) ? QIcon::Normal : QIcon::Disabled;
    item->icon.paint(painter, iconRect, Qt::AlignCenter, mode);

    // A QRect's right() is its last pixel, so the +1 starts the gap right after the icon.
    const QRect textRect(iconRect.right() + 1 + kIconTextGap, item->rect.y(), textWidth, item->rect.height());
    // The caption takes the highlighted colour only while the item is both selected and pressed,
    // with its menu open; hovering alone keeps the button text colour.
    const bool highlighted = (item->state & State_Selected) && (item->state & State_Sunken);
    drawItemText(painter, textRect, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, item->palette,
                 item->state & State_Enabled, item->text,
                 highlighted ? QPalette::HighlightedText : QPalette::ButtonText);
}

QSize MenuBarStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                     const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuBarItem || item == nullptr || item->icon.isNull() || item->text.isEmpty())
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    const QSize iconSize = IconSize(*item);
    const int textWidth = item->fontMetrics.horizontalAdvance(QString(item->text).remove(QLatin1Char('&')));
    const QSize content(iconSize.width() + kIconTextGap + textWidth,
                        std::max(iconSize.height(), item->fontMetrics.height()));
    // The base style adds its own margins around the content size.
    return QProxyStyle::sizeFromContents(type, option, content, widget);
}

}  // namespace kinecalc
