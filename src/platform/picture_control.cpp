#include "picture_control.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

namespace hv {

QPixmap RenderSvg(const QString &svgResource, QSize size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QSvgRenderer renderer(svgResource);
    QPainter p(&pm);
    renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    return pm;
}

PictureControl::PictureControl(const QString &svgResource, QWidget *parent)
    : QWidget(parent)
    , resource_(svgResource)
{
}

void PictureControl::resizeEvent(QResizeEvent *)
{
    if (pixmap_.size() != size())
        pixmap_ = RenderSvg(resource_, size());
}

void PictureControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, pixmap_);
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
    if (e->button() == Qt::LeftButton)
        emit doubleClicked();
}

} // namespace hv
