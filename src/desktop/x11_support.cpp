#include "desktop/x11_support.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <unistd.h>

namespace hv {

xcb_connection_t *X11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

int X11ScreenNumber()
{
    char *host = nullptr;
    int display = 0, number = 0;
    // A null name means the DISPLAY variable: ":0.1" gives screen 1, ":0" gives 0. If it cannot be
    // parsed, screen 0 is taken.
    if (!xcb_parse_display(nullptr, &host, &display, &number))
        number = 0;
    std::free(host);
    return number;
}

const xcb_screen_t *X11Screen(xcb_connection_t *c)
{
    int number = X11ScreenNumber();
    // Counts down along the roots: for screen 1 the first is passed at 1 and the second returned
    // at 0. A number beyond the last root gives null.
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; --number, xcb_screen_next(&it))
        if (number == 0)
            return it.data;
    return nullptr;
}

xcb_atom_t X11Atom(xcb_connection_t *c, std::string_view name, bool onlyIfExists)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, onlyIfExists ? 1 : 0, static_cast<uint16_t>(name.size()), name.data()), nullptr);
    // A failed request and, with onlyIfExists, an unknown name both end as XCB_ATOM_NONE.
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

bool SendToRoot(xcb_connection_t *c, xcb_window_t window, xcb_atom_t type, const xcb_client_message_data_t &data,
                std::uint8_t format, std::uint32_t mask)
{
    const xcb_screen_t *screen = X11Screen(c);
    if (!screen)
        return false;
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = format;
    ev.window = window;
    ev.type = type;
    ev.data = data;
    xcb_send_event(c, 0, screen->root, mask, reinterpret_cast<const char *>(&ev));
    return true;
}

namespace {

std::optional<std::string> Property(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    // 1 KiB is far more than a window manager's name; the check window's id takes 4 bytes.
    const auto cookie = xcb_get_property(c, 0, window, name, type, 0, 256);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(xcb_get_property_reply(c, cookie, nullptr),
                                                                                &std::free);
    // An absent property is reported with type none, so it is caught here too.
    if (!reply || reply->type != type)
        return std::nullopt;
    return std::string(static_cast<const char *>(xcb_get_property_value(reply.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

} // namespace

std::string WindowManagerName(xcb_connection_t *c)
{
    const xcb_screen_t *screen = c ? X11Screen(c) : nullptr;
    if (!screen)
        return {};
    const std::optional<std::string> check = Property(c, screen->root, X11Atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (!check || check->size() != sizeof(xcb_window_t))
        return {};
    xcb_window_t window;
    // Copied out because the string's bytes need not be aligned for a window id.
    std::memcpy(&window, check->data(), sizeof window);
    return Property(c, window, X11Atom(c, "_NET_WM_NAME"), X11Atom(c, "UTF8_STRING")).value_or(std::string());
}

bool GrabInput(std::uint32_t window)
{
    xcb_connection_t *c = X11Connection();
    if (!c)
        return false;
    constexpr std::uint16_t PointerEvents = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
        XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW;
    // A grab another client holds ends within moments (a menu, a key the window manager
    // acts on); a bounded wait for it, half a second at most, not a loop without end.
    for (int attempt = 0; attempt < 250; ++attempt) {
        xcb_grab_pointer_reply_t *pointer =
            xcb_grab_pointer_reply(c,
                                   xcb_grab_pointer(c, 0, window, PointerEvents, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                                                    XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
                                   nullptr);
        xcb_grab_keyboard_reply_t *keyboard = xcb_grab_keyboard_reply(
            c, xcb_grab_keyboard(c, 0, window, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC), nullptr);
        const bool done =
            pointer && pointer->status == XCB_GRAB_STATUS_SUCCESS && keyboard && keyboard->status == XCB_GRAB_STATUS_SUCCESS;
        std::free(pointer);
        std::free(keyboard);
        if (done)
            return true;
        ReleaseInput();
        usleep(2000);
    }
    return false;
}

void ReleaseInput()
{
    xcb_connection_t *c = X11Connection();
    if (!c)
        return;
    xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
    xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
    xcb_flush(c);
}

} // namespace hv
