// The screen picker on a high-density screen (the session's scale in HV_E2E_SCALE): the
// zoom shows the screen's own device pixels, and wherever the pointer stands on it, on the
// first or last device row and column of a zoom cell, the read-out and the pick give the
// pixel shown there.
#include "corner_pick.h"
#include "e2e_fixture.h"
#include "pattern_window.h"

#include <set>

namespace hve2e {
namespace {

// A point is taken in the middle of its logical pixel.
int Middle(int logical) { return Device(logical + 0.5); }

// Device columns (or rows) of the zoom on both sides of its first few cell edges.
std::vector<int> EdgePositions(const hvx::Image &zoom, bool columns)
{
    std::vector<int> out;
    const int n = columns ? zoom.width : zoom.height;
    for (int i = 1; i < n && out.size() < 12; ++i) {
        const std::uint32_t before = columns ? zoom.at(i - 1, zoom.height / 2) : zoom.at(zoom.width / 2, i - 1);
        const std::uint32_t here = columns ? zoom.at(i, zoom.height / 2) : zoom.at(zoom.width / 2, i);
        if (before != here) {
            out.push_back(i - 1);
            out.push_back(i);
        }
    }
    return out;
}

using HighDensityE2E = MainWindowE2E;

TEST_F(HighDensityE2E, ThePickerGivesTheDevicePixelUnderThePointer)
{
    const double scale = SessionScale();
    ASSERT_GT(scale, 1.0) << "this test wants a scaled session";
    PatternWindow pattern(x.display());
    x.waitForImage(
        PatternWindow::Left, PatternWindow::Top, 1, 1,
        [](const hvx::Image &i) { return i.at(0, 0) == PatternWindow::At(PatternWindow::Left, PatternWindow::Top); }, Patience);

    x.click(geometry.x + Middle(PickButtonX), geometry.y + Middle(PickButtonY));
    const XID dialog = x.waitForMappedWindow(Device(382), Device(476), Patience);
    ASSERT_NE(dialog, 0u) << "the picker did not open (a failed screen copy keeps it closed or shows a message)";
    const hvx::Geometry picker = x.rootGeometry(dialog);

    // A wide screen fills the overview's width (353) and is centred in its height (209).
    const int screenW = DisplayWidth(x.display(), DefaultScreen(x.display()));
    const int screenH = DisplayHeight(x.display(), DefaultScreen(x.display()));
    ASSERT_GT(screenW * 209, screenH * 353);
    const double perOverviewPixel = static_cast<double>(screenW) / 353;
    const int overviewTop = 8 + 16 + static_cast<int>(std::lround((209 - 353.0 * screenH / screenW) / 2));
    // The overview pixel whose zoom block lies around the pattern's middle.
    const int ox = static_cast<int>(std::lround((PatternWindow::Left + PatternWindow::Width / 2) / perOverviewPixel));
    const int oy = static_cast<int>(std::lround((PatternWindow::Top + PatternWindow::Height / 2) / perOverviewPixel));
    x.click(picker.x + Middle(8 + 8 + ox), picker.y + Middle(overviewTop + oy));

    const int zx = picker.x + Device(ZoomX), zy = picker.y + Device(ZoomY);
    const int zw = Device(ZoomX + ZoomW) - Device(ZoomX), zh = Device(ZoomY + ZoomH) - Device(ZoomY);
    const auto allPattern = [](const hvx::Image &i) {
        return !i.rgb.empty() && std::all_of(i.rgb.begin(), i.rgb.end(), PatternWindow::Holds);
    };
    const hvx::Image zoom = x.waitForImage(zx, zy, zw, zh, allPattern, Patience);
    ASSERT_TRUE(allPattern(zoom)) << "the zoom does not show the pattern";
    // The zoom is a grid of whole screen pixels, neighbours side by side.
    for (int y = 0; y < zh; ++y)
        for (int px = 0; px < zw; ++px)
            ASSERT_EQ(zoom.at(px, y),
                      PatternWindow::At(PatternWindow::ScreenX(zoom.at(px, 0)), PatternWindow::ScreenY(zoom.at(0, y))))
                << "zoom device pixel " << px << "," << y;

    // The read-out below the zoom follows the pointer's device pixel.
    const int underX = picker.x + Middle(UnderMouseX), underY = picker.y + Middle(UnderMouseY);
    const auto readOut = [&](int px, int py) {
        const std::uint32_t shown = zoom.at(px, py);
        x.move(zx + px, zy + py);
        const hvx::Image i = x.waitForImage(
            underX, underY, 1, 1, [&](const hvx::Image &u) { return u.at(0, 0) == shown; }, Patience);
        EXPECT_EQ(i.at(0, 0), shown) << "pointer on zoom device pixel " << px << "," << py;
    };
    const std::vector<int> columns = EdgePositions(zoom, true), rows = EdgePositions(zoom, false);
    ASSERT_FALSE(columns.empty());
    ASSERT_FALSE(rows.empty());
    for (int px : columns)
        readOut(px, zh / 2);
    for (int py : rows)
        readOut(zw / 2, py);

    // A click on the last device pixel of a cell picks that cell's screen pixel.
    const int px = columns[columns.size() - 2], py = rows[rows.size() - 2];
    const std::uint32_t picked = zoom.at(px, py);
    x.click(zx + px, zy + py);
    x.click(picker.x + Middle(ApplyX), picker.y + Middle(ButtonsY));
    const int sx = Middle(SampleX), sy = Middle(SampleY);
    const hvx::Image img = waitFor([&](const hvx::Image &i) { return i.at(sx, sy) == picked; });
    EXPECT_EQ(img.at(sx, sy), picked) << "picked screen pixel " << PatternWindow::ScreenX(picked) << ","
                                      << PatternWindow::ScreenY(picked);
}

TEST_F(HighDensityE2E, TheWindowIconComesInTheSizesDesktopsAskFor) { ExpectWindowIconSizes(x, window); }

class HighDensityCornersE2E : public CornerPickE2E { };

TEST_F(HighDensityCornersE2E, PicksEachCornerPixelOfTheScreen)
{
    ASSERT_GT(SessionScale(), 1.0) << "this test wants a scaled session";
    pickEachCornerOfTheScreen();
}

// The user palette shows every swatch and every gap between them on the same number of
// device pixels, and a real click on a swatch's first or last device column picks that
// swatch, one on a gap nothing.
TEST_F(HighDensityE2E, TheUserPalettesSwatchesAreEvenAndPickWhatIsShown)
{
    ASSERT_GT(SessionScale(), 1.0) << "this test wants a scaled session";
    // Five colours from the hue palette, each added to the user palette.
    std::vector<std::uint32_t> added;
    for (int k = 0; k < 5; ++k) {
        const int hx = HuePaletteX + 12 + 48 * k, hy = HuePaletteY + 20 + 20 * k;
        const std::uint32_t hue = screen().at(Middle(hx), Middle(hy));
        x.click(geometry.x + Middle(hx), geometry.y + Middle(hy));
        waitFor([&](const hvx::Image &i) { return i.at(Middle(SampleX), Middle(SampleY)) == hue; });
        x.click(geometry.x + Middle(AddToPaletteX), geometry.y + Middle(AddToPaletteY));
        added.insert(added.begin(), hue); // the newest comes first
    }
    const int left = Device(UserPaletteX), row = Middle(UserPaletteY);
    // Once the newest is in front, the palette is drawn.
    const hvx::Image img = waitFor([&](const hvx::Image &i) {
        for (int d = left; d < Device(UserPaletteX + UserPaletteW); ++d)
            if (i.at(d, row) != Back)
                return i.at(d, row) == added.front();
        return false;
    });
    // Runs of one colour along the palette's middle row, as columns where each starts.
    struct Run {
        std::uint32_t colour;
        int first, length;
    };
    std::vector<Run> runs;
    for (int d = left; d < Device(UserPaletteX + UserPaletteW); ++d) {
        const std::uint32_t c = img.at(d, row);
        if (runs.empty() || runs.back().colour != c)
            runs.push_back({c, d, 0});
        ++runs.back().length;
    }
    std::vector<Run> swatches, gaps;
    for (const Run &r : runs)
        (r.colour == Back ? gaps : swatches).push_back(r);
    ASSERT_EQ(swatches.size(), added.size()) << "the palette does not show the five colours apart";
    for (size_t k = 0; k < swatches.size(); ++k) {
        EXPECT_EQ(swatches[k].colour, added[k]) << "swatch " << k;
        EXPECT_EQ(swatches[k].length, swatches[0].length) << "swatch " << k;
    }
    // The gaps between the swatches (not the empty rest after them).
    std::set<int> between;
    for (const Run &g : gaps)
        if (g.first > swatches.front().first && g.first < swatches.back().first)
            between.insert(g.length);
    EXPECT_EQ(between.size(), 1u) << "gaps of several widths";

    // Each swatch's last column and the next one's first pick them; the columns of the gap
    // between them pick nothing, whichever of the two is current.
    const auto sample = [&] {
        return x.grabSettled(geometry.x + Middle(SampleX), geometry.y + Middle(SampleY), 1, 1, Patience).at(0, 0);
    };
    const auto pick = [&](int column, std::uint32_t wanted) {
        x.click(geometry.x + column, geometry.y + row);
        const hvx::Image after = waitFor([&](const hvx::Image &i) { return i.at(Middle(SampleX), Middle(SampleY)) == wanted; });
        EXPECT_EQ(after.at(Middle(SampleX), Middle(SampleY)), wanted) << "device column " << column;
    };
    for (size_t k = 0; k + 1 < swatches.size(); ++k) {
        const Run &here = swatches[k], &next = swatches[k + 1];
        const int last = here.first + here.length - 1;
        pick(next.first + next.length / 2, next.colour);
        x.click(geometry.x + last + 1, geometry.y + row);
        EXPECT_EQ(sample(), next.colour) << "a click on the gap's first column " << last + 1 << " picked";
        pick(last, here.colour);
        x.click(geometry.x + next.first - 1, geometry.y + row);
        EXPECT_EQ(sample(), here.colour) << "a click on the gap's last column " << next.first - 1 << " picked";
        pick(next.first, next.colour);
    }
}

} // namespace
} // namespace hve2e
