/*
 * Makes icons of one colour inside a black border. The engine stores just the colour and paints a
 * pixmap for the size and scale given to render.
 */
#include "controls/swatch_icon.h"

#include "controls/density_icon_engine.h"
#include "controls/device_box.h"

#include <QPainter>

namespace hv {

namespace {

class SwatchEngine : public DensityIconEngine {
public:
    explicit SwatchEngine(const QColor &colour) : colour_(colour) { }

    QIconEngine *clone() const override { return new SwatchEngine(colour_); }
    QString key() const override { return QStringLiteral("hv-swatch"); }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }

private:
    QPixmap render(const QSize &size, qreal scale) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::black);
        const int line = LineWidth(scale);
        QPainter p(&pixmap);
        // The black fill stays visible as the border: at 16x16 with a line of 1, the colour covers
        // the inner 14x14.
        p.fillRect(QRect(QPoint(0, 0), size).adjusted(line, line, -line, -line), colour_);
        return pixmap;
    }

    QColor colour_;
};

} // namespace

QIcon ColourSwatchIcon(const QColor &colour) { return QIcon(new SwatchEngine(colour)); }

} // namespace hv
