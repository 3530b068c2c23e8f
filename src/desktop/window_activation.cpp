#include "desktop/window_activation.h"

#include "desktop/startup_id.h"
#include "desktop/x11_support.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace hv {

namespace {

constexpr int ServerTimeWaitMs = 500;

// The server's time now: a property change on a window of our own answers with it. On a
// connection of its own, so that Qt's event reader cannot take the answer first.
std::uint32_t ServerTime()
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    std::uint32_t time = 0;
    if (const xcb_screen_t *screen = xcb_connection_has_error(c) ? nullptr : X11Screen(c)) {
        const xcb_window_t w = xcb_generate_id(c);
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
        xcb_change_property(c, XCB_PROP_MODE_APPEND, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(c);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ServerTimeWaitMs);
        while (time == 0 && !xcb_connection_has_error(c)) {
            if (xcb_generic_event_t *ev = xcb_poll_for_event(c)) {
                if ((ev->response_type & 0x7F) == XCB_PROPERTY_NOTIFY)
                    time = reinterpret_cast<xcb_property_notify_event_t *>(ev)->time;
                std::free(ev);
                continue;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
            ::poll(&p, 1, static_cast<int>(left.count()));
        }
    }
    xcb_disconnect(c);
    return time;
}

void RequestActivation(QWidget *window, std::uint32_t time)
{
    xcb_connection_t *c = X11Connection();
    if (!c)
        return;
    xcb_client_message_data_t data{};
    data.data32[0] = 1; // from an application
    data.data32[1] = time;
    data.data32[2] = XCB_WINDOW_NONE;
    SendToRoot(c, static_cast<xcb_window_t>(window->winId()), X11Atom(c, "_NET_ACTIVE_WINDOW"), data);
    xcb_flush(c);
}

// Ends the launcher's busy cursor and tells the window manager the start is done.
void CompleteStartup(xcb_connection_t *c, xcb_window_t from, const std::string &id)
{
    const std::string message = "remove: ID=" + id;
    const xcb_atom_t begin = X11Atom(c, "_NET_STARTUP_INFO_BEGIN"), more = X11Atom(c, "_NET_STARTUP_INFO");
    // Twenty bytes a message, the closing zero included.
    for (std::size_t at = 0; at <= message.size(); at += 20) {
        xcb_client_message_data_t data{};
        std::memcpy(data.data8, message.data() + at, std::min<std::size_t>(20, message.size() - at));
        SendToRoot(c, from, at == 0 ? begin : more, data, 8, XCB_EVENT_MASK_PROPERTY_CHANGE);
    }
    xcb_flush(c);
}

// Asks once the window is on the screen: a window manager ignores the request before.
class ActivateWhenExposed : public QObject {
public:
    ActivateWhenExposed(QWidget *window, std::uint32_t time) : QObject(window->windowHandle()), window_(window), time_(time)
    {
        window->windowHandle()->installEventFilter(this);
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Expose && static_cast<QWindow *>(o)->isExposed()) {
            if (window_)
                RequestActivation(window_, time_);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
    std::uint32_t time_;
};

} // namespace

void ActivateWindow(QWidget *window, const std::string &startupId)
{
    window->raise();
    xcb_connection_t *c = X11Connection();
    if (!c) {
        window->activateWindow();
        return;
    }
    const auto win = static_cast<xcb_window_t>(window->winId());
    const std::optional<std::uint32_t> launched = startupId.empty() ? std::nullopt : StartupTime(startupId);
    const std::uint32_t time = launched ? *launched : ServerTime();
    const bool onScreen = window->windowHandle()->isExposed();
    if (!startupId.empty() && !onScreen) {
        // Read by the window manager when the window maps. On a window already there a
        // manager may act on the property at once, with a time it does not know yet.
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, X11Atom(c, "_NET_STARTUP_ID"), X11Atom(c, "UTF8_STRING"), 8,
                            static_cast<std::uint32_t>(startupId.size()), startupId.data());
    }
    if (time == 0)
        window->activateWindow(); // no time to be had: Qt's latest event time is the next best
    else if (onScreen)
        RequestActivation(window, time);
    else
        new ActivateWhenExposed(window, time);
    if (!startupId.empty())
        CompleteStartup(c, win, startupId);
}

} // namespace hv
