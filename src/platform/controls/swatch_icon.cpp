/*
 * Makes an icon that is a filled rectangle of one colour in a black frame. Nothing is stored but
 * the colour: each request is drawn afresh at the size asked for, so the frame stays sharp at any
 * scale. Both pixmap and paint end in scaledPixmap, paint after turning its rectangle into device
 * pixels.
 */
#include "platform/controls/swatch_icon.h"

#include "platform/controls/device_box.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <cmath>

namespace hv {

namespace {

class SwatchEngine : public QIconEngine {
public:
    explicit SwatchEngine(const QColor &colour)
        : colour_(colour)
    {
    }

    QIconEngine *clone() const override { return new SwatchEngine(colour_); }
    QString key() const override { return QStringLiteral("hv-swatch"); }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // Qt asks for the size in device pixels.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        QPixmap pixmap(size);
        // The frame is what the inset fill leaves uncovered: with a line of 2, a 24 x 24 pixmap
        // gets 20 x 20 of colour. A translucent colour would blend with this black.
        pixmap.fill(Qt::black);
        const int line = LineWidth(scale);
        {
            // The painter must end before the pixmap is changed or handed on, hence the inner
            // block.
            QPainter p(&pixmap);
            p.fillRect(QRect(QPoint(0, 0), size).adjusted(line, line, -line, -line), colour_);
        }
        // Set after painting; earlier, the painter would scale its coordinates and the rectangle
        // above would no longer be in device pixels.
        pixmap.setDevicePixelRatio(scale);
        // Normal and Active share the plain swatch.
        if (mode == QIcon::Disabled || mode == QIcon::Selected) {
            QStyleOption option;
            option.palette = QApplication::palette();
            return QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        }
        return pixmap;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        // Halves round away from zero: 15 at scale 1.5 is 22.5 and becomes 23.
        const QSize device(static_cast<int>(std::lround(rect.width() * scale)),
                           static_cast<int>(std::lround(rect.height() * scale)));
        painter->drawPixmap(rect, scaledPixmap(device, mode, state, scale));
    }

private:
    QColor colour_;
};

} // namespace

QIcon ColourSwatchIcon(const QColor &colour) { return QIcon(new SwatchEngine(colour)); }

} // namespace hv
