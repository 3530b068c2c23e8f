#include "desktop/window_presence.h"

#include "desktop/x11_support.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace hv {

namespace {

// Long enough for a window manager to take a window over (it unmaps it to put it in its
// frame, then maps it again).
constexpr int SettleMs = 400;

// Looks again a moment after the window was shown, after it was unmapped, and after a
// window manager arrived (its check window announced on the root window).
class Presence : public QObject, public QAbstractNativeEventFilter {
public:
    explicit Presence(QWidget *window) : QObject(window), window_(window)
    {
        timer_.setSingleShot(true);
        timer_.setInterval(SettleMs);
        connect(&timer_, &QTimer::timeout, this, &Presence::Check);
        window->installEventFilter(this);
        window->windowHandle()->installEventFilter(this);
        xcb_connection_t *c = X11Connection();
        const xcb_screen_t *screen = X11Screen(c);
        root_ = screen ? screen->root : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
        wmCheck_ = X11Atom(c, "_NET_SUPPORTING_WM_CHECK");
        qApp->installNativeEventFilter(this);
    }
    ~Presence() override
    {
        if (QCoreApplication::instance())
            qApp->removeNativeEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *e) override
    {
        // Unmapped: Qt says the window is no longer exposed.
        if (e->type() == QEvent::Show || (e->type() == QEvent::Expose && Lost()))
            timer_.start();
        return false;
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *ev = static_cast<const xcb_generic_event_t *>(message);
        if ((ev->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
            const auto *p = reinterpret_cast<const xcb_property_notify_event_t *>(ev);
            if (p->window == root_ && p->atom == wmCheck_)
                timer_.start();
        }
        return false;
    }

private:
    bool Lost() const
    {
        return window_ && window_->isVisible() && !window_->isMinimized() && !window_->windowHandle()->isExposed();
    }

    void Check()
    {
        xcb_connection_t *c = X11Connection();
        if (!c || !Lost())
            return;
        // A map request the window manager (if any by now) will act on.
        xcb_map_window(c, static_cast<xcb_window_t>(window_->winId()));
        xcb_flush(c);
    }

    QPointer<QWidget> window_;
    QTimer timer_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t wmCheck_ = XCB_ATOM_NONE;
};

} // namespace

void KeepOnScreen(QWidget *window)
{
    if (!X11Connection())
        return;
    window->winId(); // the native window to watch
    new Presence(window);
}

} // namespace hv
