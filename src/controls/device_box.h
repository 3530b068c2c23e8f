#pragma once
// A control's own frames on whole device pixels. At a fractional scale Qt gives a logical
// pixel one or two device pixels by where it falls, so equal controls and one-pixel lines
// would come out unequal. Through a DeviceBox a control's box keeps one device size
// wherever it stands (its logical size times the scale, rounded down; a side on the
// window's edge stays on that edge) and a one-pixel line is the scale's whole part wide,
// as browsers snap border widths.
#include <QColor>
#include <QRect>

class QPainter;
class QWidget;

namespace hv {

// The device pixels a one-pixel line takes at a scale: its whole part, at least one.
int LineWidth(double scale);

class DeviceBox {
public:
    // Puts the painter's whole coordinates on the control's device pixels, the first at
    // 0, 0, until the box goes; the painter's state is restored then.
    DeviceBox(QPainter &painter, const QWidget *control);
    ~DeviceBox();
    DeviceBox(const DeviceBox &) = delete;
    DeviceBox &operator=(const DeviceBox &) = delete;

    int line() const { return line_; }
    // The control's box in device pixels.
    QRect box() const { return box_; }
    // A logical offset from the control's corner as the device offset where Qt starts a
    // child placed there, so that frames meet their children.
    int x(int logical) const;
    int y(int logical) const;

    // Fills a one-line frame just inside r, top and left in one colour, bottom and right
    // in the other, and returns what it encloses.
    QRect frame(QRect r, const QColor &topLeft, const QColor &bottomRight);

private:
    QPainter &painter_;
    double scale_;
    int line_;
    QPoint origin_; // the control's corner in its window, logical
    QRect box_;
};

} // namespace hv
