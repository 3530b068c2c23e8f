#include "loupe_geometry.h"

#include <algorithm>
#include <climits>

namespace hv {

const std::vector<int> &LoupeZooms()
{
    static const std::vector<int> zooms = {4, 6, 8, 12, 16, 24, 32};
    return zooms;
}

int NextZoom(int zoom, int steps)
{
    const std::vector<int> &zooms = LoupeZooms();
    auto at = std::lower_bound(zooms.begin(), zooms.end(), zoom);
    long index = at - zooms.begin() + steps;
    index = std::clamp<long>(index, 0, static_cast<long>(zooms.size()) - 1);
    return zooms[static_cast<std::size_t>(index)];
}

namespace {

// Where the middle cell starts, and how many cells lie wholly or partly on each side of it.
int MiddleStart(int side, int zoom) { return (side - zoom) / 2; }
int CellsBeside(int side, int zoom)
{
    const int before = MiddleStart(side, zoom);
    return before > 0 ? (before + zoom - 1) / zoom : 0;
}

} // namespace

int LoupeCells(int side, int zoom)
{
    zoom = std::max(1, zoom);
    return 2 * CellsBeside(side, zoom) + 1;
}

int LoupeOffset(int side, int zoom)
{
    zoom = std::max(1, zoom);
    return MiddleStart(side, zoom) - CellsBeside(side, zoom) * zoom;
}

Rect LoupeSource(Point centre, int cells)
{
    const int half = cells / 2;
    return {centre.x - half, centre.y - half, centre.x - half + cells, centre.y - half + cells};
}

Point PlaceLoupe(Point pixel, Point size, const Rect &monitor, int gap)
{
    // Right of the pixel unless it would leave the monitor there, then left of it; the
    // same below and above. Where neither side has room (a monitor smaller than the box),
    // it keeps within the monitor and gives way on the other axis.
    const auto along = [gap](int at, int length, int first, int last) {
        if (at + 1 + gap + length <= last)
            return at + 1 + gap;
        if (at - gap - length >= first)
            return at - gap - length;
        return std::clamp(at + 1 + gap, first, std::max(first, last - length));
    };
    Point place{along(pixel.x, size.x, monitor.left, monitor.right), along(pixel.y, size.y, monitor.top, monitor.bottom)};
    const bool coversX = place.x <= pixel.x && pixel.x < place.x + size.x;
    const bool coversY = place.y <= pixel.y && pixel.y < place.y + size.y;
    if (coversX && coversY) // a tiny monitor: off the pixel's row at least
        place.y = pixel.y + 1 + size.y <= monitor.bottom ? pixel.y + 1 : std::max(monitor.top, pixel.y - size.y);
    return place;
}

int MonitorOf(Point pixel, const std::vector<Rect> &monitors)
{
    int best = 0;
    long long nearest = LLONG_MAX;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const Rect &m = monitors[i];
        const long long dx = pixel.x < m.left ? m.left - pixel.x : pixel.x >= m.right ? pixel.x - m.right + 1 : 0;
        const long long dy = pixel.y < m.top ? m.top - pixel.y : pixel.y >= m.bottom ? pixel.y - m.bottom + 1 : 0;
        const long long distance = dx * dx + dy * dy;
        if (distance < nearest) {
            nearest = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

Point MovedWithin(Point pixel, int dx, int dy, const std::vector<Rect> &monitors)
{
    if (monitors.empty())
        return {pixel.x + dx, pixel.y + dy};
    const Point wanted{pixel.x + dx, pixel.y + dy};
    for (const Rect &m : monitors)
        if (wanted.x >= m.left && wanted.x < m.right && wanted.y >= m.top && wanted.y < m.bottom)
            return wanted;
    // Into a place no monitor shows: as far as the pixel's own monitor reaches.
    const Rect &m = monitors[static_cast<std::size_t>(MonitorOf(pixel, monitors))];
    return {std::clamp(wanted.x, m.left, m.right - 1), std::clamp(wanted.y, m.top, m.bottom - 1)};
}

} // namespace hv
