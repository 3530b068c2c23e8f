#pragma once
#include <string>

namespace hv {

// On a Wayland desktop the program runs through XWayland, where window positions,
// stay-on-top and the taskbar state still work: the Qt platform to ask for, given the
// session's WAYLAND_DISPLAY, DISPLAY and QT_QPA_PLATFORM, or empty to leave Qt's choice
// (the user's own choice always stands).
std::string DisplayPlatformFor(const char *waylandDisplay, const char *x11Display, const char *qpaPlatform);

// Why the program cannot show a window on the display Qt is about to open (Qt itself
// would abort), or empty. Call after ChooseDisplayPlatform.
std::string DisplayProblem();

// Applies that choice to the environment; call before the application object exists.
void ChooseDisplayPlatform();

} // namespace hv
