/*
 * Decides, before the GUI starts, whether a window system can be reached, from three environment
 * variables or a platform argument. If none can, it returns a one-line note.
 */
#include "calculator/windows/display_check.h"

#include <cstdlib>
#include <string_view>

namespace kinecalc {

namespace {
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    // A variable that is set to an empty string counts as unset.
    return value != nullptr && *value != '\0';
}
}  // namespace

std::string MissingDisplayNote(int argc, const char* const* argv) {
    if (IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")) return {};
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-platform" || arg == "--platform") return {};
    }
    return "kinecalc: no display (DISPLAY and WAYLAND_DISPLAY are not set); start it on a desktop, "
           "under a virtual one with 'xvfb-run -a kinecalc', or without windows with "
           "'QT_QPA_PLATFORM=offscreen kinecalc'.";
}

}  // namespace kinecalc
