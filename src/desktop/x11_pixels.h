#pragma once
// Reading the X server's pixels into a copy of ours.
#include "graphics/bitmap.h"

#include <QRect>
#include <xcb/xcb.h>

#include <optional>

namespace hv {

// Whether the screen's pixels are 32-bit words 0x00RRGGBB in this machine's byte order, as
// ReadPixels takes them.
bool PlainTrueColour(xcb_connection_t *c, const xcb_screen_t *screen);

// An area of a window or pixmap of the screen's depth, read in bands straight into the copy.
std::optional<Bitmap> ReadPixels(xcb_connection_t *c, xcb_drawable_t drawable, QRect area);
// The same into a larger copy, with the area's corner at `at`; false where it failed.
bool ReadPixelsInto(xcb_connection_t *c, xcb_drawable_t drawable, QRect area, Bitmap &into, QPoint at);

} // namespace hv
