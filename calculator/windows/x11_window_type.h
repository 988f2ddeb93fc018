// Window types that only an X11 window manager reads. Openbox, for one, gives
// every dialog a minimise button whatever the toolkit's hints say; the
// toolbar type is the one it leaves with a close button only.
#pragma once

#include <optional>

class QWidget;

namespace kinecalc {

// Makes `window` (created, not yet shown) a toolbar window, with the dialog
// type after it for managers that do not know that one. Does nothing away
// from X11.
void MarkAsCloseOnlyWindow(QWidget& window);

// Whether the window manager lets the user minimise the shown `window`;
// nullopt away from X11 or without a manager that says.
std::optional<bool> WindowManagerOffersMinimise(const QWidget& window);

}  // namespace kinecalc
