/*
 * Changes how the window manager treats a top-level window: its place in the taskbar and pager,
 * its stacking and its dragging. Stacking and dragging go through the QWindow behind the widget.
 * The skip states are written straight to the X property by an event filter at each show, and on
 * other platforms than xcb that step does nothing.
 */
#include "window_styles.h"

#include <QEvent>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace hv {

namespace {

xcb_atom_t internAtom(xcb_connection_t *c, const char *name)
{
    // The 0 has the server make the atom if it is new, so XCB_ATOM_NONE comes back only when the
    // request fails.
    const auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    free(reply);
    return atom;
}

// Adds the skip states to the window's _NET_WM_STATE while it is unmapped; the window
// manager reads them when the window is mapped, and Qt keeps states it did not set.
void addSkipStates(QWidget *w)
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // winId() makes the native window if there is none yet, so the property has an owner.
    const auto win = static_cast<xcb_window_t>(w->winId());
    const xcb_atom_t state = internAtom(c, "_NET_WM_STATE");
    const xcb_atom_t add[] = {internAtom(c, "_NET_WM_STATE_SKIP_TASKBAR"), internAtom(c, "_NET_WM_STATE_SKIP_PAGER")};

    std::vector<xcb_atom_t> atoms;
    const auto cookie = xcb_get_property(c, 0, win, state, XCB_ATOM_ATOM, 0, 64);
    if (xcb_get_property_reply_t *reply = xcb_get_property_reply(c, cookie, nullptr)) {
        const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        // The length is in bytes and an atom takes four: 8 bytes are two atoms.
        atoms.assign(data, data + xcb_get_property_value_length(reply) / 4);
        free(reply);
    }
    // States already present are not added again, so repeated shows do not grow the list.
    for (xcb_atom_t a : add)
        if (a != XCB_ATOM_NONE && std::find(atoms.begin(), atoms.end(), a) == atoms.end())
            atoms.push_back(a);
    // Replaces the whole property, which is why the states read above are written back with the
    // new ones.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, state, XCB_ATOM_ATOM, 32, static_cast<uint32_t>(atoms.size()), atoms.data());
    xcb_flush(c);
}

class TaskbarFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The show event comes before the window is mapped.
        if (e->type() == QEvent::Show)
            addSkipStates(static_cast<QWidget *>(o));
        // The event goes on to the window, which still has to handle its own showing.
        return false;
    }
};

} // namespace

bool StartWindowMove(QWidget *window)
{
    QWindow *native = window->windowHandle();
    // A widget has no QWindow until its native window is made; the move is then refused.
    return native && native->startSystemMove();
}

void SetStayOnTop(QWidget *window, bool on)
{
    window->winId(); // the native window the state belongs to
    window->windowHandle()->setFlag(Qt::WindowStaysOnTopHint, on);
}

bool IsStayOnTop(QWidget *window)
{
    // SetStayOnTop changes the QWindow alone, so the widget's flags count only while there is no
    // QWindow.
    const QWindow *native = window->windowHandle();
    return native ? native->flags().testFlag(Qt::WindowStaysOnTopHint)
                  : window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void KeepOffTaskbar(QWidget *window)
{
    // The window owns the filter, which is deleted with it.
    window->installEventFilter(new TaskbarFilter(window));
}

} // namespace hv
