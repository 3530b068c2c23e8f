#pragma once
#include "graphics/colour_value.h"
#include "graphics/large_blocks.h"

#include <cstdint>
#include <vector>

namespace hv {

// Width x height pixels, one TColor each (0x00BBGGRR), row-major. On little-endian
// machines each pixel's bytes are R, G, B, 0, which QImage reads as RGBX8888 in place.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, TColor fill = 0x00FFFFFF);

    int width() const { return w_; }
    int height() const { return h_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

    // Outside the bitmap a read gives InvalidPixel and a write does nothing.
    TColor pixel(int x, int y) const { return contains(x, y) ? px_[index(x, y)] : InvalidPixel; }
    void setPixel(int x, int y, TColor c)
    {
        if (contains(x, y))
            px_[index(x, y)] = c;
    }

    // A copy of the new size: the pixels both sizes share, white beyond them.
    Bitmap resized(int width, int height) const;

    const TColor *data() const { return px_.data(); }
    TColor *data() { return px_.data(); }

private:
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x);
    }

    int w_ = 0;
    int h_ = 0;
    std::vector<TColor, LargeBlockAllocator<TColor>> px_;
};

} // namespace hv
