#pragma once
// One picture rendered for several screen densities. Each rendering carries its device
// pixel ratio, so every one of them lays out at the same logical size.
#include <QIcon>
#include <QImage>

#include <vector>

namespace hv {

class ScaledPicture {
public:
    ScaledPicture() = default;

    // Renderings come in rising density; the first is the 1x one.
    void add(const QImage &rendering) { renderings_.push_back(rendering); }

    bool isNull() const { return renderings_.empty(); }
    // The size in logical pixels.
    QSize size() const;
    // The rendering that shows best at a window's device pixel ratio: the least dense one
    // at least as dense as the screen, so that it is drawn pixel for pixel or made smaller.
    const QImage &forScale(double scale) const;
    // The rendering nearest to a size in device pixels, for icon requests by size.
    const QImage &forDeviceSize(QSize size) const;
    const std::vector<QImage> &renderings() const { return renderings_; }

private:
    std::vector<QImage> renderings_;
};

// An icon that hands out the rendering matching each request's density and size, made
// into a pixmap only when asked for. It lists the picture's own size, or the sizes given
// (a window icon is made from every size listed, and each size read at start-up draws its
// rendering's pages into memory).
QIcon PictureIcon(const ScaledPicture &picture, QList<QSize> listed = {});

} // namespace hv
