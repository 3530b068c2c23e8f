/*
 * Settles which Qt platform plugin to use from the environment and explains a display that cannot
 * be opened. ChooseDisplayPlatform has to run before the QApplication is created, since Qt reads
 * QT_QPA_PLATFORM then.
 */
#include "platform/desktop/display_platform.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace hv {

namespace {
bool Set(const char *value) { return value && *value; }
} // namespace

std::string DisplayPlatformFor(const char *waylandDisplay, const char *x11Display, const char *qpaPlatform)
{
    // X11 is picked only when both displays are on offer and no platform was named; an empty
    // result leaves the choice to Qt.
    if (Set(qpaPlatform) || !Set(waylandDisplay) || !Set(x11Display))
        return {};
    return "xcb";
}

std::string DisplayProblem()
{
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    const char *display = std::getenv("DISPLAY");
    // Another platform chosen (offscreen, wayland): Qt speaks for itself.
    if (Set(platform) ? std::string_view(platform).substr(0, 3) != "xcb" : (!Set(display) && Set(std::getenv("WAYLAND_DISPLAY"))))
        return {};
    if (!Set(display))
        return "cannot open the display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    // A trial connection, closed again at once. xcb_connect does not return null, so even a failed
    // connection must be disconnected.
    xcb_connection_t *c = xcb_connect(display, nullptr);
    const bool failed = xcb_connection_has_error(c) != 0;
    xcb_disconnect(c);
    if (failed)
        return std::string("cannot open the display \"") + display + "\"";
    return {};
}

void ChooseDisplayPlatform()
{
    const std::string platform =
        DisplayPlatformFor(std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"), std::getenv("QT_QPA_PLATFORM"));
    // Overwriting can only replace an empty value here, as a platform already named gives an empty
    // result.
    if (!platform.empty())
        setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
}

} // namespace hv
