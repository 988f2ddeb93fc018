// Where the program's two windows stand: the message window's first place
// beside the main window, and the places of both kept between runs in the
// program's own settings file (beside the program check's options).
#pragma once

#include <QRect>

class QSettings;
class QWidget;

namespace kinecalc {

class TFormMessage;

// The outer size of the message window when it first opens.
QSize MessageWindowFirstSize();

// The top-left corner of the main window's outer rectangle at its first
// showing, for the outer size `mainFrame` on the screen area `available`:
// centred, and where the message window would then have neither room on its
// right nor its whole height below it, raised (up to the top of the screen)
// so that it opens below the main window, not over its lower part.
QPoint MainWindowFirstPlace(const QSize& mainFrame, const QRect& available);

// The outer rectangle of the message window at its first showing, of outer
// size `size`, beside the main window's outer rectangle `mainFrame` on the
// screen area `available`: to its right where there is room, else below it,
// else below it made as low as the room allows (down to a few lines), else
// above it in the same way, else at the bottom of the screen over the lower
// part of the main window, where the batch controls lie and not the inputs.
QRect MessageWindowPlace(const QRect& mainFrame, const QSize& size, const QRect& available);

// How far the outer rectangle of a window shown with client rectangle
// `client` may reach once a window manager frames it, while its frame is not
// known yet: the manager keeps either the frame's corner or the client's
// where it was asked for, so the frame may grow past the client on any side
// by up to a title bar and a border.
QRect UnframedWindowReach(const QRect& client);

// Puts both windows where they stood when the program last ended, where the
// settings hold such places; windows without one keep their first place.
void RestoreWindowPlaces(QSettings& settings, QWidget& main, TFormMessage& message);

// Keeps the places of both windows; the message window's only once it has
// had one (shown in this run or an earlier one).
void SaveWindowPlaces(QSettings& settings, const QWidget& main, const TFormMessage& message);

}  // namespace kinecalc
