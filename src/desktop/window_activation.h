#pragma once
#include <string>

class QWidget;

namespace hv {

// Brings a top-level window forward with the focus, as a later start asked. On X11 the
// window manager is asked with a real timestamp (the launcher's, else the server's
// latest) and the start's startup notification is completed, so that focus-stealing
// prevention lets the window come up; the window may still be on its way to the screen.
void ActivateWindow(QWidget *window, const std::string &startupId);

} // namespace hv
