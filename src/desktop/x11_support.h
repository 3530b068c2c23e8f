#pragma once
// The X server behind Qt's xcb platform, for the few things Qt does not ask it for.
#include <xcb/xcb.h>

#include <cstdint>
#include <string>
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

// Who hears a message sent to the root window: the window manager, for requests.
inline constexpr std::uint32_t WindowManagerMask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;

// Sends a client message about a window to the root window, where the window manager
// (with WindowManagerMask) and launchers (with XCB_EVENT_MASK_PROPERTY_CHANGE) listen.
// data is the message's 20 bytes: five numbers with format 32, characters with format 8.
// Not flushed; false when the server has no screen to send it to.
bool SendToRoot(xcb_connection_t *c, xcb_window_t window, xcb_atom_t type, const xcb_client_message_data_t &data,
                std::uint8_t format = 32, std::uint32_t mask = WindowManagerMask);

// Takes the pointer and the keyboard for a window of the program's (shown), whatever
// window had the focus, retrying for a moment while another client holds them (a menu
// closing). False where there is no X11 connection or they cannot be had.
bool GrabInput(std::uint32_t window);
void ReleaseInput();

// The running window manager's name (_NET_WM_NAME of its check window), asked anew each
// time; empty where none says.
std::string WindowManagerName(xcb_connection_t *c);

} // namespace hv
