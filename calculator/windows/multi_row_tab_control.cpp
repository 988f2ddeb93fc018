/*
 * Lays tabs out in wrapping rows above a page frame. setTabs, setCurrentIndex, resizes and font or
 * style changes all call Relayout, which rebuilds rects_ from texts_ and current_. Painting, mouse
 * hit tests and tabsHeight read only rects_. Clicks, arrow keys and selectByOffset go through
 * SelectByUser, which emits currentChanged; setCurrentIndex changes the selection without emitting
 * it.
 */
#include "calculator/windows/multi_row_tab_control.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>

namespace kinecalc {

namespace {
constexpr int kPageOverlap = 1;  // the page frame starts under the last row
}  // namespace

MultiRowTabControl::MultiRowTabControl(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
}

void MultiRowTabControl::setTabs(const QStringList& texts) {
    texts_ = texts;
    // Keeps current_ in range. With current_ at 7 and a new list of 3 tabs it becomes 2; an empty
    // list gives -1, and the next non-empty list brings it back to 0.
    if (current_ >= count()) current_ = count() - 1;
    if (current_ < 0 && count() > 0) current_ = 0;
    Relayout();
}

// QVector::value returns an empty rectangle for an index out of range, such as -1 with no tabs.
QRect MultiRowTabControl::tabRect(int index) const { return rects_.value(index); }

void MultiRowTabControl::setCurrentIndex(int index) {
    if (index < 0 || index >= count() || index == current_) return;
    current_ = index;
    Relayout();
}

int MultiRowTabControl::tabsHeight() const {
    int bottom = 0;
    // A QRect's bottom() is its last pixel row, hence the +1; the result is 0 with no tabs.
    for (const QRect& rect : rects_) bottom = std::max(bottom, rect.bottom() + 1);
    return bottom;
}

// Tabs are laid left to right and wrap to a new row when the next one would
// not fit; each row keeps its natural widths (ragged rows). As on the classic
// desktop, the row holding the selected tab is moved next to the page.
void MultiRowTabControl::Relayout() {
    rects_.clear();
    const QFontMetrics metrics(font());
    // Leaves 2 pixels at each side, with at least 1 pixel of width for a widget not yet sized.
    const int available = std::max(1, width() - 4);
    QVector<QVector<int>> rows;
    QVector<QSize> sizes;
    int x = 2;
    for (int i = 0; i < count(); ++i) {
        const QSize size = TabSize(i, metrics);
        // The x > 2 test puts a tab wider than the row alone on a row of its own instead of
        // opening an empty row first. With 200 pixels available and tabs 80 wide, x is 162 after
        // two tabs; 162 + 80 exceeds 200, so the third tab starts a new row.
        if (rows.isEmpty() || (x > 2 && x + size.width() > available)) {
            rows.append(QVector<int>());
            x = 2;
        }
        rows.last().append(i);
        sizes.append(size);
        x += size.width();
    }
    for (int r = 0; r < rows.size(); ++r) {
        if (rows[r].contains(current_)) {
            // The selected tab's row moves to the end of the list and is laid out lowest, next to
            // the page.
            rows.append(rows.takeAt(r));
            break;
        }
    }
    // rects_ is indexed by tab number, not by row, so the hit tests and painting need not know the
    // row order.
    rects_.resize(count());
    int y = 2;
    for (const QVector<int>& row : rows) {
        int left = 2;
        int rowHeight = 0;
        for (int i : row) {
            rects_[i] = QRect(QPoint(left, y), sizes[i]);
            left += sizes[i].width();
            rowHeight = std::max(rowHeight, sizes[i].height());
        }
        y += rowHeight;
    }
    update();
}

// The tab size the style asks for, worked out as QTabBar does.
QSize MultiRowTabControl::TabSize(int index, const QFontMetrics& metrics) const {
    QStyleOptionTab option;
    option.initFrom(this);
    option.text = texts_[index];
    option.shape = QTabBar::RoundedNorth;
    const int horizontal = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
    const int vertical = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this);
    const QSize content(metrics.size(Qt::TextShowMnemonic, option.text).width() + horizontal,
                        metrics.height() + vertical);
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &option, content, this);
}

void MultiRowTabControl::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    // The frame starts one pixel above the bottom of the tabs, so that its top edge lies under the
    // last row.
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
            // initFrom can set the focus and hover states from the widget as a whole; they are
            // cleared so that only the selected tab shows focus.
            option.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
            if (selected) {
                option.state |= QStyle::State_Selected;
                if (hasFocus()) option.state |= QStyle::State_HasFocus;
            }
            // Row ends are found by comparing tops. Each row holds consecutive tab numbers, so a
            // neighbour with another top always lies in another row, even after the rows were
            // reordered.
            const bool rowStart = (i == 0 || rects_[i - 1].top() != rects_[i].top());
            const bool rowEnd = (i + 1 == count() || rects_[i + 1].top() != rects_[i].top());
            option.position = rowStart && rowEnd ? QStyleOptionTab::OnlyOneTab
                              : rowStart        ? QStyleOptionTab::Beginning
                              : rowEnd          ? QStyleOptionTab::End
                                                : QStyleOptionTab::Middle;
            // Styles draw a selected tab down into the page; here the page
            // may lie rows below, so each tab keeps to its own rectangle.
            painter.setClipRect(selected ? rects_[i].adjusted(-2, -2, 2, kPageOverlap + 1) : rects_[i]);
            painter.drawControl(QStyle::CE_TabBarTab, option);
        }
    }
}

void MultiRowTabControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    for (int i = 0; i < count(); ++i) {
        // Rows do not overlap, so at most one tab holds the point.
        if (rects_[i].contains(event->position().toPoint())) {
            SelectByUser(i);
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void MultiRowTabControl::keyPressEvent(QKeyEvent* event) {
    // Left and Up choose the previous tab, Right and Down the next. There is no wrapping at the
    // ends, since SelectByUser ignores an index out of range.
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Up) {
        SelectByUser(current_ - 1);
    } else if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Down) {
        SelectByUser(current_ + 1);
    } else {
        QWidget::keyPressEvent(event);
    }
}

void MultiRowTabControl::selectByOffset(int delta) {
    if (count() == 0) return;
    // Wraps around. With 4 tabs, current 0 and delta -1: (-1 % 4 + 4) % 4 = 3, the last tab.
    SelectByUser(((current_ + delta) % count() + count()) % count());
}

void MultiRowTabControl::SelectByUser(int index) {
    // Choosing the tab already selected emits nothing.
    if (index < 0 || index >= count() || index == current_) return;
    current_ = index;
    Relayout();
    emit currentChanged(index);
}

void MultiRowTabControl::resizeEvent(QResizeEvent* event) {
    // A new width can change where rows wrap.
    Relayout();
    QWidget::resizeEvent(event);
}

void MultiRowTabControl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) Relayout();
    QWidget::changeEvent(event);
}

}  // namespace kinecalc
