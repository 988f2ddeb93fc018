// A tab control whose tabs wrap into as many ragged rows as their texts need,
// with a page frame below them. Child widgets are placed freely on it, over
// the page, like on the classic desktop tab control; the tabs only select an
// index, they do not switch pages.
#pragma once

#include <QStringList>
#include <QVector>
#include <QWidget>

namespace kinecalc {

class MultiRowTabControl : public QWidget {
    Q_OBJECT
public:
    explicit MultiRowTabControl(QWidget* parent = nullptr);

    void setTabs(const QStringList& texts);
    int count() const { return static_cast<int>(texts_.size()); }
    QString tabText(int index) const { return texts_.value(index); }
    QRect tabRect(int index) const;

    int currentIndex() const { return current_; }
    // Programmatic selection raises no signal: the caller runs its handler itself.
    void setCurrentIndex(int index);

    // Selects the tab `delta` places away, wrapping around at either end, as
    // the user's choice: currentChanged is raised (keyboard shortcuts).
    void selectByOffset(int delta);

    // Height of the tab rows at the current width.
    int tabsHeight() const;

signals:
    // The user selected another tab (mouse or keyboard).
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Relayout();
    QSize TabSize(int index, const QFontMetrics& metrics) const;
    void SelectByUser(int index);

    QStringList texts_;
    QVector<QRect> rects_;
    int current_ = -1;
};

}  // namespace kinecalc
