#pragma once
// Which device pixels show which logical pixel when Qt scales a window by a fraction.
// Qt's fills and clips give a logical pixel the device pixels whose centres fall in it
// (a centre on an edge going to the pixel before), but its scaled image drawing and the
// pointer positions it hands to controls follow other roundings, off by a device pixel
// here and there. A colour picker must read the pixel it shows, so pointer and bitmaps
// are brought onto the fills' rule.
#include <QPointF>
#include <QRect>
#include <QRgb>

#include <vector>

class QImage;
class QMouseEvent;
class QPainter;
class QWidget;

namespace hv {

// The first device pixel at or after a logical coordinate.
int DeviceEdge(int logical, double scale);
// The logical pixel a device pixel shows.
int LogicalPixelAt(int device, double scale);
// The device pixels an extent of `logical` pixels takes wherever it stands: its length
// times the scale, rounded down.
int EvenLength(int logical, double scale);

// The ratio widgets paint at in a window of this ratio: Qt rounds it down to 1/65536
// (1.0999908 for 1.1), while the pointer comes in the window's own.
double PaintScale(double windowScale);

// A window-local pointer position (in a window of ratio `scale`) as the logical pixel
// shown under it. Whole positions stay as they are: they come from events made up in
// logical pixels, and for the display's own events they already name the pixel shown.
QPointF ShownPixel(QPointF position, double scale);

// From now on every window's mouse events carry the shown pixel, so that each control
// gets the pixel it shows under the pointer and the control that shows it gets the event.
void KeepPointerOnShownPixels();

// The device pixels that a logical size from a control's corner covers, counted from its
// window's corner.
QRect DeviceArea(const QWidget *control, QSize size, double scale);

// Draws a picture of device pixels (its density set) from the device pixel where the
// control begins, pixel for pixel.
void DrawAtDevicePixels(QPainter &painter, const QWidget *control, const QImage &device);

// Draws a control's bitmap, one logical pixel for each of its pixels, so that every device
// pixel shows the logical pixel it covers.
void DrawShownPixels(QPainter &painter, const QWidget *control, const QImage &bitmap);

// For each device pixel along one side of a control, counted from its first, the pixel of
// its bitmap shown there; -1 where none is.
using PixelMap = std::vector<int>;

// The plain way: each device pixel shows the logical pixel it covers.
PixelMap ShownPixelMap(const QWidget *control, int length, Qt::Orientation side, double scale);

// Cells of `pitch` logical pixels from the side's start, each shown on the same number of
// device pixels: the pitch times the scale, rounded down (a last cell the side cuts short
// gets its share of that). Within a cell its pixels share those as fills share device
// pixels; the device pixels left over lie half before the cells and half after them.
PixelMap EvenCellPixels(int length, int deviceLength, int pitch, double scale);

// Draws a bitmap through maps of its columns and rows, `around` where they show nothing.
void DrawMappedPixels(QPainter &painter, const QWidget *control, const QImage &bitmap, const PixelMap &columns,
                      const PixelMap &rows, QRgb around);

// The device pixel under the pointer of a mouse event a control gets, counted from the
// control's first device pixel. For the display's own events it is the one the display
// reported; for events made up in logical pixels, the first of the pixel's device pixels.
QPoint DevicePixelUnder(const QWidget *control, const QMouseEvent *event);

} // namespace hv
