/*
 * Both pixmap() and paint() go through scaledPixmap(), which takes the subclass's render() result,
 * marks its density and lets the application style derive the other modes.
 */
#include "controls/density_icon_engine.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace hv {

QPixmap DensityIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return scaledPixmap(size, mode, state, 1.0);
}

// The size asked for is in device pixels already.
QPixmap DensityIconEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale)
{
    QPixmap pm = render(size, scale);
    // A null pixmap goes back before the style can work on it.
    if (pm.isNull())
        return pm;
    pm.setDevicePixelRatio(scale);
    if (mode != QIcon::Normal && qApp) {
        QStyleOption option;
        option.palette = QApplication::palette();
        pm = QApplication::style()->generatedIconPixmap(mode, pm, &option);
    }
    return pm;
}

void DensityIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // A 16 by 16 rect at scale 1.5 asks for 24 by 24 device pixels.
    const QSize device(qRound(rect.width() * scale), qRound(rect.height() * scale));
    painter->drawPixmap(rect, scaledPixmap(device, mode, state, scale));
}

} // namespace hv
