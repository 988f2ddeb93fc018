#pragma once

#include <string>

namespace kinecalc {

// Empty when a window system is reachable (DISPLAY, WAYLAND_DISPLAY, an
// explicit QT_QPA_PLATFORM or a -platform argument); otherwise the one line
// to print instead of letting the toolkit abort.
std::string MissingDisplayNote(int argc, const char* const* argv);

}  // namespace kinecalc
