/*
 * Builds the pixel array and copies it to another size, with negative sizes counting as 0.
 */
#include "graphics/bitmap.h"

#include <algorithm>

namespace hv {

Bitmap::Bitmap(int width, int height, TColor fill)
    : w_(width > 0 ? width : 0)
    , h_(height > 0 ? height : 0)
    , px_(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_), fill)
{
}

Bitmap Bitmap::resized(int width, int height) const
{
    Bitmap out(width, height);
    // Rows are copied one by one because the two bitmaps may have different row lengths.
    const int w = std::min(w_, out.w_);
    for (int y = 0; y < std::min(h_, out.h_); ++y)
        std::copy_n(px_.data() + index(0, y), w, out.px_.data() + out.index(0, y));
    return out;
}

} // namespace hv
