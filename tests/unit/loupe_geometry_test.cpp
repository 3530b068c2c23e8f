// Where the loupe's box stands and what it shows, in device pixels.
#include "picker/loupe_geometry.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace hv {
namespace {

TEST(LoupeGeometry, TheBoxStandsBesideThePixelWholeOnItsMonitorAndNeverOverIt)
{
    const Rect monitor{0, 0, 1920, 1080};
    const Point size{152, 196};
    constexpr int Gap = 14;
    // Every pixel near every edge and corner, and some in the middle.
    std::vector<Point> pixels;
    for (int x : {0, 1, 100, 165, 166, 167, 960, 1752, 1753, 1754, 1918, 1919})
        for (int y : {0, 1, 100, 210, 211, 212, 540, 868, 869, 870, 1078, 1079})
            pixels.push_back({x, y});
    for (const Point p : pixels) {
        const Point at = PlaceLoupe(p, size, monitor, Gap);
        const std::string where = std::to_string(p.x) + "," + std::to_string(p.y);
        EXPECT_GE(at.x, monitor.left) << where;
        EXPECT_GE(at.y, monitor.top) << where;
        EXPECT_LE(at.x + size.x, monitor.right) << where;
        EXPECT_LE(at.y + size.y, monitor.bottom) << where;
        const bool over = p.x >= at.x && p.x < at.x + size.x && p.y >= at.y && p.y < at.y + size.y;
        EXPECT_FALSE(over) << where << ": the box hides the pixel";
    }
    // Below and right of the pointer where there is room, the other side near the far edges.
    EXPECT_EQ(PlaceLoupe({100, 100}, size, monitor, Gap), (Point{115, 115}));
    EXPECT_EQ(PlaceLoupe({1919, 1079}, size, monitor, Gap), (Point{1919 - Gap - 152, 1079 - Gap - 196}));
    // On a second monitor to the left of the first, its own edges count.
    const Rect left{-1280, 0, 0, 1024};
    EXPECT_EQ(PlaceLoupe({-1, 1023}, size, left, Gap), (Point{-1 - Gap - 152, 1023 - Gap - 196}));
}

TEST(LoupeGeometry, TheSquareIsFilledWithThePointersPixelExactlyInTheMiddle)
{
    const struct {
        int side, zoom, cells, offset;
    } cases[] = {
        {150, 8, 19, -1},                     // the middle cell at 71..78: 71 pixels on either side
        {150, 4, 39, -3},   {225, 8, 29, -4}, // at 1.5
        {300, 32, 11, -26}, {20, 32, 1, -6},  // larger than the square: the middle cell alone
    };
    for (const auto &c : cases) {
        const int cells = LoupeCells(c.side, c.zoom), offset = LoupeOffset(c.side, c.zoom);
        EXPECT_EQ(cells, c.cells) << c.side << " at " << c.zoom;
        EXPECT_EQ(offset, c.offset) << c.side << " at " << c.zoom;
        // Covered from edge to edge, the middle cell as far from one edge as from the other
        // (to the pixel an odd remainder leaves).
        EXPECT_LE(offset, 0);
        EXPECT_GE(offset + cells * c.zoom, c.side);
        const int middle = offset + cells / 2 * c.zoom;
        EXPECT_LE(std::abs(middle - (c.side - middle - c.zoom)), 1) << c.side << " at " << c.zoom;
    }
    const Rect source = LoupeSource({100, 50}, 17);
    EXPECT_EQ(source.left, 92);
    EXPECT_EQ(source.top, 42);
    EXPECT_EQ(source.width(), 17);
    EXPECT_EQ(source.height(), 17);
}

TEST(LoupeGeometry, TheWheelStepsFrom4To32Times)
{
    EXPECT_EQ(StartZoom, 8);
    EXPECT_EQ(NextZoom(8, 1), 12);
    EXPECT_EQ(NextZoom(8, -1), 6);
    EXPECT_EQ(NextZoom(32, 1), 32);
    EXPECT_EQ(NextZoom(4, -3), 4);
    EXPECT_EQ(NextZoom(4, 100), 32);
}

TEST(LoupeGeometry, TheArrowsKeepThePixelOnTheMonitorsAndCrossBetweenThem)
{
    // 1920 x 1080 and, beside it, 1280 x 1024: the strip below the second shows nothing.
    const std::vector<Rect> monitors = {{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}};
    const struct {
        Point from;
        int dx, dy;
        Point to;
    } cases[] = {
        {{1919, 500}, 1, 0, {1920, 500}},    // onto the second
        {{1920, 500}, -1, 0, {1919, 500}},   // back
        {{2000, 1023}, 0, 1, {2000, 1023}},  // not into the strip below the second
        {{1915, 1070}, 10, 0, {1919, 1070}}, // nor across into it
        {{0, 0}, -10, -10, {0, 0}},          // nor off the desktop
        {{3199, 0}, 1, 0, {3199, 0}},        {{100, 100}, 10, -10, {110, 90}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MovedWithin(c.from, c.dx, c.dy, monitors), c.to)
            << c.from.x << "," << c.from.y << " by " << c.dx << "," << c.dy;
    EXPECT_EQ(MonitorOf({2500, 1050}, monitors), 1) << "the strip's nearest monitor";
    EXPECT_EQ(MonitorOf({100, 1079}, monitors), 0);
}

} // namespace
} // namespace hv
