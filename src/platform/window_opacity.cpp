/*
 * Sets a widget's window opacity through Qt and tells whether a compositing manager runs to show
 * it. Support is asked of the X server anew at each call, over Qt's own connection, so the answer
 * follows a compositor that starts or stops. Setting the alpha does not ask first.
 */
#include "window_opacity.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <string>

namespace hv {

namespace {

xcb_connection_t *X11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// A compositing manager owns the selection _NET_WM_CM_Sn of its screen.
bool CompositorRuns(xcb_connection_t *c)
{
    char *host = nullptr;
    int display = 0, screen = 0;
    // A null name means DISPLAY: ":0.1" gives screen 1 and so _NET_WM_CM_S1.
    if (!xcb_parse_display(nullptr, &host, &display, &screen))
        screen = 0;
    std::free(host);
    const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
    // Only looks the atom up: if no client has made it, the reply holds XCB_ATOM_NONE and nobody
    // can own the selection.
    auto atomCookie = xcb_intern_atom(c, 1, static_cast<uint16_t>(name.size()), name.c_str());
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(c, atomCookie, nullptr);
    if (!atom)
        return false;
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t *owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
}

} // namespace

bool QtWindowOpacity::Supported() const
{
    xcb_connection_t *c = X11Connection();
    return c && CompositorRuns(c);
}

void QtWindowOpacity::SetAlpha(int alpha)
{
    alpha_ = alpha;
    // Qt takes 0.0 to 1.0: 255 gives 1.0, 51 gives 0.2.
    window_->setWindowOpacity(alpha / 255.0);
    if (xcb_connection_t *c = X11Connection())
        xcb_flush(c);
}

} // namespace hv
