/*
 * Uses the XCB connection Qt already holds: one function rewrites a window's type property, the
 * other reads the list of actions the window manager allows on it. Atoms are looked up by name on
 * each call. Built without XCB, both do nothing and report nothing known; on a platform other than
 * X11 there is no connection, with the same result.
 */
#include "calculator/windows/x11_window_type.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <QGuiApplication>
#include <QWidget>

#ifdef KINECALC_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace kinecalc {

#ifdef KINECALC_HAVE_XCB
namespace {
xcb_connection_t* X11Connection() {
    // qGuiApp is null before the application object exists, and the X11 interface is null on any
    // other platform.
    const auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    // The caller owns an XCB reply and frees it with free, which also accepts null.
    std::free(reply);
    return atom;
}
}  // namespace

void MarkAsCloseOnlyWindow(QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) return;
    // Toolbar comes first because a manager takes the first type it knows; dialog is the fallback.
    const xcb_atom_t types[] = {Atom(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                Atom(connection, "_NET_WM_WINDOW_TYPE_DIALOG")};
    // Read by the manager when the window is mapped; Qt sets the type only
    // when the window is created or its flags change.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                        Atom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 2, types);
    // XCB only queues requests, so the change is sent now.
    xcb_flush(connection);
}

std::optional<bool> WindowManagerOffersMinimise(const QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) return std::nullopt;
    // Asks for at most 64 atoms from the start of the list; the length counts 32-bit units.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.winId()),
                         Atom(connection, "_NET_WM_ALLOWED_ACTIONS"), XCB_ATOM_ATOM, 0, 64),
        nullptr);
    if (reply == nullptr) return std::nullopt;
    std::optional<bool> offered;
    // A missing property comes back with format 0 and no values, leaving nullopt: the manager says
    // nothing.
    if (reply->format == 32 && reply->value_len > 0) {
        const xcb_atom_t minimise = Atom(connection, "_NET_WM_ACTION_MINIMIZE");
        const auto* actions = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        offered = false;
        // Once one atom matches the minimise action, offered stays true.
        for (std::uint32_t i = 0; i < reply->value_len; ++i) offered = *offered || actions[i] == minimise;
    }
    std::free(reply);
    return offered;
}
#else
void MarkAsCloseOnlyWindow(QWidget&) {}
std::optional<bool> WindowManagerOffersMinimise(const QWidget&) { return std::nullopt; }
#endif

}  // namespace kinecalc
