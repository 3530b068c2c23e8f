/*
 * Sets a widget's opacity through Qt and reports it as supported only while a compositing manager
 * owns its screen's selection; off X11 the answer is false.
 */
#include "desktop/window_opacity.h"

#include "desktop/x11_support.h"

#include <QWidget>

#include <cstdlib>
#include <string>

namespace hv {

namespace {

// A compositing manager owns the selection _NET_WM_CM_Sn of its screen.
bool CompositorRuns(xcb_connection_t *c)
{
    // Looked up without creating it: an atom the server does not know cannot name an owned
    // selection.
    const xcb_atom_t selection = X11Atom(c, "_NET_WM_CM_S" + std::to_string(X11ScreenNumber()), true);
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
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
    // Qt takes a fraction, so 51 becomes 0.2; alpha_ keeps the exact byte for Alpha().
    window_->setWindowOpacity(alpha / 255.0);
    if (xcb_connection_t *c = X11Connection())
        xcb_flush(c);
}

} // namespace hv
