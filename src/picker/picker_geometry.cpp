/*
 * Fits a screen-shaped overview into a 353 x 209 box and converts points between overview and
 * screen, one axis at a time. ZoomCentre and OverviewPointOf are rounded inverses built on the
 * same end-to-end scale, and ZoomSource turns a screen point into the block to enlarge. Nothing
 * here keeps state.
 */
#include "picker_geometry.h"

#include "graphics/numbers.h"

#include <algorithm>

namespace hv {

OverviewPlace OverviewGeometry(int screenWidth, int screenHeight)
{
    // Extended precision in the order written, so that ratios that land on a half round
    // the same way on every display.
    constexpr long double BoxAspect = 1.6889952153110047847L; // 353 / 209
    const long double w = screenWidth;
    const long double h = screenHeight;
    OverviewPlace place{0, 0, 353, 209};
    // A 1920 x 1080 screen is wider than the box, so the width stays 353 and the height becomes
    // 199 (198.56 rounded).
    if (w / 353 > h / 209)
        place.height = static_cast<int>(RoundHalfEven(353 / (w / h)));
    else
        place.width = static_cast<int>(RoundHalfEven((w / h) * 353 / BoxAspect));
    // Dividing as long double keeps the half for the rounding: width 262 leaves 45.5, which goes
    // to 46, where integer division would give 45.
    place.left = static_cast<int>(RoundHalfEven(static_cast<long double>(353 - place.width) / 2)) + 8;
    place.top = static_cast<int>(RoundHalfEven(static_cast<long double>(209 - place.height) / 2)) + 16;
    return place;
}

Point ClampToOverview(Point p, int overviewWidth, int overviewHeight)
{
    if (p.x < 5)
        p.x = 5;
    // MarkerOutline reaches 5 pixels sideways and 3 up and down; these limits must change with it.
    if (p.x > overviewWidth - 6)
        p.x = overviewWidth - 6;
    if (p.y < 4)
        p.y = 4;
    if (p.y > overviewHeight - 4)
        p.y = overviewHeight - 4;
    return p;
}

namespace {

int EndToEnd(int at, int overview, int screen)
{
    if (overview <= 1)
        return 0;
    const long double s = static_cast<long double>(screen - 1) / (overview - 1);
    return std::clamp(static_cast<int>(RoundHalfEven(at * s)), 0, std::max(0, screen - 1));
}

int NearestPoint(int pixel, int overview, int screen)
{
    // A one-pixel screen would make the scale zero and the division below meaningless.
    if (overview <= 1 || screen <= 1)
        return 0;
    const long double s = static_cast<long double>(screen - 1) / (overview - 1);
    return std::clamp(static_cast<int>(RoundHalfEven(pixel / s)), 0, overview - 1);
}

} // namespace

Point OverviewPointOf(Point pixel, int screenWidth, int screenHeight, int overviewWidth, int overviewHeight)
{
    return {NearestPoint(pixel.x, overviewWidth, screenWidth), NearestPoint(pixel.y, overviewHeight, screenHeight)};
}

Point ZoomCentre(Point p, int screenWidth, int screenHeight, int overviewWidth, int overviewHeight)
{
    return {EndToEnd(p.x, overviewWidth, screenWidth), EndToEnd(p.y, overviewHeight, screenHeight)};
}

Rect ZoomSource(Point centre, int screenWidth, int screenHeight)
{
    constexpr int Width = 39, Height = 29;
    // Centre 1919 on a 1920-pixel width gives min(1899, 1881), so the block covers columns 1881 to
    // 1919.
    const int left = std::max(0, std::min(centre.x - 20, screenWidth - Width));
    const int top = std::max(0, std::min(centre.y - 15, screenHeight - Height));
    return {left, top, left + Width, top + Height};
}

std::vector<Point> MarkerOutline(Point p)
{
    return {{p.x - 5, p.y - 3}, {p.x + 5, p.y - 3}, {p.x + 5, p.y + 3}, {p.x - 5, p.y + 3}, {p.x - 5, p.y - 3}};
}

} // namespace hv
