#include "controls/image_control.h"

#include "controls/device_box.h"
#include "controls/device_pixels.h"
#include "controls/qt_colours.h"
#include "graphics/system_colours.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace hv {

ImageControl::ImageControl(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    KeepPointerOnShownPixels();
}

void ImageControl::ensureBitmap()
{
    if (canvas_) {
        // A hidden control hears of its new size only when shown; its pixels follow the
        // size at once. The canvas keeps drawing on the same Bitmap object.
        if (bitmap_.width() != width() || bitmap_.height() != height())
            bitmap_ = bitmap_.resized(width(), height());
        return;
    }
    bitmap_ = Bitmap(width(), height());
    canvas_ = std::make_unique<Canvas>(bitmap_);
    canvas_->onChanged = [this] { update(); };
}

Canvas &ImageControl::canvas()
{
    ensureBitmap();
    return *canvas_;
}

const Bitmap &ImageControl::bitmap()
{
    ensureBitmap();
    return bitmap_;
}

void ImageControl::setDetail(const QImage &source)
{
    clearDetail();
    const double scale = devicePixelRatioF();
    if (scale == 1.0 || source.isNull())
        return;
    ensureBitmap();
    detailArea_ = DeviceArea(this, size(), scale);
    detail_ =
        source.scaled(detailArea_.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    detail_.setDevicePixelRatio(scale);
    detailBase_ = bitmap_;
    update();
}

void ImageControl::clearDetail()
{
    if (detail_.isNull())
        return;
    detail_ = QImage();
    detailBase_ = Bitmap();
    update();
}

bool ImageControl::paintDetail(QPainter &p)
{
    const double scale = devicePixelRatioF();
    if (detail_.isNull() || detail_.devicePixelRatio() != scale || DeviceArea(this, size(), scale) != detailArea_ ||
        detailBase_.width() != bitmap_.width() || detailBase_.height() != bitmap_.height())
        return false;
    DrawAtDevicePixels(p, this, detail_);
    // What was drawn since (a marker's lines), at the bitmap's own resolution, each line one
    // line wide on the device pixels, as our frames are. The figure is laid out from its
    // first corner as a whole, so that it keeps its size wherever it stands.
    DeviceBox box(p, this);
    auto changed = [this](int x, int y) { return bitmap_.pixel(x, y) != detailBase_.pixel(x, y); };
    int x0 = bitmap_.width(), y0 = bitmap_.height();
    for (int y = 0; y < bitmap_.height(); ++y)
        for (int x = 0; x < bitmap_.width(); ++x)
            if (changed(x, y))
                x0 = std::min(x0, x), y0 = std::min(y0, y);
    const auto deviceX = [&](int x) { return box.x(x0) + qRound((x - x0) * scale); };
    const auto deviceY = [&](int y) { return box.y(y0) + qRound((y - y0) * scale); };
    for (int y = y0; y < bitmap_.height(); ++y)
        for (int x = x0; x < bitmap_.width(); ++x) {
            if (!changed(x, y))
                continue;
            const int left = deviceX(x), top = deviceY(y);
            const int right = changed(x + 1, y) ? deviceX(x + 1) : left + box.line();
            const int bottom = changed(x, y + 1) ? deviceY(y + 1) : top + box.line();
            p.fillRect(QRect(left, top, right - left, bottom - top), toQColor(bitmap_.pixel(x, y)));
        }
    return true;
}

void ImageControl::setEvenCells(int columnPitch, int rowPitch, TColor around)
{
    columnPitch_ = columnPitch;
    rowPitch_ = rowPitch;
    around_ = around;
    update();
}

bool ImageControl::evenCells() const { return (columnPitch_ > 0 || rowPitch_ > 0) && devicePixelRatioF() != 1.0; }

PixelMap ImageControl::columnMap() const
{
    const double scale = devicePixelRatioF();
    if (columnPitch_ > 0)
        return EvenCellPixels(width(), DeviceArea(this, size(), scale).width(), columnPitch_, scale);
    return ShownPixelMap(this, width(), Qt::Horizontal, scale);
}

PixelMap ImageControl::rowMap() const
{
    const double scale = devicePixelRatioF();
    if (rowPitch_ > 0)
        return EvenCellPixels(height(), DeviceArea(this, size(), scale).height(), rowPitch_, scale);
    return ShownPixelMap(this, height(), Qt::Vertical, scale);
}

std::optional<QPoint> ImageControl::pixelUnder(const QMouseEvent *e) const
{
    const QPoint pos = e->position().toPoint();
    // Off the control while a button is held: where it is. At a fractional scale the
    // position Qt reports is rounded from the device pixel its own way; the pixel shown
    // there is what the drawing's map says.
    if (devicePixelRatioF() == 1.0 || !rect().contains(pos))
        return pos;
    const QPoint device = DevicePixelUnder(this, e);
    const PixelMap columns = columnMap(), rows = rowMap();
    // A device pixel past the ones the control draws shows what lies around it.
    auto at = [](const PixelMap &map, int d) {
        return d >= 0 && static_cast<size_t>(d) < map.size() ? map[static_cast<size_t>(d)] : -1;
    };
    const QPoint shown(at(columns, device.x()), at(rows, device.y()));
    if (shown.x() < 0 || shown.y() < 0)
        return std::nullopt;
    return shown;
}

void ImageControl::paintEvent(QPaintEvent *)
{
    ensureBitmap();
    QPainter p(this);
    if (paintDetail(p))
        return;
    const QImage view = ImageFromBitmap(bitmap_);
    if (evenCells())
        DrawMappedPixels(p, this, view, columnMap(), rowMap(), toQColor(ColorToRGB(around_)).rgb());
    else
        DrawShownPixels(p, this, view);
}

void ImageControl::mousePressEvent(QMouseEvent *e)
{
    if (const auto pos = pixelUnder(e))
        emit mouseDown(e->button(), e->modifiers(), pos->x(), pos->y());
}

void ImageControl::mouseMoveEvent(QMouseEvent *e)
{
    if (const auto pos = pixelUnder(e))
        emit mouseMove(e->buttons(), e->modifiers(), pos->x(), pos->y());
}

} // namespace hv
