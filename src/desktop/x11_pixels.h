#pragma once
// Reading the X server's pixels into a copy of ours.
#include "graphics/bitmap.h"

#include <QRect>
#include <xcb/xcb.h>

#include <cstdint>
#include <optional>

namespace hv {

// How a screen's 32-bit pixels hold their channels: true colour, each channel a run of
// bits, 8 of them on an ordinary screen and 10 on a screen of depth 30.
struct PixelLayout {
    struct Channel {
        int shift = 0;
        std::uint32_t top = 0xFF; // the channel's largest value
        bool operator==(const Channel &) const = default;
    };
    Channel red{16}, green{8}, blue{0};
    // 0x00RRGGBB, as Bitmap's own colours are laid out but for the order of the bytes.
    bool Plain() const { return red == Channel{16} && green == Channel{8} && blue == Channel{0}; }
};

// The layout of the screen's pixels where they are 32-bit true-colour words in this
// machine's byte order; nothing for any other kind of screen.
std::optional<PixelLayout> WordPixelLayout(xcb_connection_t *c, const xcb_screen_t *screen);
// Whether they are 0x00RRGGBB, as a picture can be put on the screen as it is.
bool PlainTrueColour(xcb_connection_t *c, const xcb_screen_t *screen);

// An area of a window or pixmap of the screen's depth, read in bands straight into the copy.
// A channel of more than 8 bits becomes the 8-bit value of the nearest intensity (10-bit v
// stands for v / 1023 of full intensity).
std::optional<Bitmap> ReadPixels(xcb_connection_t *c, xcb_drawable_t drawable, QRect area, const PixelLayout &layout = {});
// The same into a larger copy, with the area's corner at `at`; false where it failed.
bool ReadPixelsInto(xcb_connection_t *c, xcb_drawable_t drawable, QRect area, Bitmap &into, QPoint at,
                    const PixelLayout &layout = {});

} // namespace hv
