#include "desktop/window_styles.h"

#include "desktop/x11_support.h"

#include <QEvent>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace hv {

namespace {

constexpr const char *OffTaskbarProperty = "hvOffTaskbar";
constexpr const char *AboveProperty = "hvAbove";
constexpr const char *StatesFilterProperty = "hvStatesFilter";

// Before the window is mapped: its _NET_WM_STATE, which the window manager reads at the
// mapping, with our states added or taken out; states set by others stay.
void WriteStates(QWidget *w)
{
    xcb_connection_t *c = X11Connection();
    if (!c)
        return;
    const auto win = static_cast<xcb_window_t>(w->winId());
    const xcb_atom_t state = X11Atom(c, "_NET_WM_STATE");
    struct Ours {
        xcb_atom_t atom;
        QVariant wanted; // invalid: never set by us, left as it is
    };
    const QVariant skip = w->property(OffTaskbarProperty);
    const Ours ours[] = {{X11Atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), skip},
                         {X11Atom(c, "_NET_WM_STATE_SKIP_PAGER"), skip},
                         {X11Atom(c, "_NET_WM_STATE_ABOVE"), w->property(AboveProperty)}};

    std::vector<xcb_atom_t> atoms;
    const auto cookie = xcb_get_property(c, 0, win, state, XCB_ATOM_ATOM, 0, 64);
    if (xcb_get_property_reply_t *reply = xcb_get_property_reply(c, cookie, nullptr)) {
        const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        atoms.assign(data, data + xcb_get_property_value_length(reply) / 4);
        free(reply);
    }
    for (const Ours &o : ours) {
        if (!o.wanted.isValid() || o.atom == XCB_ATOM_NONE)
            continue;
        atoms.erase(std::remove(atoms.begin(), atoms.end(), o.atom), atoms.end());
        if (o.wanted.toBool())
            atoms.push_back(o.atom);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, state, XCB_ATOM_ATOM, 32, static_cast<uint32_t>(atoms.size()),
                        atoms.data());
    xcb_flush(c);
}

// A mapped window asks the window manager instead, as the desktop conventions say.
void RequestStates(QWidget *w, bool add, const char *first, const char *second = nullptr)
{
    xcb_connection_t *c = X11Connection();
    if (!c)
        return;
    xcb_client_message_data_t data{};
    data.data32[0] = add ? 1 : 0;
    data.data32[1] = X11Atom(c, first);
    data.data32[2] = second ? X11Atom(c, second) : xcb_atom_t(XCB_ATOM_NONE);
    data.data32[3] = 1; // from an application
    if (SendToRoot(c, static_cast<xcb_window_t>(w->winId()), X11Atom(c, "_NET_WM_STATE"), data))
        xcb_flush(c);
}

class StatesFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The show event comes before the window is mapped; the window manager forgets
        // the states when the window is hidden.
        if (e->type() == QEvent::Show)
            WriteStates(static_cast<QWidget *>(o));
        return false;
    }
};

void KeepStates(QWidget *window)
{
    if (window->property(StatesFilterProperty).toBool())
        return;
    window->installEventFilter(new StatesFilter(window));
    window->setProperty(StatesFilterProperty, true);
}

} // namespace

namespace {

// _NET_WM_MOVERESIZE actions.
constexpr uint32_t MoveAction = 8, CancelAction = 11;

bool SendMoveResize(QWidget *window, uint32_t action, QPoint devicePoint)
{
    xcb_connection_t *c = X11Connection();
    if (!c || !X11Screen(c))
        return false;
    xcb_client_message_data_t data{};
    data.data32[0] = static_cast<uint32_t>(devicePoint.x());
    data.data32[1] = static_cast<uint32_t>(devicePoint.y());
    data.data32[2] = action;
    data.data32[3] = 1; // the left button
    data.data32[4] = 1; // from an application
    if (action == MoveAction)
        xcb_ungrab_pointer(c, XCB_CURRENT_TIME); // the press's implicit grab would stop the manager's
    SendToRoot(c, static_cast<xcb_window_t>(window->winId()), X11Atom(c, "_NET_WM_MOVERESIZE"), data);
    xcb_flush(c);
    return true;
}

} // namespace

bool StartWindowMove(QWidget *window, QPointF pressedAt)
{
    QWindow *native = window->windowHandle();
    if (!native)
        return false;
    if (!X11Connection())
        return native->startSystemMove();
    // Qt's own move starts from wherever the pointer is when it gets round to asking.
    const QPointF origin = native->screen() ? QPointF(native->screen()->geometry().topLeft()) : QPointF();
    const QPointF device = origin + (pressedAt - origin) * native->devicePixelRatio();
    return SendMoveResize(window, MoveAction,
                          QPoint(static_cast<int>(std::floor(device.x())), static_cast<int>(std::floor(device.y()))));
}

bool MovesItselfWhenDragged()
{
    xcb_connection_t *c = X11Connection();
    return c && WindowManagerName(c) == "FVWM";
}

void CancelWindowMove(QWidget *window)
{
    if (window->windowHandle())
        SendMoveResize(window, CancelAction, QPoint());
}

void SetStayOnTop(QWidget *window, bool on)
{
    if (!X11Connection()) {
        window->winId(); // the native window the state belongs to
        window->windowHandle()->setFlag(Qt::WindowStaysOnTopHint, on);
        return;
    }
    // Not through the window's flags: Qt's X11 window makes itself anew at the next showing
    // after that flag changes, and the window manager forgets all it knew of the old one.
    KeepStates(window);
    window->setProperty(AboveProperty, on);
    if (window->isVisible())
        RequestStates(window, on, "_NET_WM_STATE_ABOVE");
}

bool IsStayOnTop(const QWidget *window)
{
    if (X11Connection())
        return window->property(AboveProperty).toBool();
    const QWindow *native = window->windowHandle();
    return native ? native->flags().testFlag(Qt::WindowStaysOnTopHint) : window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void SetTaskbarEntry(QWidget *window, bool shown)
{
    KeepStates(window);
    window->setProperty(OffTaskbarProperty, !shown);
    if (window->isVisible())
        RequestStates(window, !shown, "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER");
}

bool HasTaskbarEntry(const QWidget *window) { return !window->property(OffTaskbarProperty).toBool(); }

} // namespace hv
