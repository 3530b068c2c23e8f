#pragma once
// An icon drawn afresh for each request: Qt asks for a size in device pixels and the
// density it will be shown at, so nothing is scaled after drawing. Modes other than the
// normal one are made from the normal pixmap by the style, as for any icon.
#include <QIconEngine>

namespace hv {

class DensityIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;

protected:
    // The normal pixmap for a size in device pixels at a density; null if there is none.
    virtual QPixmap render(const QSize &deviceSize, qreal scale) = 0;
};

} // namespace hv
