#pragma once
// The X server behind Qt's xcb platform, for the few things Qt does not ask it for.
#include <xcb/xcb.h>

#include <string_view>

namespace hv {

// The connection, or nothing on any other platform.
xcb_connection_t *X11Connection();

// The screen that $DISPLAY names: its number and its description (root window, depth,
// visuals); nothing when the server has no such screen.
int X11ScreenNumber();
const xcb_screen_t *X11Screen(xcb_connection_t *c);

// An atom by name; XCB_ATOM_NONE when it cannot be had (or, with onlyIfExists, when no
// client has made it yet).
xcb_atom_t X11Atom(xcb_connection_t *c, std::string_view name, bool onlyIfExists = false);

} // namespace hv
