/*
 * Converts between zoom pixels, pixels of the screen copy and desktop pixels, all by truncating
 * integer scaling. ZoomToScreen is the base mapping, and ZoomAreaOf inverts it by trying each zoom
 * column and row, so the outline and the sampled pixels agree. AverageAround reads the copy
 * itself, and PlaceOf carries a copy pixel on to the desktop and its monitor.
 */
#include "picker_area.h"

#include <algorithm>

namespace hv {

namespace {

// The zoom enlarges a 40 x 30 scratch picture four times; the scratch holds the 39 x 29
// source block stretched, as Canvas::copyRect maps it.
constexpr int ZoomWidth = 160, ZoomHeight = 120, ScratchWidth = 40, ScratchHeight = 30;

int Stretched(int at, int target, int source) { return static_cast<int>(static_cast<long long>(at) * source / target); }

} // namespace

// Follows the two stretches of the drawing, truncating after each. With a source 39 wide, zoom x =
// 100 is scratch column 25, and 25 * 39 / 40 gives source column 24.
Point ZoomToScreen(Point zoom, const Rect &source)
{
    const int sx = Stretched(zoom.x, ZoomWidth, ScratchWidth), sy = Stretched(zoom.y, ZoomHeight, ScratchHeight);
    return {source.left + Stretched(sx, ScratchWidth, source.width()),
            source.top + Stretched(sy, ScratchHeight, source.height())};
}

Rect ZoomAreaOf(Point screen, int radius, const Rect &source)
{
    // Starts inside out, so the first match sets both edges and an untouched axis stays
    // recognisable as empty. Zoom pixels per source pixel vary: of 39 columns the first covers
    // eight and the others four.
    Rect area{ZoomWidth, ZoomHeight, 0, 0};
    for (int x = 0; x < ZoomWidth; ++x)
        if (std::abs(ZoomToScreen({x, 0}, source).x - screen.x) <= radius)
            area.left = std::min(area.left, x), area.right = std::max(area.right, x + 1);
    for (int y = 0; y < ZoomHeight; ++y)
        if (std::abs(ZoomToScreen({0, y}, source).y - screen.y) <= radius)
            area.top = std::min(area.top, y), area.bottom = std::max(area.bottom, y + 1);
    return area.right > area.left && area.bottom > area.top ? area : Rect{};
}

void ToggleArea(Canvas &zoom, const Rect &area)
{
    if (area.width() <= 0 || area.height() <= 0)
        return;
    // The pen mode stays at Not afterwards, so later drawing on this canvas has to set its own.
    zoom.penMode = PenMode::Not;
    // A polyline leaves its last point out, so each pixel of the outline is inverted once.
    zoom.polyline({{area.left, area.top},
                   {area.right - 1, area.top},
                   {area.right - 1, area.bottom - 1},
                   {area.left, area.bottom - 1},
                   {area.left, area.top}});
}

std::optional<TColor> AverageAround(const Bitmap &copy, Point centre, int radius)
{
    const auto shown = [&copy](int x, int y) {
        return copy.contains(x, y) && copy.pixel(x, y) != NoMonitorPixel && copy.pixel(x, y) != InvalidPixel;
    };
    // With the centre shown and a radius of 0 or more, n is at least 1 and the division below is
    // defined.
    if (!shown(centre.x, centre.y))
        return std::nullopt;
    long long r = 0, g = 0, b = 0, n = 0;
    for (int y = centre.y - radius; y <= centre.y + radius; ++y)
        for (int x = centre.x - radius; x <= centre.x + radius; ++x)
            if (shown(x, y)) {
                const TColor c = copy.pixel(x, y);
                r += redOf(c), g += greenOf(c), b += blueOf(c), ++n;
            }
    // A sum of 7 over 2 pixels gives (14 + 2) / 4 = 4.
    const auto mean = [n](long long sum) { return static_cast<int>((2 * sum + n) / (2 * n)); }; // half up
    return rgb(mean(r), mean(g), mean(b));
}

PixelPlace PlaceOf(Point pixel, int copyWidth, int copyHeight, const DesktopLayout &layout)
{
    const Rect &d = layout.desktop;
    PixelPlace place{pixel, 0};
    // With an empty copy or desktop the pixel's own coordinates are kept. A 1920 wide copy of a
    // 3840 wide desktop puts pixel 100 at 200 from the desktop's left edge.
    if (copyWidth > 0 && copyHeight > 0 && d.width() > 0 && d.height() > 0)
        place.at = {d.left + Stretched(pixel.x, copyWidth, d.width()), d.top + Stretched(pixel.y, copyHeight, d.height())};
    if (layout.monitors.size() > 1)
        for (std::size_t i = 0; i < layout.monitors.size(); ++i) {
            const Rect &m = layout.monitors[i];
            // Right and bottom are exclusive, so a pixel on a shared edge belongs to one monitor;
            // if monitors overlap, the first in the list wins.
            if (place.at.x >= m.left && place.at.x < m.right && place.at.y >= m.top && place.at.y < m.bottom) {
                place.monitor = static_cast<int>(i) + 1;
                break;
            }
        }
    return place;
}

} // namespace hv
