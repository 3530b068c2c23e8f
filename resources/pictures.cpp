#include "pictures.h"

#include <cstring>

namespace hv {

extern const PictureData kPictures[];
extern const int kPictureCount;

QImage Picture(const char *name)
{
    for (int i = 0; i < kPictureCount; ++i) {
        const PictureData &p = kPictures[i];
        if (std::strcmp(p.name, name) == 0)
            return QImage(reinterpret_cast<const uchar *>(p.pixels), p.width, p.height, p.width * 4,
                          QImage::Format_ARGB32_Premultiplied);
    }
    return {};
}

} // namespace hv
