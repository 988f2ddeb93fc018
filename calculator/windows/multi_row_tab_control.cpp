#include "calculator/windows/multi_row_tab_control.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>

namespace kinecalc {

namespace {
constexpr int kTabPaddingX = 8;   // text to tab edge, each side
constexpr int kTabPaddingY = 4;
constexpr int kPageOverlap = 1;   // the page frame starts under the last row
}  // namespace

MultiRowTabControl::MultiRowTabControl(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
}

void MultiRowTabControl::setTabs(const QStringList& texts) {
    texts_ = texts;
    if (current_ >= count()) current_ = count() - 1;
    if (current_ < 0 && count() > 0) current_ = 0;
    Relayout();
}

QRect MultiRowTabControl::tabRect(int index) const { return rects_.value(index); }

void MultiRowTabControl::setCurrentIndex(int index) {
    if (index < 0 || index >= count() || index == current_) return;
    current_ = index;
    update();
}

int MultiRowTabControl::tabsHeight() const {
    int bottom = 0;
    for (const QRect& rect : rects_) bottom = std::max(bottom, rect.bottom() + 1);
    return bottom;
}

// Tabs are laid left to right and wrap to a new row when the next one would
// not fit; each row keeps its natural widths (ragged rows).
void MultiRowTabControl::Relayout() {
    rects_.clear();
    const QFontMetrics metrics(font());
    const int rowHeight = metrics.height() + 2 * kTabPaddingY;
    const int available = std::max(1, width() - 4);
    int x = 2;
    int y = 2;
    for (const QString& text : texts_) {
        const int tabWidth = metrics.horizontalAdvance(text) + 2 * kTabPaddingX;
        if (x > 2 && x + tabWidth > available) {
            x = 2;
            y += rowHeight;
        }
        rects_.append(QRect(x, y, tabWidth, rowHeight));
        x += tabWidth;
    }
    update();
}

void MultiRowTabControl::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    const int pageTop = tabsHeight() - kPageOverlap;

    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = QRect(0, pageTop, width(), height() - pageTop);
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarRect = rects_.value(current_);
    frame.selectedTabRect = rects_.value(current_);
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);

    // The selected tab last, so that it overlaps its neighbours.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < count(); ++i) {
            const bool selected = (i == current_);
            if (selected != (pass == 1)) continue;
            QStyleOptionTab option;
            option.initFrom(this);
            option.rect = rects_[i];
            option.text = texts_[i];
            option.shape = QTabBar::RoundedNorth;
            option.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
            if (selected) {
                option.state |= QStyle::State_Selected;
                if (hasFocus()) option.state |= QStyle::State_HasFocus;
            }
            const bool rowStart = (i == 0 || rects_[i - 1].top() != rects_[i].top());
            const bool rowEnd = (i + 1 == count() || rects_[i + 1].top() != rects_[i].top());
            option.position = rowStart && rowEnd ? QStyleOptionTab::OnlyOneTab
                              : rowStart        ? QStyleOptionTab::Beginning
                              : rowEnd          ? QStyleOptionTab::End
                                                : QStyleOptionTab::Middle;
            painter.drawControl(QStyle::CE_TabBarTab, option);
        }
    }
}

void MultiRowTabControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    for (int i = 0; i < count(); ++i) {
        if (rects_[i].contains(event->position().toPoint())) {
            SelectByUser(i);
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void MultiRowTabControl::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Up) {
        SelectByUser(current_ - 1);
    } else if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Down) {
        SelectByUser(current_ + 1);
    } else {
        QWidget::keyPressEvent(event);
    }
}

void MultiRowTabControl::SelectByUser(int index) {
    if (index < 0 || index >= count() || index == current_) return;
    current_ = index;
    update();
    emit currentChanged(index);
}

void MultiRowTabControl::resizeEvent(QResizeEvent* event) {
    Relayout();
    QWidget::resizeEvent(event);
}

void MultiRowTabControl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) Relayout();
    QWidget::changeEvent(event);
}

}  // namespace kinecalc
