#include "desktop/window_placement.h"

#include "desktop/x11_support.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace hv {

namespace {

// Long enough for a window manager to have placed a window it has just mapped.
constexpr int SettleMs = 300;
// The widest frame edge and tallest title bar a manager is expected to add.
constexpr int MostFrame = 64;

// Where the X server has the window now (device pixels), asked in one round trip.
std::optional<QPoint> ServerPosition(QWindow *window)
{
    xcb_connection_t *c = X11Connection();
    const xcb_screen_t *screen = c ? X11Screen(c) : nullptr;
    if (!screen || !window->handle())
        return std::nullopt;
    const auto cookie = xcb_translate_coordinates(c, static_cast<xcb_window_t>(window->winId()), screen->root, 0, 0);
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
        xcb_translate_coordinates_reply(c, cookie, nullptr), &std::free);
    if (!reply)
        return std::nullopt;
    return QPoint(reply->dst_x, reply->dst_y);
}

// Qt knows where its window is only from the window manager's notes, which can come late
// or name an old place; the X server's answer replaces whatever Qt has, and the window and
// the widget both hear of it as from the platform (nothing happens when it was right).
void LearnPlace(QWindow *window)
{
    if (const std::optional<QPoint> at = ServerPosition(window))
        QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
            window, QRect(*at, window->handle()->geometry().size()));
}

class Placement : public QObject {
public:
    explicit Placement(QWidget *window) : QObject(window), window_(window)
    {
        settle_.setSingleShot(true);
        settle_.setInterval(SettleMs);
        connect(&settle_, &QTimer::timeout, this, &Placement::Measure);
        window->installEventFilter(this);
        window->windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        // A manager that unmaps the window while it frames it (fvwm3) sends another Show,
        // by then from where it put the window: only the program's own show asks for a place.
        if (o == window_ && e->type() == QEvent::Show && !e->spontaneous()) {
            // Before the mapping: where the window should appear, and the request for it.
            wanted_ = window_->geometry().topLeft();
            if (shift_)
                window_->move(window_->pos() - *shift_);
            asked_ = window_->geometry().topLeft();
            measuring_ = true;
            touched_ = false;
        } else if (o == window_->windowHandle() && e->type() == QEvent::Expose && measuring_ &&
                   window_->windowHandle()->isExposed()) {
            measuring_ = false;
            // Some managers place the window only after it is mapped.
            if (!shift_)
                settle_.start();
        } else if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::NonClientAreaMouseButtonPress) {
            touched_ = true; // the user may be moving it: what moved it is not known
            if (o == window_->windowHandle() && e->type() == QEvent::MouseButtonPress) {
                // The press tells where the window really is; what follows it (a menu at the
                // pointer, a new size) is placed from where Qt thinks it is.
                const auto *press = static_cast<const QMouseEvent *>(e);
                const QPointF origin = press->globalPosition() - press->position();
                if ((origin - QPointF(window_->windowHandle()->position())).manhattanLength() > 2)
                    LearnPlace(window_->windowHandle());
            }
        }
        return false;
    }

private:
    void Measure()
    {
        if (shift_ || touched_ || !window_->isVisible())
            return;
        const QPoint got = window_->geometry().topLeft();
        const QPoint shift = got - asked_;
        // Only what a frame's title and border would add; anything else is the manager's
        // own placement (or the user's), and is left alone.
        if (shift.x() < 0 || shift.y() < 0 || shift.x() > MostFrame || shift.y() > MostFrame)
            return;
        shift_ = shift;
        // Once: a manager that keeps moving the window its own way is not followed.
        if (got != wanted_)
            window_->move(window_->pos() - shift);
    }

    QWidget *window_;
    QTimer settle_;
    std::optional<QPoint> shift_;
    QPoint wanted_;
    QPoint asked_;
    bool measuring_ = false;
    bool touched_ = false;
};

} // namespace

void SetFixedSizeInPlace(QWidget *window, const QSize &size)
{
    if (window->isVisible() && window->windowHandle())
        LearnPlace(window->windowHandle());
    window->setFixedSize(size);
}

void HoldPlace(QWidget *window)
{
    window->winId();
    new Placement(window);
}

} // namespace hv
