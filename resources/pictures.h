#pragma once
#include "controls/scaled_picture.h"

namespace hv {

struct PictureData {
    const char *name;
    int percent; // the density it was rendered for: 100 for 1x
    int width;   // in device pixels
    int height;
    const unsigned int *pixels; // premultiplied ARGB
};

// One of our pictures by the name of its SVG file ("title" for title.svg), with its
// renderings for every density, sharing the compiled-in pixels. Null for an unknown name.
ScaledPicture Picture(const char *name);

} // namespace hv
