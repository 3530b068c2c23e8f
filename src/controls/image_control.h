#pragma once
#include "controls/device_pixels.h"
#include "graphics/canvas.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <optional>

namespace hv {

// An image control that owns a bitmap of its own size (created on first use, white) and
// shows it without copying. A resized control keeps the pixels both sizes share; new
// ones are white. Reports mouse presses and moves in its own pixels.
class ImageControl : public QWidget {
    Q_OBJECT
public:
    explicit ImageControl(QWidget *parent = nullptr);

    Canvas &canvas();
    const Bitmap &bitmap();

    // A finer picture of what the bitmap now shows, for windows on a screen denser than one
    // device pixel per logical pixel: it is shown at device resolution in place of the
    // bitmap, and whatever is drawn on the bitmap afterwards (a marker) shows over it. The
    // control's size, place and density are taken as they are now; when they change, the
    // bitmap shows again.
    void setDetail(const QImage &source);
    void clearDetail();

    // A bitmap of cells, `columnPitch` pixels wide and `rowPitch` high (0: no cells that
    // way): on a screen of a fractional density every cell is shown on the same number of
    // device pixels, the ones left over in `around`, where the pointer finds no pixel.
    void setEvenCells(int columnPitch, int rowPitch, TColor around);

signals:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    void ensureBitmap();
    // How the device pixels along each side show the bitmap, when they do otherwise than
    // one logical pixel each.
    bool evenCells() const;
    PixelMap columnMap() const;
    PixelMap rowMap() const;
    // The bitmap pixel shown under the pointer, if any.
    std::optional<QPoint> pixelUnder(const QMouseEvent *e) const;

    bool paintDetail(QPainter &painter);

    Bitmap bitmap_;
    std::unique_ptr<Canvas> canvas_;
    QImage detail_;     // in device pixels, its density set
    QRect detailArea_;  // the device pixels it covers, from the window's corner
    Bitmap detailBase_; // the bitmap it stands for
    int columnPitch_ = 0;
    int rowPitch_ = 0;
    TColor around_ = 0;
};

} // namespace hv
