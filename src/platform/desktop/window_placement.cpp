#include "platform/desktop/window_placement.h"

#include <QEvent>
#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace hv {

namespace {

// Long enough for a window manager to have placed a window it has just mapped.
constexpr int SettleMs = 300;
// The widest frame edge and tallest title bar a manager is expected to add.
constexpr int MostFrame = 64;

class Placement : public QObject {
public:
    explicit Placement(QWidget *window) : QObject(window), window_(window)
    {
        settle_.setSingleShot(true);
        settle_.setInterval(SettleMs);
        connect(&settle_, &QTimer::timeout, this, &Placement::measure);
        window->installEventFilter(this);
        window->windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == window_ && e->type() == QEvent::Show) {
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
        }
        return false;
    }

private:
    void measure()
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

void HoldPlace(QWidget *window)
{
    window->winId();
    new Placement(window);
}

} // namespace hv
