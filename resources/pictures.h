#pragma once
#include <QImage>

namespace hv {

struct PictureData {
    const char *name;
    int width;
    int height;
    const unsigned int *pixels; // premultiplied ARGB
};

// One of our pictures by the name of its SVG file ("title" for title.svg), at the size
// the SVG gives, sharing the compiled-in pixels. A null image for an unknown name.
QImage Picture(const char *name);

} // namespace hv
