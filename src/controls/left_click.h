#pragma once
#include <QMouseEvent>
#include <QRect>

namespace hv {

// A click as controls know it: a left-button press and a release over the control.
class LeftClick {
public:
    void press(const QMouseEvent *e) { pressed_ = e->button() == Qt::LeftButton; }

    // Whether this release completes a click.
    bool release(const QMouseEvent *e, const QRect &area)
    {
        const bool click = pressed_ && e->button() == Qt::LeftButton && area.contains(e->position().toPoint());
        pressed_ = false;
        return click;
    }

private:
    bool pressed_ = false;
};

} // namespace hv
