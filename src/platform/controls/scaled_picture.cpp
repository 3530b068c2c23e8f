/*
 * Picks one of several renderings of a picture, by scale or by pixel size, and wraps the picture
 * as a QIcon. Both searches take the first rendering that is large enough and otherwise the last,
 * so renderings_ must run from smallest to largest. The icon engine sends pixmap and paint through
 * scaledPixmap, which shrinks the chosen rendering where needed but does not enlarge it.
 */
#include "platform/controls/scaled_picture.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace hv {

QSize ScaledPicture::size() const
{
    return renderings_.empty() ? QSize() : renderings_.front().deviceIndependentSize().toSize();
}

const QImage &ScaledPicture::forScale(double scale) const
{
    // Returned by reference, so the empty image has to outlive the call.
    static const QImage none;
    if (renderings_.empty())
        return none;
    // With ratios 1, 1.5 and 2, a scale of 1.25 gives 1.5 and a scale of 3 falls back to 2. The
    // small tolerance keeps rounding in the scale from skipping a matching rendering.
    for (const QImage &r : renderings_)
        if (r.devicePixelRatio() >= scale - 1e-3)
            return r;
    return renderings_.back();
}

const QImage &ScaledPicture::forDeviceSize(QSize size) const
{
    static const QImage none;
    if (renderings_.empty())
        return none;
    // Both sides must fit: of 16, 24 and 32 pixel squares, a request for 20 x 20 gets the 24.
    for (const QImage &r : renderings_)
        if (r.width() >= size.width() && r.height() >= size.height())
            return r;
    return renderings_.back();
}

namespace {

class PictureIconEngine : public QIconEngine {
public:
    explicit PictureIconEngine(const ScaledPicture &picture) : picture_(picture) {}

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // The size asked for is in device pixels already.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        const QImage &rendering = picture_.forDeviceSize(size);
        if (rendering.isNull())
            return {};
        QImage image = rendering;
        // The proportions are kept, so 48 x 32 asked for as 24 x 24 becomes 24 x 16.
        if (image.width() > size.width() || image.height() > size.height())
            image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPixmap pm = QPixmap::fromImage(image);
        // Changes no pixels, only the size Qt lays out: 48 pixels at scale 2 count as 24.
        pm.setDevicePixelRatio(scale);
        // The style that draws the disabled and other modes needs a running application; without
        // one the plain pixmap is returned.
        if (mode != QIcon::Normal && qApp) {
            QStyleOption option;
            option.palette = QApplication::palette();
            pm = QApplication::style()->generatedIconPixmap(mode, pm, &option);
        }
        return pm;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        // A 16 x 16 rectangle at scale 1.5 asks for 24 x 24 pixels.
        const QSize device(qRound(rect.width() * scale), qRound(rect.height() * scale));
        painter->drawPixmap(rect, scaledPixmap(device, mode, state, scale));
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        return picture_.size().boundedTo(size);
    }

    // Only the picture's own size: a window icon is made from every size listed, and
    // reading all renderings at start-up draws their scattered pages into memory.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {picture_.size()}; }

    QIconEngine *clone() const override { return new PictureIconEngine(picture_); }
    QString key() const override { return QStringLiteral("hv-picture"); }

private:
    ScaledPicture picture_;
};

} // namespace

// The QIcon takes ownership of the engine, which holds its own ScaledPicture.
QIcon PictureIcon(const ScaledPicture &picture) { return QIcon(new PictureIconEngine(picture)); }

} // namespace hv
