#include "picker/picker_area.h"
#include "picker/picker_view.h"

#include "unit/named_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace hv {
namespace {

// The zoom's own picture says which screen pixel each zoom pixel shows: the mapping and
// the outline of an area agree with it everywhere, at the middle and at the screen's edges.
TEST(PickerArea, ZoomPixelsMapBackToTheScreenPixelsTheyShow)
{
    const Bitmap screen = NamedScreen(1024, 768);
    Bitmap scratchBits(40, 30), zoomBits(160, 120);
    Canvas scratch(scratchBits), zoom(zoomBits);
    for (const Point centre : {Point{500, 400}, Point{0, 0}, Point{1023, 767}}) {
        const Rect source = DrawZoom(scratch, zoom, screen, centre);
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x)
                ASSERT_EQ(ZoomToScreen({x, y}, source), PlaceOf(zoomBits.pixel(x, y))) << x << "," << y;
        for (const int radius : {1, 2}) {
            const Point pixel = ZoomToScreen({80, 60}, source);
            const Rect area = ZoomAreaOf(pixel, radius, source);
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 160; ++x) {
                    const Point shown = PlaceOf(zoomBits.pixel(x, y));
                    const bool near = std::abs(shown.x - pixel.x) <= radius && std::abs(shown.y - pixel.y) <= radius;
                    const bool inside = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
                    ASSERT_EQ(inside, near) << "zoom " << x << "," << y << " radius " << radius;
                }
        }
    }
}

TEST(PickerArea, TheOutlineInvertsTheAreasBorderOnceAndTwiceLeavesNoTrace)
{
    Bitmap bits(160, 120);
    Canvas zoom(bits);
    zoom.brushColor = rgb(10, 20, 30);
    zoom.fillRect({0, 0, 160, 120});
    const Bitmap plain = bits;
    const Rect area{40, 30, 52, 42};
    ToggleArea(zoom, area);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) {
            const bool border = (x == 40 || x == 51) && y >= 30 && y <= 41 ? true : (y == 30 || y == 41) && x >= 40 && x <= 51;
            ASSERT_EQ(bits.pixel(x, y) != plain.pixel(x, y), border) << x << "," << y;
        }
    ToggleArea(zoom, area);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            ASSERT_EQ(bits.pixel(x, y), plain.pixel(x, y)) << x << "," << y;
}

// A checkerboard of black and white: every 3 x 3 holds five of one and four of the other.
TEST(PickerArea, TheAverageTakesTheShownPixelsAroundRoundingHalfUp)
{
    Bitmap board(8, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            board.setPixel(x, y, (x + y) % 2 ? rgb(255, 255, 255) : rgb(0, 0, 0));
    EXPECT_EQ(AverageAround(board, {3, 2}, 1), rgb(142, 142, 142)); // 5 x 255 / 9 = 141.7
    EXPECT_EQ(AverageAround(board, {2, 2}, 1), rgb(113, 113, 113)); // 4 x 255 / 9 = 113.3
    EXPECT_EQ(AverageAround(board, {2, 2}, 2), rgb(122, 122, 122)); // 12 x 255 / 25 = 122.4
    EXPECT_EQ(AverageAround(board, {2, 2}, 0), rgb(0, 0, 0));
    EXPECT_EQ(AverageAround(board, {0, 0}, 1), rgb(128, 128, 128)); // the corner's four: 2 x 255 / 4 = 127.5

    // What no monitor shows counts for nothing, and it cannot be the centre.
    board.setPixel(4, 2, NoMonitorPixel);
    EXPECT_EQ(AverageAround(board, {3, 2}, 1), rgb(159, 159, 159)); // 5 x 255 / 8 = 159.4
    EXPECT_EQ(AverageAround(board, {4, 2}, 1), std::nullopt);
    EXPECT_EQ(AverageAround(board, {8, 2}, 1), std::nullopt);

    Bitmap pair(2, 1);
    pair.setPixel(0, 0, rgb(0, 10, 200));
    pair.setPixel(1, 0, rgb(1, 11, 201));
    EXPECT_EQ(AverageAround(pair, {0, 0}, 1), rgb(1, 11, 201)); // each channel's half goes up
}

TEST(PickerArea, ThePlaceIsInTheDesktopsDevicePixelsWithItsMonitor)
{
    const DesktopLayout one{{0, 0, 1920, 1080}, {{0, 0, 1920, 1080}}};
    EXPECT_EQ(PlaceOf({1919, 1079}, 1920, 1080, one), (PixelPlace{{1919, 1079}, 0}));
    const DesktopLayout two{{0, 0, 1824, 768}, {{0, 0, 1024, 768}, {1024, 0, 1824, 600}}};
    EXPECT_EQ(PlaceOf({1023, 10}, 1824, 768, two), (PixelPlace{{1023, 10}, 1}));
    EXPECT_EQ(PlaceOf({1823, 599}, 1824, 768, two), (PixelPlace{{1823, 599}, 2}));
    EXPECT_EQ(PlaceOf({1500, 700}, 1824, 768, two), (PixelPlace{{1500, 700}, 0})); // below the second: no monitor
    // A picture at twice the desktop's density (a portal's on a scaled desktop).
    EXPECT_EQ(PlaceOf({3647, 1199}, 3648, 1536, two), (PixelPlace{{1823, 599}, 2}));
    const DesktopLayout offset{{-1280, 0, 1920, 1024}, {{0, 0, 1920, 1024}, {-1280, 0, 0, 1024}}};
    EXPECT_EQ(PlaceOf({0, 0}, 3200, 1024, offset), (PixelPlace{{-1280, 0}, 2}));
}

} // namespace
} // namespace hv
