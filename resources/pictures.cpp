/*
 * Gathers every rendering of one named picture from a compiled-in table by linear search; a name
 * without entries yields a picture to which nothing was added.
 */
#include "pictures.h"

#include <cstring>

namespace hv {

extern const PictureData kPictures[];
extern const int kPictureCount;

ScaledPicture Picture(const char *name)
{
    // The tables come by rising density.
    ScaledPicture picture;
    for (int i = 0; i < kPictureCount; ++i) {
        const PictureData &p = kPictures[i];
        if (std::strcmp(p.name, name) != 0)
            continue;
        QImage rendering(reinterpret_cast<const uchar *>(p.pixels), p.width, p.height, p.width * 4,
                         QImage::Format_ARGB32_Premultiplied);
        // A percent of 150 gives a ratio of 1.5, so 48 device pixels span 32 logical ones.
        rendering.setDevicePixelRatio(p.percent / 100.0);
        picture.add(rendering);
    }
    return picture;
}

} // namespace hv
