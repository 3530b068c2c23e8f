/*
 * Checks the picker's arithmetic and its drawing on small in-memory bitmaps, then the choice of Qt
 * platform from the session's environment variables. A point on the overview goes through
 * ClampToOverview for the marker and through ZoomCentre and ZoomSource for the block the zoom
 * shows, and SelectOnOverview joins these with the drawing. The drawing tests start from
 * NamedScreen, so PlaceOf can turn a drawn pixel back into the screen place it came from, which
 * holds for coordinates below 4096. SelectOnOverview returns the marker's place, and the caller
 * hands it back at the next selection. The last test changes the process's own environment and has
 * to put the platform back for the tests after it.
 */
#include "picker/picker_view.h"
#include "desktop/display_platform.h"
#include "graphics/numbers.h"
#include "unit/named_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace hv {

// googletest finds PrintTo by argument-dependent lookup, so it has to stand in hv beside the type;
// inside the unnamed namespace it would not be found and failures would show raw bytes.
void PrintTo(const OverviewPlace &p, std::ostream *os)
{
    *os << p.width << " x " << p.height << " at (" << p.left << ", " << p.top << ")";
}
void PrintTo(const Point &p, std::ostream *os) { *os << "(" << p.x << ", " << p.y << ")"; }

namespace {

constexpr TColor White = 0x00FFFFFF;

struct ScreenSize {
    int width, height;
};

struct Display {
    // Becomes the end of the test's name, so it has to be unique and hold letters, digits and
    // underscores alone.
    const char *name;
    int width, height;
    // In the order left, top, width, height.
    OverviewPlace overview;
};

void PrintTo(const Display &d, std::ostream *os) { *os << d.width << " x " << d.height; }

class OverviewGeometryTest : public ::testing::TestWithParam<Display> { };

TEST_P(OverviewGeometryTest, FitsTheBoxWithTheScreensAspect)
{
    // For 1024 x 768 the height is what limits: 209 x 1024 / 768 = 278.67 goes to 279, and the
    // left edge is 8 + (353 - 279) / 2 = 45.
    const Display &d = GetParam();
    EXPECT_EQ(OverviewGeometry(d.width, d.height), d.overview);
}

// Worked out by hand from the rule: the wider side fills the 353 x 209 box, the other
// keeps the aspect, both centred in the box at (8, 16); halves go to the even side.
INSTANTIATE_TEST_SUITE_P(Displays, OverviewGeometryTest,
                         ::testing::Values(Display{"d1024x768", 1024, 768, {45, 16, 279, 209}},
                                           Display{"d1920x1080", 1920, 1080, {8, 21, 353, 199}},
                                           Display{"d1366x768", 1366, 768, {8, 22, 353, 198}}, // (209 - 198) / 2 = 5.5 -> 6
                                           Display{"d1280x1024", 1280, 1024, {54, 16, 261, 209}},
                                           Display{"d3840x2160", 3840, 2160, {8, 21, 353, 199}},
                                           Display{"d2560x1080", 2560, 1080, {8, 46, 353, 149}},   // 148.92 high
                                           Display{"d1080x1920", 1080, 1920, {126, 16, 118, 209}}, // 117.56 wide; 117.5 -> 118
                                           Display{"d800x600", 800, 600, {45, 16, 279, 209}}),
                         [](const auto &info) { return std::string(info.param.name); });

// The scale is (screen - 1) / (overview - 1), not screen / overview; that is what brings the last
// point exactly onto the last pixel.
TEST(PickerGeometry, TheOverviewsEndsStandForTheScreensEnds)
{
    // 1024 x 768 on a 279 x 209 overview: 1023 / 278 = 3.6799 across, 767 / 208 = 3.6875 down.
    EXPECT_EQ(ZoomCentre({100, 50}, 1024, 768, 279, 209), (Point{368, 184}));
    EXPECT_EQ(ZoomCentre({0, 0}, 1024, 768, 279, 209), (Point{0, 0}));
    EXPECT_EQ(ZoomCentre({278, 208}, 1024, 768, 279, 209), (Point{1023, 767}));
    // The marker's farthest place on this overview: 273 x 3.6799 = 1004.6 and 205 x 3.6875 =
    // 755.9.
    EXPECT_EQ(ZoomCentre({273, 205}, 1024, 768, 279, 209), (Point{1005, 756}));
    // 2 x 1.25 lands on a half: to the even side.
    EXPECT_EQ(ZoomCentre({2, 2}, 6, 6, 5, 5), (Point{2, 2}));
    // Two screens side by side: the bottom rows too, which one scale for both axes missed.
    EXPECT_EQ(ZoomCentre({352, 98}, 7680, 2160, 353, 99), (Point{7679, 2159}));
}

// The marker is 11 x 7 around its point, so it needs 5 columns to either side and 3 rows above and
// below. The top limit is 4, which keeps row 0 free as well; the bottom limit is 208 - 3 = 205.
TEST(PickerGeometry, SelectionsStayFarEnoughInsideForTheWholeMarker)
{
    struct Case {
        Point click, selected;
    };
    // Overview 279 x 209: x within 5..273, y within 4..205.
    const Case cases[] = {
        {{0, 0}, {5, 4}},         {{278, 208}, {273, 205}}, {{-10, 100}, {5, 100}},
        {{300, 100}, {273, 100}}, {{100, -3}, {100, 4}},    {{100, 500}, {100, 205}},
        {{5, 4}, {5, 4}},         {{273, 205}, {273, 205}}, {{140, 100}, {140, 100}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClampToOverview(c.click, 279, 209), c.selected) << c.click.x << "," << c.click.y;
}

TEST(PickerGeometry, StepTextCountsAsAWholeNumberWithinTheSpinRange)
{
    // Numbers out of range go to the nearer end, while text that is not a whole number counts as
    // 1. A space in front is accepted, one behind is not: " 7" is 7 but "7 " is 1.
    const std::pair<const char *, int> cases[] = {
        {"3", 3}, {"1", 1}, {"30", 30}, {"abc", 1}, {"", 1}, {"0", 1}, {"31", 30}, {"-4", 1}, {"7 ", 1}, {" 7", 7}, {"2.5", 1},
    };
    for (const auto &[text, step] : cases)
        EXPECT_EQ(SpinEditValue(text, 1, 30), step) << "\"" << text << "\"";
}

TEST(PickerView, MarkerDrawnTwiceLeavesNoTraceEvenAtTheEdges)
{
    const Bitmap screen = NamedScreen(40, 30);
    // The first marker lies whole on the bitmap; the others are cut by an edge, and (-3, 15) has
    // even its centre outside, with columns -8 to 2.
    for (const Point at : {Point{20, 15}, Point{0, 0}, Point{39, 29}, Point{-3, 15}, Point{36, 28}}) {
        Bitmap overview = screen;
        Canvas c(overview);
        ToggleMarker(c, at);
        int inverted = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                if (overview.pixel(x, y) != screen.pixel(x, y)) {
                    ++inverted;
                    // Inverting the 24 colour bits is its own undoing, which is why a second
                    // toggle can erase the marker without a saved copy of what was below. The mask
                    // keeps the unused top byte clear.
                    EXPECT_EQ(overview.pixel(x, y), ~screen.pixel(x, y) & 0x00FFFFFFu);
                }
        if (at.x == 20) {
            // 2 x 11 + 2 x 7 - 4: the four corners belong to two sides but must be inverted once,
            // or they would cancel out and leave gaps.
            EXPECT_EQ(inverted, 32); // the outline of 11 x 7 pixels
        }
        ToggleMarker(c, at);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(overview.pixel(x, y), screen.pixel(x, y)) << "marker at " << at.x << "," << at.y;
    }
    Bitmap overview = screen;
    Canvas c(overview);
    // A first selection passes NoMarker as the previous place, so toggling it must not change a
    // single pixel.
    ToggleMarker(c, NoMarker);
    EXPECT_EQ(overview.pixel(0, 0), screen.pixel(0, 0));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(overview.pixel(x, y), screen.pixel(x, y));
}

TEST(PickerView, OverviewDropsRowsAndColumnsAndLeavesTheLastOfEachAlone)
{
    const Bitmap screen = NamedScreen(1024, 768);
    Bitmap overview(279, 209);
    Canvas c(overview);
    DrawOverview(c, screen);
    EXPECT_EQ(overview.pixel(0, 0), screen.pixel(0, 0));
    // The drawing covers 278 x 208 of the 279 x 209 pixels, so the loops below stop one short of
    // the size.
    for (int k = 0; k < 279; ++k)
        EXPECT_EQ(overview.pixel(k, 208), White) << "column " << k;
    for (int k = 0; k < 209; ++k)
        EXPECT_EQ(overview.pixel(278, k), White) << "row " << k;
    // Every drawn pixel is one screen pixel, and the rows and columns go forward through
    // the screen in steps of 3 or 4 (1023/278, 767/208 on average).
    for (int y = 0; y < 208; ++y) {
        for (int x = 0; x < 278; ++x) {
            const Point p = PlaceOf(overview.pixel(x, y));
            ASSERT_EQ(overview.pixel(x, y), Named(p.x, p.y)) << x << "," << y;
            // The source row must be the same all along a drawn row, and the source column all
            // down a drawn column: lines are dropped whole, so the first row and column can speak
            // for the rest.
            ASSERT_EQ(p.y, PlaceOf(overview.pixel(0, y)).y);
            ASSERT_EQ(p.x, PlaceOf(overview.pixel(x, 0)).x);
        }
    }
    for (int x = 1; x < 278; ++x) {
        const int step = PlaceOf(overview.pixel(x, 0)).x - PlaceOf(overview.pixel(x - 1, 0)).x;
        EXPECT_TRUE(step == 3 || step == 4) << "column " << x << " steps " << step;
    }
    // The last drawn column has to come from the screen's last four (1020 to 1023), and the last
    // drawn row from 764 to 767.
    EXPECT_GE(PlaceOf(overview.pixel(277, 0)).x, 1020);
    EXPECT_GE(PlaceOf(overview.pixel(0, 207)).y, 764);
}

// The zoom's columns (or rows) as runs of one source column each: {source, width}.
std::vector<std::pair<int, int>> Runs(const Bitmap &zoom, bool columns)
{
    std::vector<std::pair<int, int>> runs;
    const int n = columns ? zoom.width() : zoom.height();
    for (int k = 0; k < n; ++k) {
        // Reads the first row or column alone; that the rest of the zoom agrees with it is for the
        // caller to check.
        const TColor c = columns ? zoom.pixel(k, 0) : zoom.pixel(0, k);
        const int source = columns ? PlaceOf(c).x : PlaceOf(c).y;
        // Joins neighbours only. A source that came back farther on would start a run of its own
        // and upset the caller's count.
        if (!runs.empty() && runs.back().first == source)
            ++runs.back().second;
        else
            runs.push_back({source, 1});
    }
    return runs;
}

TEST(PickerView, ZoomShowsEachSourcePixelAsAFourByFourBlockWithOneDoubledColumnAndRow)
{
    const Bitmap screen = NamedScreen(1024, 768);
    Bitmap scratchBits(40, 30), zoomBits(160, 120);
    Canvas scratch(scratchBits), zoom(zoomBits);
    const Point centre{500, 400};
    DrawZoom(scratch, zoom, screen, centre);

    for (const bool columns : {true, false}) {
        const auto runs = Runs(zoomBits, columns);
        // The block starts 20 columns left of and 15 rows above the centre: columns 480 to 518 and
        // rows 385 to 413 for (500, 400).
        const int first = columns ? centre.x - 20 : centre.y - 15;
        // 39 sources fill 160 pixels as 38 x 4 + 8, and 29 fill 120 as 28 x 4 + 8; hence the one
        // doubled column and row.
        const int count = columns ? 39 : 29;
        ASSERT_EQ(static_cast<int>(runs.size()), count) << (columns ? "columns" : "rows");
        int doubled = 0;
        for (int k = 0; k < count; ++k) {
            EXPECT_EQ(runs[static_cast<std::size_t>(k)].first, first + k);
            const int width = runs[static_cast<std::size_t>(k)].second;
            EXPECT_TRUE(width == 4 || width == 8) << k;
            doubled += width == 8;
        }
        EXPECT_EQ(doubled, 1) << (columns ? "columns" : "rows");
    }
    // Whole blocks: every pixel carries its column's and its row's source.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            ASSERT_EQ(zoomBits.pixel(x, y), Named(PlaceOf(zoomBits.pixel(x, 0)).x, PlaceOf(zoomBits.pixel(0, y)).y));
}

TEST(PickerView, ZoomAtTheScreensEdgesStaysOnTheScreen)
{
    const Bitmap screen = NamedScreen(64, 48);
    Bitmap scratchBits(40, 30), zoomBits(160, 120);
    Canvas scratch(scratchBits), zoom(zoomBits);
    DrawZoom(scratch, zoom, screen, {2, 1}); // the block would start at (-18, -14)
    EXPECT_EQ(PlaceOf(zoomBits.pixel(0, 0)), (Point{0, 0}));
    EXPECT_EQ(PlaceOf(zoomBits.pixel(159, 119)), (Point{38, 28}));
    // Unchecked, the block would start at 43 and run to column 81, so it is moved back to end at
    // 63; the chosen pixel is then no longer near the zoom's middle.
    DrawZoom(scratch, zoom, screen, {63, 47});
    EXPECT_EQ(PlaceOf(zoomBits.pixel(0, 0)), (Point{64 - 39, 48 - 29}));
    EXPECT_EQ(PlaceOf(zoomBits.pixel(159, 119)), (Point{63, 47}));
}

TEST(PickerView, ZoomOfAScreenSmallerThanTheBlockShowsTheBackgroundBeyondIt)
{
    const Bitmap screen = NamedScreen(20, 10);
    Bitmap scratchBits(40, 30), zoomBits(160, 120);
    Canvas scratch(scratchBits), zoom(zoomBits);
    // The 39 x 29 block cannot fit on 20 x 10. The near edges win: it starts at (0, 0), not at 20
    // - 39 = -19, and the surplus lies to the right and below.
    DrawZoom(scratch, zoom, screen, {10, 5});
    EXPECT_EQ(PlaceOf(zoomBits.pixel(0, 0)), (Point{0, 0}));
    EXPECT_EQ(zoomBits.pixel(159, 0), BackColor);
    EXPECT_EQ(zoomBits.pixel(0, 119), BackColor);
}

// Every screen pixel, the outermost rows and columns included, lies in the zoom's block
// for some point of the overview.
TEST(PickerGeometry, EveryScreenPixelCanComeUnderTheZoom)
{
    const ScreenSize sizes[] = {{1920, 1080}, {2560, 1600}, {1024, 768},  {1366, 768},
                                {3840, 2160}, {1080, 1920}, {7680, 2160}, {800, 600}};
    for (const ScreenSize &screen : sizes) {
        const OverviewPlace o = OverviewGeometry(screen.width, screen.height);
        // One flag per screen column and row, set once some block has covered it.
        std::vector<bool> column(static_cast<std::size_t>(screen.width)), row(static_cast<std::size_t>(screen.height));
        // The axes are walked one at a time, the other coordinate staying 0. Gaps would appear if
        // one overview point moved the centre by more than the block's width; 7680 on 353 points
        // gives 7679 / 352 = 21.8, well under 39.
        for (int x = 0; x < o.width; ++x) {
            const Rect r =
                ZoomSource(ZoomCentre({x, 0}, screen.width, screen.height, o.width, o.height), screen.width, screen.height);
            ASSERT_EQ(r.right - r.left, 39);
            ASSERT_TRUE(r.left >= 0 && r.right <= screen.width) << screen.width << " x " << screen.height << " at " << x;
            for (int i = r.left; i < r.right; ++i)
                column[static_cast<std::size_t>(i)] = true;
        }
        for (int y = 0; y < o.height; ++y) {
            const Rect r =
                ZoomSource(ZoomCentre({0, y}, screen.width, screen.height, o.width, o.height), screen.width, screen.height);
            ASSERT_TRUE(r.top >= 0 && r.bottom <= screen.height) << screen.width << " x " << screen.height << " at " << y;
            for (int i = r.top; i < r.bottom; ++i)
                row[static_cast<std::size_t>(i)] = true;
        }
        EXPECT_EQ(std::count(column.begin(), column.end(), false), 0) << screen.width << " x " << screen.height;
        EXPECT_EQ(std::count(row.begin(), row.end(), false), 0) << screen.width << " x " << screen.height;
    }
}

// Where the zoom moves by screen pixels the marker follows to the overview point that
// stands for the zoom's middle: each point's own pixel maps back to it, and every pixel
// between two points to one of the two.
TEST(PickerGeometry, EveryScreenPixelMapsBackToTheOverviewPointNearestIt)
{
    const ScreenSize sizes[] = {{1024, 768}, {11520, 2160}, {3840, 6480}, {800, 600}};
    for (const ScreenSize &screen : sizes) {
        const OverviewPlace o = OverviewGeometry(screen.width, screen.height);
        for (int x = 0; x < o.width; ++x) {
            const Point centre = ZoomCentre({x, 0}, screen.width, screen.height, o.width, o.height);
            // Rounding shifts a centre by at most half a pixel, while neighbouring points lie more
            // than two pixels apart at these sizes, so the way back finds the same point.
            EXPECT_EQ(OverviewPointOf(centre, screen.width, screen.height, o.width, o.height).x, x)
                << screen.width << " at " << x;
        }
        int last = 0;
        for (int y = 0; y < screen.height; ++y) {
            const int at = OverviewPointOf({0, y}, screen.width, screen.height, o.width, o.height).y;
            // Going down the screen, the point may stay or advance by one, never skip or turn
            // back. At 768 rows on 209 points, row 1 gives 1 / 3.6875 = 0.27, still point 0, and
            // row 2 gives 0.54, already point 1.
            ASSERT_TRUE(at == last || at == last + 1) << screen.height << ": row " << y << " maps to " << at << " after " << last;
            last = at;
        }
        EXPECT_EQ(last, o.height - 1);
    }
}

TEST(PickerView, ASelectionAtTheOverviewsCornerKeepsTheMarkerInsideAndZoomsOnTheCorner)
{
    const Bitmap screen = NamedScreen(1024, 768);
    Bitmap overviewBits(279, 209), scratchBits(40, 30), zoomBits(160, 120);
    Canvas overview(overviewBits), scratch(scratchBits), zoom(zoomBits);
    // Comes before any selection, since the marker is an inversion of the overview's own pixels.
    DrawOverview(overview, screen);
    Point mark = SelectOnOverview(overview, scratch, zoom, screen, NoMarker, {0, 0});
    EXPECT_EQ(mark, (Point{5, 4}));
    EXPECT_EQ(PlaceOf(zoomBits.pixel(0, 0)), (Point{0, 0}));
    // The place returned by the first call goes in as the old marker.
    mark = SelectOnOverview(overview, scratch, zoom, screen, mark, {278, 208});
    EXPECT_EQ(mark, (Point{279 - 6, 209 - 4}));
    // The centre that belongs to the marker's place, (1005, 756), reaches this far too: 1005 - 20
    // + 38 = 1023, and 756 - 15 + 28 = 769 is held to 767.
    EXPECT_EQ(PlaceOf(zoomBits.pixel(159, 119)), (Point{1023, 767}));
}

TEST(PickerView, SelectingAtAnEdgeKeepsTheMarkerAndDrawsTheZoomAgain)
{
    const Bitmap screen = NamedScreen(1024, 768);
    Bitmap overviewBits(279, 209), scratchBits(40, 30), zoomBits(160, 120);
    Canvas overview(overviewBits), scratch(scratchBits), zoom(zoomBits);
    DrawOverview(overview, screen);
    const Bitmap plain = overviewBits;

    // Already at the top limit, so the next step up has nowhere to move the marker.
    Point mark = SelectOnOverview(overview, scratch, zoom, screen, NoMarker, {100, 4});
    EXPECT_EQ(mark, (Point{100, 4}));
    const Bitmap marked = overviewBits;
    const Bitmap zoomed = zoomBits;
    // Wiped to black, so that the zoom can match its earlier picture only by being drawn again.
    zoom.brushColor = 0;
    zoom.fillRect({0, 0, 160, 120});
    mark = SelectOnOverview(overview, scratch, zoom, screen, mark, {100, 4 - 3}); // the up arrow
    EXPECT_EQ(mark, (Point{100, 4}));
    // The marker's top left corner, (100 - 5, 4 - 3). Toggled once instead of twice or not at all,
    // the marker would have vanished here.
    EXPECT_TRUE(overviewBits.pixel(95, 1) == marked.pixel(95, 1));
    EXPECT_NE(overviewBits.pixel(95, 1), plain.pixel(95, 1));
    for (int y = 0; y < 209; ++y)
        for (int x = 0; x < 279; ++x)
            ASSERT_EQ(overviewBits.pixel(x, y), marked.pixel(x, y));
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            ASSERT_EQ(zoomBits.pixel(x, y), zoomed.pixel(x, y));
    // The zoom's centre is the screen pixel under the marker: 100 * 1023 / 278 = 367.99.
    EXPECT_EQ(PlaceOf(zoomBits.pixel(0, 0)), (Point{368 - 20, 0}));
}

TEST(DisplayPlatform, WaylandSessionsRunThroughXWaylandUnlessTheUserChose)
{
    struct Case {
        // nullptr is a variable that is not set, "" one that is set but empty; the cases expect
        // the same answer for both. An empty choice means no platform is forced.
        const char *wayland, *display, *qpa, *chosen;
    };
    // "xcb" needs a Wayland display and an X display together, and no platform named by the user.
    const Case cases[] = {
        {"wayland-0", ":0", nullptr, "xcb"}, {"wayland-0", ":0", "", "xcb"}, {"wayland-0", ":0", "wayland", ""},
        {"wayland-0", nullptr, nullptr, ""}, {nullptr, ":0", nullptr, ""},   {"", ":0", nullptr, ""},
        {nullptr, nullptr, "offscreen", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DisplayPlatformFor(c.wayland, c.display, c.qpa), c.chosen)
            << (c.wayland ? c.wayland : "-") << " " << (c.display ? c.display : "-") << " " << (c.qpa ? c.qpa : "-");
}

// Qt's Wayland frames would start OpenGL, so they are off unless the user asked for them;
// a program started from here (the browser) gets the environment the session gave.
TEST(DisplayPlatform, QtsWaylandFramesAreOffForThisProgramAloneUnlessTheUserSetThem)
{
    const char *name = "QT_WAYLAND_DISABLE_WINDOWDECORATION";
    // Reads the environment afresh at each call and returns a copy, as getenv's pointer may not
    // outlive a later setenv or unsetenv.
    const auto value = [name] { return std::string(std::getenv(name) ? std::getenv(name) : "(unset)"); };
    // The platform is chosen from the test's own session; whatever it chooses is undone.
    const std::optional<std::string> platform =
        std::getenv("QT_QPA_PLATFORM") ? std::optional<std::string>(std::getenv("QT_QPA_PLATFORM")) : std::nullopt;
    // Starts from an unset variable, whatever the session running the tests has.
    unsetenv(name);
    ChooseDisplayPlatform();
    EXPECT_EQ(value(), "1");
    std::string seenByAChild;
    WithTheSessionsEnvironment([&] { seenByAChild = value(); });
    EXPECT_EQ(seenByAChild, "(unset)");
    // The variable is taken away only while the callback runs and is back once the call returns.
    EXPECT_EQ(value(), "1");

    // The second choice has to notice that the value is now the user's. Were the first call's "1"
    // still remembered as the program's own, the child would see the variable unset.
    setenv(name, "0", 1);
    ChooseDisplayPlatform();
    WithTheSessionsEnvironment([&] { seenByAChild = value(); });
    EXPECT_EQ(value(), "0");
    EXPECT_EQ(seenByAChild, "0");
    unsetenv(name);
    // Unset and empty are kept apart, so a variable that was absent is removed again. The checks
    // above are EXPECTs, which do not leave the test, so this is reached even when one fails.
    if (platform)
        setenv("QT_QPA_PLATFORM", platform->c_str(), 1);
    else
        unsetenv("QT_QPA_PLATFORM");
}

} // namespace
} // namespace hv
