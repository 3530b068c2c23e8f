#pragma once
#include <functional>
#include <string>

namespace hv {

// The Qt platform to ask for, from the session's WAYLAND_DISPLAY, DISPLAY and
// QT_QPA_PLATFORM; empty leaves the choice to Qt. On a Wayland desktop with XWayland this
// is "xcb", because only there do window positions, stay-on-top and the taskbar state
// work. A platform the user set in QT_QPA_PLATFORM is always kept.
std::string DisplayPlatformFor(const char *waylandDisplay, const char *x11Display, const char *qpaPlatform);

// Why the program cannot show a window on the display Qt is about to open (Qt itself
// would abort). Call after ChooseDisplayPlatform.
struct DisplayProblem {
    enum class Kind {
        None,
        NoDisplay,      // neither DISPLAY nor WAYLAND_DISPLAY is set
        X11Display,     // DISPLAY names one that cannot be opened
        WaylandDisplay, // WAYLAND_DISPLAY names one that cannot be opened
    };
    Kind kind = Kind::None;
    std::string display; // the one that cannot be opened, as it is set

    explicit operator bool() const { return kind != Kind::None; }
};
DisplayProblem FindDisplayProblem();

// Applies that choice to the environment, and keeps Qt's Wayland platform from starting
// OpenGL; call before the application object exists.
void ChooseDisplayPlatform();
// Runs `start`, which starts another program, with the environment as the session gave it:
// what was set here for Qt alone is not handed on.
void WithTheSessionsEnvironment(const std::function<void()> &start);

} // namespace hv
