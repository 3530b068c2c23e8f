#pragma once

class QWidget;

namespace hv {

// Keeps a top-level window out of the taskbar and the pager. Takes effect at every
// showing of the window, as the window manager forgets the state when it is hidden.
void KeepOffTaskbar(QWidget *window);

} // namespace hv
