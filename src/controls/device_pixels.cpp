#include "controls/device_pixels.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qeventpoint_p.h>

#include <algorithm>
#include <cmath>

namespace hv {

int DeviceEdge(int logical, double scale) { return static_cast<int>(std::floor(logical * scale + 0.5)); }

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

int EvenLength(int logical, double scale) { return static_cast<int>(std::floor(logical * scale + 1e-9)); }

double PaintScale(double windowScale)
{
    // As QWidget::metric(PdmDevicePixelRatioScaled) truncates it.
    return std::floor(windowScale * QPaintDevice::devicePixelRatioFScale()) / QPaintDevice::devicePixelRatioFScale();
}

QPointF ShownPixel(QPointF position, double scale)
{
    const double painted = PaintScale(scale);
    auto axis = [scale, painted](double x) {
        if (x == std::floor(x))
            return x;
        // The display reports device pixel d as d / scale; widgets paint it from the
        // logical pixel their own ratio puts there.
        const int device = static_cast<int>(std::floor(x * scale + 1e-6));
        return static_cast<double>(LogicalPixelAt(device, painted));
    };
    return {axis(position.x()), axis(position.y())};
}

namespace {

// The last mouse event a window got from the display, before its position was snapped.
struct LastPointer {
    const QWindow *window = nullptr;
    quint64 time = 0;
    QPoint shown;  // the logical pixel it was snapped to, in the window
    QPoint device; // the device pixel the display reported, in the window
};
LastPointer lastPointer;

int DevicePixelOf(double logical, double scale)
{
    if (logical == std::floor(logical))
        return DeviceEdge(static_cast<int>(logical), PaintScale(scale));
    return static_cast<int>(std::floor(logical * scale + 1e-6));
}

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
        lastPointer = {static_cast<QWindow *>(target), mouse->timestamp(), shown.toPoint(),
                       QPoint(DevicePixelOf(point.position().x(), scale), DevicePixelOf(point.position().y(), scale))};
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
    painter.drawImage(
        QPointF(DeviceEdge(origin.x(), scale) / scale - origin.x(), DeviceEdge(origin.y(), scale) / scale - origin.y()), device);
}

void DrawShownPixels(QPainter &painter, const QWidget *control, const QImage &bitmap)
{
    const double scale = control->devicePixelRatioF();
    if (scale == 1.0) {
        painter.drawImage(0, 0, bitmap);
        return;
    }
    DrawMappedPixels(painter, control, bitmap, ShownPixelMap(control, bitmap.width(), Qt::Horizontal, scale),
                     ShownPixelMap(control, bitmap.height(), Qt::Vertical, scale), 0);
}

PixelMap ShownPixelMap(const QWidget *control, int length, Qt::Orientation side, double scale)
{
    const QPoint corner = control->mapTo(control->window(), QPoint(0, 0));
    const int origin = side == Qt::Horizontal ? corner.x() : corner.y();
    const int first = DeviceEdge(origin, scale);
    PixelMap map(static_cast<size_t>(DeviceEdge(origin + length, scale) - first));
    for (size_t k = 0; k < map.size(); ++k)
        map[k] = LogicalPixelAt(first + static_cast<int>(k), scale) - origin;
    return map;
}

PixelMap EvenCellPixels(int length, int deviceLength, int pitch, double scale)
{
    PixelMap map(static_cast<size_t>(std::max(0, deviceLength)), -1);
    if (length <= 0 || pitch <= 0)
        return map;
    const int cell = std::max(1, EvenLength(pitch, scale));
    const double within = static_cast<double>(cell) / pitch; // device pixels per pixel in a cell
    const int cells = (length + pitch - 1) / pitch;
    const int used = (cells - 1) * cell + DeviceEdge(length - (cells - 1) * pitch, within);
    const int lead = std::max(0, (deviceLength - used) / 2);
    for (int d = 0; d < used && lead + d < deviceLength; ++d) {
        const int logical = d / cell * pitch + LogicalPixelAt(d % cell, within);
        if (logical < length)
            map[static_cast<size_t>(lead + d)] = logical;
    }
    return map;
}

void DrawMappedPixels(QPainter &painter, const QWidget *control, const QImage &bitmap, const PixelMap &columns,
                      const PixelMap &rows, QRgb around)
{
    const QImage logical = bitmap.convertToFormat(QImage::Format_RGB32);
    QImage device(static_cast<int>(columns.size()), static_cast<int>(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < device.height(); ++y) {
        auto *to = reinterpret_cast<QRgb *>(device.scanLine(y));
        const int row = rows[static_cast<size_t>(y)];
        if (row < 0 || row >= logical.height()) {
            std::fill(to, to + device.width(), around);
            continue;
        }
        const auto *from = reinterpret_cast<const QRgb *>(logical.constScanLine(row));
        for (int x = 0; x < device.width(); ++x) {
            const int column = columns[static_cast<size_t>(x)];
            to[x] = column >= 0 && column < logical.width() ? from[column] : around;
        }
    }
    device.setDevicePixelRatio(control->devicePixelRatioF());
    DrawAtDevicePixels(painter, control, device);
}

QPoint DevicePixelUnder(const QWidget *control, const QMouseEvent *event)
{
    const double scale = control->devicePixelRatioF();
    const QWidget *window = control->window();
    const QPoint origin = control->mapTo(window, QPoint(0, 0));
    const QPoint shown = origin + event->position().toPoint();
    // The pointer comes in the window's own ratio, not the widget's rounded one.
    const double pointerScale = window->windowHandle() ? window->windowHandle()->devicePixelRatio() : scale;
    QPoint device(DevicePixelOf(shown.x(), pointerScale), DevicePixelOf(shown.y(), pointerScale));
    if (lastPointer.window && lastPointer.window == window->windowHandle() && lastPointer.time == event->timestamp() &&
        lastPointer.shown == shown)
        device = lastPointer.device;
    return device - QPoint(DeviceEdge(origin.x(), scale), DeviceEdge(origin.y(), scale));
}

} // namespace hv
