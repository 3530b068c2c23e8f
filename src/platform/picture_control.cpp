/*
 * Paints a picture at its own size and turns left-button events into clicked and doubleClicked. A
 * click needs a left press remembered in pressed_ and a left release inside the widget.
 */
#include "picture_control.h"

#include <QMouseEvent>
#include <QPainter>

namespace hv {

PictureControl::PictureControl(const QImage &picture, QWidget *parent)
    : QWidget(parent)
    , picture_(picture)
{
}

void PictureControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, picture_);
}

void PictureControl::mousePressEvent(QMouseEvent *e)
{
    pressed_ = e->button() == Qt::LeftButton;
}

void PictureControl::mouseReleaseEvent(QMouseEvent *e)
{
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}

void PictureControl::mouseDoubleClickEvent(QMouseEvent *e)
{
    // Qt sends this in place of the second press, so pressed_ stays false and the last release
    // adds no second click.
    if (e->button() == Qt::LeftButton)
        emit doubleClicked();
}

} // namespace hv
