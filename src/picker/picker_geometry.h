#pragma once
// Where the picker's overview sits and how its points map onto the screen copy.
#include "graphics/canvas.h"

namespace hv {

// The overview's place in its group box: at most 353 x 209 with the screen's aspect
// ratio, centred in the box whose corner is (8, 16).
struct OverviewPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const OverviewPlace &) const = default;
};
OverviewPlace OverviewGeometry(int screenWidth, int screenHeight);

// A selected point kept far enough inside the overview for the whole marker.
Point ClampToOverview(Point p, int overviewWidth, int overviewHeight);

// The screen pixel an overview point stands for. Each axis maps the overview's first and
// last pixel onto the screen's, so that the whole screen is within reach: with one scale
// for both axes the overview's rounded height would leave the bottom rows of a wide
// screen out.
Point ZoomCentre(Point p, int screenWidth, int screenHeight, int overviewWidth, int overviewHeight);

// The overview point that stands for a screen pixel: the nearest one whose ZoomCentre it
// is, or lies between.
Point OverviewPointOf(Point pixel, int screenWidth, int screenHeight, int overviewWidth, int overviewHeight);

// The 39 x 29 block of the screen copy that the zoom enlarges: around the centre, moved
// just far enough to lie on the screen, so that the screen's outermost pixels come under
// the zoom too. On a screen smaller than the block it starts at the screen's corner.
Rect ZoomSource(Point centre, int screenWidth, int screenHeight);

// The marker's outline around an overview point, as a closed polyline.
std::vector<Point> MarkerOutline(Point p);

inline constexpr Point NoMarker{-40, -30};

} // namespace hv
