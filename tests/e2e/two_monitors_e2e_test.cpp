// Two monitors side by side on one X screen, as RandR lays them: A 1920 x 1080 (primary)
// at the left, B 1280 x 1024 beside it, so that the root's 3200 x 1080 holds a strip
// below B that no monitor shows. Runs in the session the e2e_two_monitors entry sets up.
#include "loupe_fixture.h"
#include "pattern_window.h"

#include <cstdlib>

namespace hve2e {
namespace {

constexpr int DesktopW = 3200, DesktopH = 1080;
constexpr int AW = 1920, AH = 1080;
constexpr int BX = 1920, BW = 1280, BH = 1024;
constexpr int TitleX = 200, TitleY = 10; // a bare spot of the title strip
constexpr int CompactX = 341 + 7, ButtonY = 4 + 7;
// The overview of the 3200 x 1080 desktop: 353 x 119, at (8, 61) in its group box.
constexpr int OverviewX = 8 + 8, OverviewY = 8 + 61, OverviewW = 353, OverviewH = 119;
constexpr int SelectedX = 16 + 200 + 60 + 40, SelectedY = 264 + 64 + 18 + 20; // inside Panel4

class TwoMonitorsE2E : public MainWindowE2E {
protected:
    void SetUp() override
    {
        if (x.screenWidth() != DesktopW || x.screenHeight() != DesktopH)
            GTEST_SKIP() << "needs the two-monitor session";
        MainWindowE2E::SetUp();
    }

    hvx::Geometry openPicker()
    {
        x.click(geometry.x + PickButtonX, geometry.y + PickButtonY);
        dialog = x.waitForMappedWindow(382, 476, Patience);
        EXPECT_NE(dialog, 0u) << "the picker did not open";
        return dialog ? x.rootGeometry(dialog) : hvx::Geometry{};
    }

    void cancel(const hvx::Geometry &picker)
    {
        x.click(picker.x + CancelX, picker.y + ButtonsY);
        EXPECT_TRUE(hvx::XSession::waitUntil([&] { return !x.isViewable(dialog); }, Patience)) << "the picker did not close";
    }

    XID dialog = 0;
};

// The window's own area in the middle, whatever frame the manager gave it, on every
// monitor alike (to the pixel an odd remainder leaves).
bool Centred(const hvx::Geometry &g, int left, int top, int width, int height)
{
    return std::abs(g.x - (left + (width - g.width) / 2)) <= 1 && std::abs(g.y - (top + (height - g.height) / 2)) <= 1;
}

TEST_F(TwoMonitorsE2E, StartsOnThePrimaryAndOpensThePickerOnTheWindowsMonitor)
{
    EXPECT_EQ(geometry.x, (AW - 382) / 2) << "a fresh start centres on the primary monitor";
    EXPECT_EQ(geometry.y, (AH - 497) / 2);

    hvx::Geometry picker = openPicker();
    ASSERT_GT(picker.width, 0);
    EXPECT_TRUE(Centred(picker, 0, 0, AW, AH)) << "picker at " << picker.x << "," << picker.y;
    cancel(picker);

    // Dragged onto B, the window takes the picker along.
    const int left = BX + 300, top = 200;
    x.drag(geometry.x + TitleX, geometry.y + TitleY, left + TitleX, top + TitleY);
    geometry = waitForPlace(left, top);
    ASSERT_EQ(geometry.x, left) << "the window did not go onto the second monitor";
    picker = openPicker();
    ASSERT_GT(picker.width, 0);
    EXPECT_TRUE(Centred(picker, BX, 0, BW, BH)) << "picker at " << picker.x << "," << picker.y;
    cancel(picker);

    // The compact tile comes up where the window was, on B too, and goes back.
    x.click(geometry.x + CompactX, geometry.y + ButtonY);
    const hvx::Geometry tile = x.waitForGeometry(
        window, [](const hvx::Geometry &g) { return g.width == 34 && g.height == 23; }, Patience);
    EXPECT_EQ(tile.x, left);
    EXPECT_EQ(tile.y, top);
}

TEST_F(TwoMonitorsE2E, PicksOnTheSecondMonitorAndNothingWhereNoMonitorShows)
{
    // Each pixel (dx, dy) of the window on B is red 6 dx, green 8 dy, blue 222.
    constexpr int PaintX = 2500, PaintY = 500;
    PaintedWindow painted(x.display(), PaintX, PaintY, 40, 30, [](int dx, int dy) { return Rgb(6 * dx, 8 * dy, 222); });
    const auto ours = [](std::uint32_t c) { return (c & 0xFF) == 222; };
    x.waitForImage(
        PaintX, PaintY, 1, 1, [&](const hvx::Image &i) { return ours(i.at(0, 0)); }, Patience);

    const hvx::Geometry picker = openPicker();
    ASSERT_GT(picker.width, 0);
    const auto zoomAt = [&](int zx, int zy, const std::function<bool(std::uint32_t)> &want) {
        return x
            .waitForImage(
                picker.x + ZoomX + zx, picker.y + ZoomY + zy, 1, 1, [&](const hvx::Image &i) { return want(i.at(0, 0)); },
                Patience)
            .at(0, 0);
    };

    // The overview shows B: its point over the painted window brings it under the zoom.
    x.click(picker.x + OverviewX + OverviewPoint(PaintX + 20, OverviewW, DesktopW),
            picker.y + OverviewY + OverviewPoint(PaintY + 15, OverviewH, DesktopH));
    const std::uint32_t onB = zoomAt(80, 60, ours);
    ASSERT_TRUE(ours(onB)) << "the zoom does not show the second monitor: " << std::hex << onB;
    x.click(picker.x + ZoomX + 80, picker.y + ZoomY + 60);
    x.waitForImage(
        picker.x + SelectedX, picker.y + SelectedY, 1, 1, [&](const hvx::Image &i) { return i.at(0, 0) == onB; }, Patience);

    // Below B no monitor shows anything: the zoom shows one plain grey there, and a press on
    // it picks nothing, so "Применить" hands over B's colour.
    x.click(picker.x + OverviewX + OverviewW - 1, picker.y + OverviewY + OverviewH - 1);
    const std::uint32_t below = zoomAt(80, 60, [](std::uint32_t c) { return c == NoMonitorGrey; });
    ASSERT_EQ(below, NoMonitorGrey) << std::hex << below;
    x.click(picker.x + ZoomX + 80, picker.y + ZoomY + 60);
    x.click(picker.x + ApplyX, picker.y + ButtonsY);
    const hvx::Image img = waitFor([&](const hvx::Image &i) { return i.at(SampleX, SampleY) == onB; });
    EXPECT_EQ(img.at(SampleX, SampleY), onB) << std::hex << img.at(SampleX, SampleY);
}

// The loupe over both monitors: a pixel of the second is taken, with the pointer and with
// the arrows across from the first; the strip below it, which no monitor shows, gives nothing.
class TwoMonitorsLoupeE2E : public LoupeE2E {
protected:
    void SetUp() override
    {
        if (x.screenWidth() != DesktopW || x.screenHeight() != DesktopH)
            GTEST_SKIP() << "needs the two-monitor session";
        LoupeE2E::SetUp();
    }
};

TEST_F(TwoMonitorsLoupeE2E, TakesPixelsOfTheSecondMonitorAndNothingWhereNoMonitorShows)
{
    PaintedWindow left(x.display(), BX - 40, 100, 80, 60, [](int px, int py) { return Rgb(3 * px, 4 * py, 222); });
    PaintedWindow corner(x.display(), BX + BW - 40, BH - 30, 40, 30, [](int px, int py) { return Rgb(6 * px, 8 * py, 111); });
    x.grabSettled(BX + BW - 1, BH - 1, 1, 1, Patience);
    takeWithThePointer(BX + BW - 1, BH - 1, "the second monitor's far corner");

    // Where no monitor shows anything a click takes nothing, and the loupe stays.
    XID box = openLoupe();
    ASSERT_NE(box, 0u);
    x.move(BX + 100, BH + 20);
    x.click(BX + 100, BH + 20);
    EXPECT_FALSE(hvx::XSession::waitUntil([&] { return !x.isViewable(box); }, 1s)) << "a place no monitor shows was taken";
    x.key("Escape");
    ASSERT_TRUE(hvx::XSession::waitUntil([&] { return !x.isViewable(box); }, Patience));

    // The arrows cross from the first monitor to the second, device pixel by device pixel.
    box = openLoupe();
    ASSERT_NE(box, 0u);
    x.move(BX - 2, 130);
    for (int k = 0; k < 5; ++k)
        x.key("Right");
    x.key("Return");
    ASSERT_TRUE(hvx::XSession::waitUntil([&] { return !x.isViewable(box); }, Patience));
    expectTaken(Rgb(3 * (40 + 3), 4 * 30, 222), "three pixels into the second monitor");
}

} // namespace
} // namespace hve2e
