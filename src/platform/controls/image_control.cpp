/*
 * Keeps a bitmap matched to the widget's size and paints it straight from its own memory. Painting
 * and both accessors go through ensureBitmap first, so a resize is caught up with at the next use,
 * not in a resize event. The canvas is built once on bitmap_, and its onChanged callback schedules
 * the repaint.
 */
#include "platform/controls/image_control.h"

#include "platform/controls/device_pixels.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <bit>

namespace hv {

static_assert(std::endian::native == std::endian::little, "pixels are shown as RGBX8888 in place");

ImageControl::ImageControl(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt reports moves only while a button is held; with it, mouseMove can
    // arrive with no buttons set.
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

void ImageControl::paintEvent(QPaintEvent *)
{
    ensureBitmap();
    // The image borrows the bitmap's pixels, so it must not outlive them; a row takes 4 bytes a
    // pixel, 400 for a width of 100.
    const QImage view(reinterpret_cast<const uchar *>(bitmap_.data()), bitmap_.width(), bitmap_.height(),
                      bitmap_.width() * 4, QImage::Format_RGBX8888);
    QPainter p(this);
    DrawShownPixels(p, this, view);
}

void ImageControl::mousePressEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    emit mouseDown(e->button(), e->modifiers(), pos.x(), pos.y());
}

void ImageControl::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    emit mouseMove(e->buttons(), e->modifiers(), pos.x(), pos.y());
}

} // namespace hv
