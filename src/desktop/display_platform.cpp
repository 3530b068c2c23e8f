#include "desktop/display_platform.h"

#include "desktop/xdg_dirs.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <cstring>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace hv {

namespace {

// A variable set to an empty string counts as not set.
bool Set(const char *value) { return value && *value; }

constexpr const char *NoQtFrames = "QT_WAYLAND_DISABLE_WINDOWDECORATION";
bool g_setNoQtFrames = false;

// Whether a Wayland compositor takes connections at the session's socket: Qt aborts the
// program where it does not.
bool WaylandReachable(const std::string &display)
{
    const std::string path = display[0] == '/' ? display : RuntimeFolderFromSession() + "/" + display;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path[0] != '/' || path.size() >= sizeof address.sun_path)
        return false;
    // The zeroed address supplies the terminating null, which is why the check above refuses a
    // path that fills sun_path completely.
    std::memcpy(address.sun_path, path.c_str(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool reached = fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return reached;
}

} // namespace

std::string DisplayPlatformFor(const char *waylandDisplay, const char *x11Display, const char *qpaPlatform)
{
    if (Set(qpaPlatform) || !Set(waylandDisplay) || !Set(x11Display))
        return {};
    return "xcb";
}

DisplayProblem FindDisplayProblem()
{
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    const char *display = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    // A Wayland session without X: Qt's Wayland platform, which aborts where it finds no compositor.
    if ((!Set(platform) || std::string_view(platform).substr(0, 7) == "wayland") && !Set(display) && Set(wayland)) {
        if (!WaylandReachable(wayland))
            return {DisplayProblem::Kind::WaylandDisplay, wayland};
        return {};
    }
    // Another platform chosen (offscreen): Qt speaks for itself.
    if (Set(platform) && std::string_view(platform).substr(0, 3) != "xcb")
        return {};
    if (!Set(display))
        return {DisplayProblem::Kind::NoDisplay, {}};
    // xcb_connect returns a non-null object even on failure, so the error has to be queried, and a
    // failed connection still needs xcb_disconnect to free it.
    xcb_connection_t *c = xcb_connect(display, nullptr);
    const bool failed = xcb_connection_has_error(c) != 0;
    xcb_disconnect(c);
    if (failed)
        return {DisplayProblem::Kind::X11Display, display};
    return {};
}

void ChooseDisplayPlatform()
{
    const std::string platform =
        DisplayPlatformFor(std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"), std::getenv("QT_QPA_PLATFORM"));
    if (!platform.empty())
        setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    // On Qt's Wayland platform, its own window frames start OpenGL (EGL and the driver) to ask
    // whether they can be drawn: the main window draws its own frame, and compositors that
    // frame windows (sway, KDE, Hyprland) frame the dialogs. Who wants Qt's frames says so.
    g_setNoQtFrames = !std::getenv(NoQtFrames) && setenv(NoQtFrames, "1", 1) == 0;
}

void WithTheSessionsEnvironment(const std::function<void()> &start)
{
    if (!g_setNoQtFrames)
        return start();
    unsetenv(NoQtFrames);
    start();
    setenv(NoQtFrames, "1", 1);
}

} // namespace hv
