// The screen picker on a real X display: a window of known pixels on the screen, picked
// through the overview and the zoom with real clicks.
#include "e2e_fixture.h"
#include "corner_pick.h"
#include "pattern_window.h"

namespace hve2e {
namespace {

// 1280 x 1024 gives the overview 261 x 209 at (54, 16) in its group box.
constexpr int OverviewX = 8 + 54, OverviewY = 8 + 16;

hvx::Image WithoutStatusLine(hvx::Image img)
{
    for (int y = StatusY; y < std::min(img.height, StatusY + StatusH); ++y)
        for (int px = 0; px < img.width; ++px)
            img.rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) + static_cast<std::size_t>(px)] = 0;
    return img;
}

class PickerE2E : public MainWindowE2E {
protected:
    // Presses the screen-pick button and waits for the picker; its client area.
    hvx::Geometry openPicker(int button)
    {
        x.click(geometry.x + PickButtonX, geometry.y + PickButtonY, button);
        const XID dialog = x.waitForMappedWindow(382, 476, Patience);
        EXPECT_NE(dialog, 0u) << "the picker did not open";
        return dialog ? x.rootGeometry(dialog) : hvx::Geometry{};
    }

    hvx::Image waitIn(const hvx::Geometry &g, int left, int top, int w, int h,
                      const std::function<bool(const hvx::Image &)> &pred) const
    {
        return x.waitForImage(g.x + left, g.y + top, w, h, pred, Patience);
    }
};

TEST_F(PickerE2E, PicksTheScreenPixelThroughOverviewAndZoom)
{
    PatternWindow pattern(x.display());
    x.waitForImage(
        PatternWindow::Left, PatternWindow::Top, 1, 1,
        [](const hvx::Image &i) { return i.at(0, 0) == PatternWindow::At(PatternWindow::Left, PatternWindow::Top); }, Patience);
    const hvx::Geometry picker = openPicker(1);
    ASSERT_GT(picker.width, 0);

    // Overview (13, 11): (13 x 1279 / 260, 11 x 1023 / 208) = (64.0, 54.1), the block around screen (64, 54),
    // that is screen columns 44..82 and rows 39..67, all inside the pattern.
    const auto zoomShowsPattern = [](const hvx::Image &i) { return i.at(0, 0) == PatternWindow::At(44, 39); };
    x.click(picker.x + OverviewX + 13, picker.y + OverviewY + 11);
    const hvx::Image zoom = waitIn(picker, ZoomX, ZoomY, 160, 120, zoomShowsPattern);
    ASSERT_TRUE(zoomShowsPattern(zoom)) << "the zoom does not show the pattern";
    for (int zy = 0; zy < 120; ++zy)
        for (int zx = 0; zx < 160; ++zx)
            ASSERT_EQ(zoom.at(zx, zy),
                      PatternWindow::At(PatternWindow::ScreenX(zoom.at(zx, 0)), PatternWindow::ScreenY(zoom.at(0, zy))))
                << "zoom pixel " << zx << "," << zy;
    // Every column of the block in order, four zoom pixels wide, one of them eight.
    int column = 44, width = 0, doubled = 0;
    for (int zx = 0; zx <= 160; ++zx) {
        if (zx < 160 && PatternWindow::ScreenX(zoom.at(zx, 0)) == column) {
            ++width;
            continue;
        }
        EXPECT_TRUE(width == 4 || width == 8) << "column " << column << " is " << width << " wide";
        doubled += width == 8;
        ++column;
        width = zx < 160 ? 1 : 0;
        if (zx < 160) {
            ASSERT_EQ(PatternWindow::ScreenX(zoom.at(zx, 0)), column);
        }
    }
    EXPECT_EQ(column, 83);
    EXPECT_EQ(doubled, 1);

    // The pointer over the zoom previews; a click selects.
    x.move(picker.x + ZoomX + 158, picker.y + ZoomY + 118);
    const auto previewShows = [](const hvx::Image &i) { return i.at(0, 0) == PatternWindow::At(82, 67); };
    EXPECT_TRUE(previewShows(waitIn(picker, UnderMouseX, UnderMouseY, 1, 1, previewShows)));
    x.click(picker.x + ZoomX + 1, picker.y + ZoomY + 1);
    x.click(picker.x + ApplyX, picker.y + ButtonsY);

    const std::uint32_t picked = PatternWindow::At(44, 39);
    const hvx::Image img =
        waitFor([&](const hvx::Image &i) { return i.at(SampleX, SampleY) == picked && HistorySwatch(i, 0) == picked; });
    EXPECT_EQ(img.at(SampleX, SampleY), picked);
    EXPECT_EQ(HistorySwatch(img, 0), picked);
}

using CornerPick = CornerPickE2E;

TEST_F(CornerPick, PicksEachCornerPixelOfTheScreen) { pickEachCornerOfTheScreen(); }

TEST_F(PickerE2E, RightButtonOpensItAndCancelChangesNothing)
{
    const hvx::Image before = WithoutStatusLine(screen());
    const hvx::Geometry picker = openPicker(3);
    ASSERT_GT(picker.width, 0);
    x.click(picker.x + OverviewX + 100, picker.y + OverviewY + 100);
    x.click(picker.x + ZoomX + 80, picker.y + ZoomY + 60);
    x.click(picker.x + CancelX, picker.y + ButtonsY);
    // The picker goes and the button looks raised again: the window is as it was, but for
    // the status line, which tells what the pointer is over now.
    const hvx::Image after = WithoutStatusLine(waitFor([&](const hvx::Image &i) { return WithoutStatusLine(i) == before; }));
    EXPECT_EQ(after.at(SampleX, SampleY), Maroon);
    EXPECT_EQ(HistorySwatch(after, 0), Maroon);
    EXPECT_TRUE(after == before) << "the main window changed: " << Difference(after, before);
}

// Black and white squares on the screen: "Среднее 3 × 3", chosen with the keyboard, picks
// the mean of the white pixel under the pointer and its eight neighbours, five of them white.
TEST_F(PickerE2E, AnAveragedPickTakesTheMeanOfTheScreenAroundThePixel)
{
    const auto square = [](int px, int py) { return (px + py) % 2 ? Rgb(255, 255, 255) : Rgb(0, 0, 0); };
    PaintedWindow board(x.display(), PatternWindow::Left, PatternWindow::Top, PatternWindow::Width, PatternWindow::Height,
                        square);
    x.waitForImage(
        PatternWindow::Left, PatternWindow::Top, 2, 1,
        [&](const hvx::Image &i) { return i.at(0, 0) == square(0, 0) && i.at(1, 0) == square(1, 0); }, Patience);
    const hvx::Geometry picker = openPicker(1);
    ASSERT_GT(picker.width, 0);
    // As in the single pick: the zoom's corner shows screen (44, 39), white on the board.
    x.click(picker.x + OverviewX + 13, picker.y + OverviewY + 11);
    const auto zoomShowsBoard = [](const hvx::Image &i) {
        return i.at(0, 0) == Rgb(255, 255, 255) && i.at(8, 0) == Rgb(0, 0, 0);
    };
    ASSERT_TRUE(zoomShowsBoard(waitIn(picker, ZoomX, ZoomY, 9, 1, zoomShowsBoard))) << "the zoom does not show the board";
    // The arrows move the marker first, not the choice of the area: down and back.
    const hvx::Image zoomed = waitIn(picker, ZoomX, ZoomY, ZoomW, ZoomH, zoomShowsBoard);
    x.key("Down");
    EXPECT_FALSE(waitIn(picker, ZoomX, ZoomY, ZoomW, ZoomH, [&](const hvx::Image &i) { return !(i == zoomed); }) == zoomed)
        << "the arrow key did not move the marker";
    x.key("Up");
    ASSERT_TRUE(waitIn(picker, ZoomX, ZoomY, ZoomW, ZoomH, [&](const hvx::Image &i) { return i == zoomed; }) == zoomed);
    x.key("Tab");  // to the choice of the area
    x.key("Down"); // "Среднее 3 × 3"
    x.move(picker.x + ZoomX + 1, picker.y + ZoomY + 1);
    const std::uint32_t mean = Rgb(142, 142, 142); // 5 x 255 / 9 = 141.7
    const auto previewShows = [&](const hvx::Image &i) { return i.at(0, 0) == mean; };
    EXPECT_TRUE(previewShows(waitIn(picker, UnderMouseX, UnderMouseY, 1, 1, previewShows))) << "no mean under the pointer";
    x.click(picker.x + ZoomX + 1, picker.y + ZoomY + 1);
    x.click(picker.x + ApplyX, picker.y + ButtonsY);
    const hvx::Image img = waitFor([&](const hvx::Image &i) { return i.at(SampleX, SampleY) == mean; });
    EXPECT_EQ(img.at(SampleX, SampleY), mean);
}

} // namespace
} // namespace hve2e
