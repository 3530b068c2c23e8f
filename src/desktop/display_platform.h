#pragma once
#include <string>

namespace hv {

// The Qt platform to ask for, from the session's WAYLAND_DISPLAY, DISPLAY and
// QT_QPA_PLATFORM; empty leaves the choice to Qt. On a Wayland desktop with XWayland this
// is "xcb", because only there do window positions, stay-on-top and the taskbar state
// work. A platform the user set in QT_QPA_PLATFORM is always kept.
std::string DisplayPlatformFor(const char *waylandDisplay, const char *x11Display, const char *qpaPlatform);

// Why the program cannot show a window on the display Qt is about to open (Qt itself
// would abort), or empty. Call after ChooseDisplayPlatform.
std::string DisplayProblem();

// Applies that choice to the environment; call before the application object exists.
void ChooseDisplayPlatform();

} // namespace hv
