/*
 * Picks one of a picture's stored renderings by screen density or by pixel size, and wraps the
 * picture as an icon. Both lookups walk the list from the front and take the first rendering that
 * is big enough, so they depend on the rising order in which renderings are added. The icon engine
 * uses the pixel-size lookup and rescales what it gets where the size differs.
 */
#include "controls/scaled_picture.h"

#include "controls/density_icon_engine.h"

namespace hv {

QSize ScaledPicture::size() const { return renderings_.empty() ? QSize() : renderings_.front().deviceIndependentSize().toSize(); }

const QImage &ScaledPicture::forScale(double scale) const
{
    // The result is a reference, so the null image for an empty picture has to outlive the call.
    static const QImage none;
    if (renderings_.empty())
        return none;
    // The slack absorbs rounding: a 1.5 rendering still serves a scale of 1.5004. Past the
    // densest, the last one is returned.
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
    for (const QImage &r : renderings_)
        if (r.width() >= size.width() && r.height() >= size.height())
            return r;
    return renderings_.back();
}

namespace {

class PictureIconEngine : public DensityIconEngine {
public:
    PictureIconEngine(const ScaledPicture &picture, QList<QSize> listed)
        : picture_(picture)
        , listed_(listed.isEmpty() ? QList<QSize>{picture.size()} : std::move(listed))
    {
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // A single listed size caps the answer at the picture's logical size: 32x32 asked for
        // 48x48 gives 32x32, asked for 16x16 gives 16x16.
        return listed_.size() > 1 ? size : picture_.size().boundedTo(size);
    }

    // A window icon is made from every size listed, each at the window's density.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return listed_; }

    QIconEngine *clone() const override { return new PictureIconEngine(picture_, listed_); }
    QString key() const override { return QStringLiteral("hv-picture"); }

private:
    QPixmap render(const QSize &size, qreal) override
    {
        const QImage &rendering = picture_.forDeviceSize(size);
        if (rendering.isNull())
            return {};
        // Past the densest rendering (a dock's 128-pixel icon at scale 2) it is enlarged:
        // soft, but the size asked for.
        QImage image = rendering;
        if (image.size() != size)
            image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return QPixmap::fromImage(image);
    }

    ScaledPicture picture_;
    QList<QSize> listed_;
};

} // namespace

QIcon PictureIcon(const ScaledPicture &picture, QList<QSize> listed)
{
    return QIcon(new PictureIconEngine(picture, std::move(listed)));
}

} // namespace hv
