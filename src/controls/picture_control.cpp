/*
 * Paints a picture and turns mouse input into signals. The rendering is chosen anew at each paint
 * from the current density, so nothing has to be updated when the window changes screens. click_
 * joins a press to its release.
 */
#include "controls/picture_control.h"

#include <QMouseEvent>
#include <QPainter>

namespace hv {

PictureControl::PictureControl(const ScaledPicture &picture, QWidget *parent) : QWidget(parent), picture_(picture) { }

void PictureControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const double scale = devicePixelRatioF();
    const QImage &rendering = picture_.forScale(scale);
    // Between two densities the denser rendering is made smaller; at its own it is drawn
    // pixel for pixel.
    p.setRenderHint(QPainter::SmoothPixmapTransform, stretched_ || rendering.devicePixelRatio() != scale);
    if (stretched_)
        p.drawImage(QRectF(rect()), rendering);
    else
        p.drawImage(QPointF(0, 0), rendering);
}

void PictureControl::mousePressEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    click_.press(e);
    emit mouseDown(e->button(), e->modifiers(), pos.x(), pos.y());
}

void PictureControl::mouseReleaseEvent(QMouseEvent *e)
{
    if (click_.release(e, rect()))
        emit clicked();
}

void PictureControl::mouseDoubleClickEvent(QMouseEvent *e)
{
    // Qt sends this event in place of the second press, so click_ is not armed and the release
    // that follows emits no second clicked().
    if (e->button() == Qt::LeftButton)
        emit doubleClicked();
}

} // namespace hv
