#pragma once

#include <QPointF>

class QWidget;

namespace hv {

// Keeps a top-level window in or out of the taskbar and the pager, at once and at every
// later showing (the window manager forgets the state when the window is hidden).
void SetTaskbarEntry(QWidget *window, bool shown);
bool HasTaskbarEntry(const QWidget *window);

// Hands a drag on the window's own surface to the window manager's move, which follows
// the pointer until the button is released, counted from where the button went down
// (global position). False where the platform cannot.
bool StartWindowMove(QWidget *window, QPointF pressedAt);
// The button came up before the window manager took the move over: it must not start.
void CancelWindowMove(QWidget *window);
// Whether a drag should move the window itself, step by step, rather than hand it to the
// window manager: fvwm starts an application's move from wherever the pointer has got to
// when the request arrives, not from the press it names, so the window would end short.
bool MovesItselfWhenDragged();

// Stay-on-top as the window's real state, changed on the same native window (changing
// the widget's flags would hide it and make a new one).
void SetStayOnTop(QWidget *window, bool on);
bool IsStayOnTop(const QWidget *window);

} // namespace hv
