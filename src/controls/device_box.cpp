/*
 * Lets a control paint in whole device pixels while a DeviceBox lives. The constructor saves the
 * painter and remaps it, and the destructor restores it, so any save made in between must be
 * matched before the box goes.
 */
#include "controls/device_box.h"

#include "controls/device_pixels.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace hv {

// The small addition keeps a scale a hair under a whole number from losing a pixel; 1.75 gives 1,
// and 0.5 is raised to 1.
int LineWidth(double scale) { return std::max(1, static_cast<int>(std::floor(scale + 1e-9))); }

DeviceBox::DeviceBox(QPainter &painter, const QWidget *control)
    : painter_(painter)
    , scale_(control->devicePixelRatioF())
    , line_(LineWidth(scale_))
    , origin_(control->mapTo(control->window(), QPoint(0, 0)))
{
    painter_.save();
    // Device pixels are counted from the window's corner, where both grids meet.
    const int left = DeviceEdge(origin_.x(), scale_), top = DeviceEdge(origin_.y(), scale_);
    // Still in logical units, so it must precede the scaling: origin 5 at 1.5 starts at device
    // pixel 8, a shift of 0.33.
    painter_.translate(left / scale_ - origin_.x(), top / scale_ - origin_.y());
    painter_.scale(1 / scale_, 1 / scale_);
    const QWidget *window = control->window();
    const QPoint end = origin_ + QPoint(control->width(), control->height());
    auto side = [this](int from, int to, int deviceFrom, bool onWindowEdge) {
        return onWindowEdge ? DeviceEdge(to, scale_) - deviceFrom : EvenLength(to - from, scale_);
    };
    box_ = QRect(0, 0, side(origin_.x(), end.x(), left, end.x() >= window->width()),
                 side(origin_.y(), end.y(), top, end.y() >= window->height()));
}

DeviceBox::~DeviceBox() { painter_.restore(); }

// The result depends on where the control stands: at 1.5, x(1) is 1 from origin 5 but 2 from
// origin 4.
int DeviceBox::x(int logical) const { return DeviceEdge(origin_.x() + logical, scale_) - DeviceEdge(origin_.x(), scale_); }

int DeviceBox::y(int logical) const { return DeviceEdge(origin_.y() + logical, scale_) - DeviceEdge(origin_.y(), scale_); }

QRect DeviceBox::frame(QRect r, const QColor &topLeft, const QColor &bottomRight)
{
    const int t = line_;
    painter_.fillRect(QRect(r.left(), r.top(), r.width(), t), topLeft);
    painter_.fillRect(QRect(r.left(), r.top(), t, r.height()), topLeft);
    // Drawn last, so this colour takes the two corners both pairs share.
    painter_.fillRect(QRect(r.left(), r.bottom() - t + 1, r.width(), t), bottomRight);
    painter_.fillRect(QRect(r.right() - t + 1, r.top(), t, r.height()), bottomRight);
    return r.adjusted(t, t, -t, -t);
}

} // namespace hv
