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

// The screen pixel under an overview point; one scale serves both axes.
Point ZoomCentre(Point p, int screenWidth, int overviewWidth);

// The 39 x 29 block of the screen copy that the zoom enlarges.
Rect ZoomSource(Point centre);

// The marker's outline around an overview point, as a closed polyline.
std::vector<Point> MarkerOutline(Point p);

inline constexpr Point NoMarker{-40, -30};

} // namespace hv
