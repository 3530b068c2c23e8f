#pragma once
// A screen whose every pixel names its own place: red and green the low bytes of x and y,
// blue their high bits.
#include "graphics/bitmap.h"
#include "graphics/canvas.h"

namespace hv {

inline TColor Named(int x, int y) { return rgb(x & 0xFF, y & 0xFF, ((x >> 8) & 0x0F) | ((y >> 8) << 4)); }
inline Point PlaceOf(TColor c) { return {redOf(c) | ((blueOf(c) & 0x0F) << 8), greenOf(c) | ((blueOf(c) >> 4) << 8)}; }

inline Bitmap NamedScreen(int w, int h)
{
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, Named(x, y));
    return b;
}

} // namespace hv
