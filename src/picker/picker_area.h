#pragma once
// The picker's sampled area: which screen pixel a zoom pixel shows, the average of the
// pixels around it, the outline of that area on the zoom, and where the pixel is on the
// desktop.
#include "graphics/canvas.h"

#include <optional>
#include <string>
#include <vector>

namespace hv {

// The screen-copy pixel a zoom pixel shows, for the zoom drawn from `source` (ZoomSource).
Point ZoomToScreen(Point zoom, const Rect &source);

// The zoom pixels (right and bottom exclusive) that show screen pixels within `radius` of
// `screen`, as far as the zoom shows them.
Rect ZoomAreaOf(Point screen, int radius, const Rect &source);

// Inverts the outline of a zoom area: drawn twice, it leaves no trace.
void ToggleArea(Canvas &zoom, const Rect &area);

// The mean of the pixels within `radius` of `centre` that lie in the copy and that a monitor
// shows, each channel rounded half up; nothing when the centre itself shows no colour.
std::optional<TColor> AverageAround(const Bitmap &copy, Point centre, int radius);

// The desktop the copy was taken of, in device pixels, and its monitors, the primary first.
struct DesktopLayout {
    Rect desktop;
    std::vector<Rect> monitors;
};

// A copy pixel's place on the desktop in device pixels (the copy may hold the desktop at a
// density of its own), and the monitor that shows it, counted from 1, where there are
// several (0: one monitor, or none shows it).
struct PixelPlace {
    Point at;
    int monitor = 0;

    bool operator==(const PixelPlace &) const = default;
};
PixelPlace PlaceOf(Point pixel, int copyWidth, int copyHeight, const DesktopLayout &layout);

} // namespace hv
