#include "platform/controls/device_pixels.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qeventpoint_p.h>

#include <cmath>
#include <vector>

namespace hv {

int DeviceEdge(int logical, double scale)
{
    return static_cast<int>(std::floor(logical * scale + 0.5));
}

int LogicalPixelAt(int device, double scale)
{
    // The pixel whose device edges enclose it; the estimate is settled on the edges
    // themselves so that no quotient rounds it away.
    int logical = static_cast<int>(std::ceil((device + 0.5) / scale)) - 1;
    while (DeviceEdge(logical, scale) > device)
        --logical;
    while (DeviceEdge(logical + 1, scale) <= device)
        ++logical;
    return logical;
}

QPointF ShownPixel(QPointF position, double scale)
{
    auto axis = [scale](double x) {
        if (x == std::floor(x))
            return x;
        // The display reports device pixel d as d / scale.
        const int device = static_cast<int>(std::floor(x * scale + 1e-6));
        return static_cast<double>(LogicalPixelAt(device, scale));
    };
    return {axis(position.x()), axis(position.y())};
}

namespace {

// Sees each mouse event before the window hands it to a control.
class PointerSnap : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *target, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            break;
        default:
            return false;
        }
        if (!target->isWindowType())
            return false;
        const double scale = static_cast<QWindow *>(target)->devicePixelRatio();
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (scale == 1.0 || mouse->pointCount() != 1)
            return false;
        QEventPoint &point = mouse->point(0);
        const QPointF shown = ShownPixel(point.position(), scale);
        if (shown == point.position())
            return false;
        // The window routes on the local position and hands the scene position on; the
        // global one stays exact for drags. The point is detached first: the device keeps
        // a copy that must go on seeing what the display said.
        const QPointF offset = point.scenePosition() - point.position();
        QMutableEventPoint::detach(point);
        QMutableEventPoint::setPosition(point, shown);
        QMutableEventPoint::setScenePosition(point, shown + offset);
        return false;
    }
};

} // namespace

void KeepPointerOnShownPixels()
{
    static QObject *snap = nullptr;
    if (snap)
        return;
    snap = new PointerSnap(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(snap);
    QObject::connect(snap, &QObject::destroyed, [] { snap = nullptr; });
}

QRect DeviceArea(const QWidget *control, QSize size, double scale)
{
    // Device pixels are counted from the window's corner, where logical and device grids meet.
    const QPoint origin = control->mapTo(control->window(), QPoint(0, 0));
    const int left = DeviceEdge(origin.x(), scale), top = DeviceEdge(origin.y(), scale);
    return QRect(left, top, DeviceEdge(origin.x() + size.width(), scale) - left,
                 DeviceEdge(origin.y() + size.height(), scale) - top);
}

void DrawAtDevicePixels(QPainter &painter, const QWidget *control, const QImage &device)
{
    const double scale = device.devicePixelRatio();
    const QPoint origin = control->mapTo(control->window(), QPoint(0, 0));
    painter.drawImage(QPointF(DeviceEdge(origin.x(), scale) / scale - origin.x(),
                              DeviceEdge(origin.y(), scale) / scale - origin.y()),
                      device);
}

void DrawShownPixels(QPainter &painter, const QWidget *control, const QImage &bitmap)
{
    const double scale = control->devicePixelRatioF();
    if (scale == 1.0) {
        painter.drawImage(0, 0, bitmap);
        return;
    }
    const QRect area = DeviceArea(control, bitmap.size(), scale);
    const QPoint origin = control->mapTo(control->window(), QPoint(0, 0));
    auto map = [scale](int first, int count, int from) {
        std::vector<int> source(static_cast<size_t>(count));
        for (size_t k = 0; k < source.size(); ++k)
            source[k] = LogicalPixelAt(first + static_cast<int>(k), scale) - from;
        return source;
    };
    const std::vector<int> columns = map(area.left(), area.width(), origin.x());
    const std::vector<int> rows = map(area.top(), area.height(), origin.y());
    const QImage logical = bitmap.convertToFormat(QImage::Format_RGB32);
    QImage device(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < device.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(logical.constScanLine(rows[static_cast<size_t>(y)]));
        auto *to = reinterpret_cast<QRgb *>(device.scanLine(y));
        for (int x = 0; x < device.width(); ++x)
            to[x] = from[columns[static_cast<size_t>(x)]];
    }
    device.setDevicePixelRatio(scale);
    DrawAtDevicePixels(painter, control, device);
}

} // namespace hv
