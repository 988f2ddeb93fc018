#include "calculator/windows/window_places.h"

#include <algorithm>

#include <QSettings>
#include <QWidget>

#include "calculator/windows/form_message.h"

namespace kinecalc {

namespace {
const QString kMainKey = QStringLiteral("MainWindow/geometry");
const QString kMessageKey = QStringLiteral("MessageWindow/geometry");
// The tool bar and about five lines of messages.
constexpr int kLowestMessageHeight = 120;
// The largest title bar and border a window manager is assumed to draw.
constexpr int kTitleBarAllowance = 40;
constexpr int kBorderAllowance = 8;
}  // namespace

QSize MessageWindowFirstSize() { return {498, 217}; }

QPoint MainWindowFirstPlace(const QSize& mainFrame, const QRect& available) {
    const QPoint centred = available.center() - QRect(QPoint(), mainFrame).center();
    const QSize message = MessageWindowFirstSize();
    if (mainFrame.width() + message.width() <= available.width()) return centred;
    const int topWithMessageBelow = available.bottom() + 1 - mainFrame.height() - message.height();
    return {centred.x(), std::max(available.top(), std::min(centred.y(), topWithMessageBelow))};
}

QRect UnframedWindowReach(const QRect& client) {
    // The frame's corner kept: the frame grows right and down by its whole
    // width and height; the client's kept: it grows by one side on each.
    return client.marginsAdded(QMargins(kBorderAllowance, kTitleBarAllowance, 2 * kBorderAllowance,
                                        kTitleBarAllowance + kBorderAllowance));
}

QRect MessageWindowPlace(const QRect& mainFrame, const QSize& size, const QRect& available) {
    if (mainFrame.right() + size.width() <= available.right()) {
        const int top = std::max(available.top(), std::min(mainFrame.top(), available.bottom() + 1 - size.height()));
        return QRect(QPoint(mainFrame.right() + 1, top), size);
    }
    // Below the main window, kept inside the screen on the left and right.
    const int left =
        std::clamp(mainFrame.left(), available.left(), std::max(available.left(), available.right() + 1 - size.width()));
    const int roomBelow = available.bottom() - mainFrame.bottom();
    if (roomBelow >= std::min(size.height(), kLowestMessageHeight))
        return QRect(left, mainFrame.bottom() + 1, size.width(), std::min(size.height(), roomBelow));
    // Above it, where the main window stands low on a small screen.
    const int roomAbove = mainFrame.top() - available.top();
    if (roomAbove >= std::min(size.height(), kLowestMessageHeight)) {
        const int height = std::min(size.height(), roomAbove);
        return QRect(left, mainFrame.top() - height, size.width(), height);
    }
    const int height = std::min(size.height(), kLowestMessageHeight);
    return QRect(left, available.bottom() + 1 - height, size.width(), height);
}

void RestoreWindowPlaces(QSettings& settings, QWidget& main, TFormMessage& message) {
    if (settings.contains(kMainKey)) main.restoreGeometry(settings.value(kMainKey).toByteArray());
    if (settings.contains(kMessageKey)) message.RestorePlace(settings.value(kMessageKey).toByteArray());
}

void SaveWindowPlaces(QSettings& settings, const QWidget& main, const TFormMessage& message) {
    settings.setValue(kMainKey, main.saveGeometry());
    if (message.HasPlace()) settings.setValue(kMessageKey, message.saveGeometry());
    settings.sync();
}

}  // namespace kinecalc
