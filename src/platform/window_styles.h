#pragma once

class QWidget;

namespace hv {

// Keeps a top-level window out of the taskbar and the pager. Takes effect at every
// showing of the window, as the window manager forgets the state when it is hidden.
void KeepOffTaskbar(QWidget *window);

// Hands a press on the window's own surface to the window manager's move, which follows
// the pointer until the button is released. False where the platform cannot.
bool StartWindowMove(QWidget *window);

// Stay-on-top as the window's real state, changed on the same native window (changing
// the widget's flags would hide it and make a new one).
void SetStayOnTop(QWidget *window, bool on);
bool IsStayOnTop(QWidget *window);

} // namespace hv
