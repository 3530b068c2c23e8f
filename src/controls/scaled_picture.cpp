#include "controls/scaled_picture.h"

#include "controls/density_icon_engine.h"

namespace hv {

QSize ScaledPicture::size() const { return renderings_.empty() ? QSize() : renderings_.front().deviceIndependentSize().toSize(); }

const QImage &ScaledPicture::forScale(double scale) const
{
    static const QImage none;
    if (renderings_.empty())
        return none;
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
    explicit PictureIconEngine(const ScaledPicture &picture) : picture_(picture) { }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return picture_.size().boundedTo(size); }

    // Only the picture's own size: a window icon is made from every size listed, and
    // reading all renderings at start-up draws their scattered pages into memory.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {picture_.size()}; }

    QIconEngine *clone() const override { return new PictureIconEngine(picture_); }
    QString key() const override { return QStringLiteral("hv-picture"); }

private:
    QPixmap render(const QSize &size, qreal) override
    {
        const QImage &rendering = picture_.forDeviceSize(size);
        if (rendering.isNull())
            return {};
        QImage image = rendering;
        if (image.width() > size.width() || image.height() > size.height())
            image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return QPixmap::fromImage(image);
    }

    ScaledPicture picture_;
};

} // namespace

QIcon PictureIcon(const ScaledPicture &picture) { return QIcon(new PictureIconEngine(picture)); }

} // namespace hv
