/*
 * Draws small figures through a Canvas onto a Bitmap and compares the pixels with values worked
 * out by hand. The tests pin down the edges: which corner or end point is left out, what happens
 * outside the bitmap, and how overlapping, stretched and clipped copies choose their pixels. A
 * Canvas draws straight into the Bitmap it was built on, so the tests read the results from the
 * bitmap. The onChanged tests count how often drawing is reported, alone and within a Batch.
 */
#include "graphics/canvas.h"
#include "graphics/system_colours.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace hv {
namespace {

constexpr TColor White = 0x00FFFFFF;
constexpr TColor Red = rgb(255, 0, 0);
constexpr TColor Blue = rgb(0, 0, 255);

// The set of pixels that differ from white.
std::set<std::pair<int, int>> Drawn(const Bitmap &b)
{
    // Bitmaps made without a fill colour start white, so this finds what was drawn on them;
    // anything drawn in white goes unseen.
    std::set<std::pair<int, int>> s;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y) != White)
                s.insert({x, y});
    return s;
}

TEST(Bitmap, StartsWhiteAndReadsInvalidOutside)
{
    Bitmap b(4, 3);
    EXPECT_EQ(b.pixel(0, 0), White);
    EXPECT_EQ(b.pixel(3, 2), White);
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {100, 100}})
        EXPECT_EQ(b.pixel(x, y), InvalidPixel) << x << "," << y;
    // Column 4 is the first one outside. Written unchecked into rows stored end to end, it would
    // land on (0, 1).
    b.setPixel(4, 0, Red); // ignored
    EXPECT_TRUE(Drawn(b).empty());
}

TEST(Bitmap, ScreenSizedBitmapsCopyResizeAndFreeLikeSmallOnes)
{
    // 2560 x 1600 takes pages of its own; its copies and resized forms must not share them.
    Bitmap big(2560, 1600, rgb(1, 2, 3));
    big.setPixel(2559, 1599, Red);
    Bitmap copy = big;
    copy.setPixel(0, 0, Blue);
    EXPECT_EQ(big.pixel(0, 0), rgb(1, 2, 3));
    EXPECT_EQ(copy.pixel(2559, 1599), Red);
    // Resizing keeps the top left part at its old scale and fills what is new with white; it does
    // not stretch.
    const Bitmap smaller = big.resized(100, 50);
    EXPECT_EQ(smaller.pixel(99, 49), rgb(1, 2, 3));
    const Bitmap larger = smaller.resized(3000, 2000);
    EXPECT_EQ(larger.pixel(99, 49), rgb(1, 2, 3));
    EXPECT_EQ(larger.pixel(100, 49), White);
    EXPECT_EQ(larger.pixel(2999, 1999), White);
    // The copy must outlive the bitmap it was made from.
    big = Bitmap();
    EXPECT_EQ(big.width(), 0);
    EXPECT_EQ(copy.pixel(1, 1), rgb(1, 2, 3));
}

TEST(Canvas, RectangleCoversUpToButNotIncludingTheSecondCorner)
{
    Bitmap b(10, 10);
    Canvas c(b);
    c.penColor = Red;
    c.brushColor = Blue;
    c.rectangle(2, 3, 6, 8);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            // Corners (2, 3) and (6, 8) give columns 2 to 5 and rows 3 to 7; the outline lies
            // within them, leaving columns 3 to 4 and rows 4 to 6 to the brush.
            const bool inside = x >= 2 && x <= 5 && y >= 3 && y <= 7;
            const bool border = inside && (x == 2 || x == 5 || y == 3 || y == 7);
            const TColor want = !inside ? White : (border ? Red : Blue);
            EXPECT_EQ(b.pixel(x, y), want) << x << "," << y;
        }
    }
}

TEST(Canvas, RectangleWithItsOutlineOutsideFillsEverything)
{
    Bitmap b(5, 4, rgb(1, 2, 3));
    Canvas c(b);
    c.penColor = Red;
    c.brushColor = Blue;
    // The outline falls on columns -1 and 5 and rows -1 and 4, all just outside a 5 x 4 bitmap, so
    // no red may show.
    c.rectangle(-1, -1, 6, 5);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(b.pixel(x, y), Blue) << x << "," << y;
}

TEST(Canvas, SystemColoursAreResolvedWhenDrawn)
{
    Bitmap b(3, 3);
    Canvas c(b);
    c.brushColor = clBtnFace;
    c.penColor = clBtnFace;
    c.rectangle(0, 0, 3, 3);
    EXPECT_EQ(b.pixel(1, 1), ColorToRGB(clBtnFace));
    // A pixel holds a plain colour, with its top byte clear.
    EXPECT_EQ(b.pixel(1, 1) >> 24, 0u);
}

TEST(Canvas, LineLeavesOutItsEndPoint)
{
    Bitmap b(10, 3);
    Canvas c(b);
    c.penColor = Red;
    c.moveTo(2, 1);
    c.lineTo(6, 1);
    EXPECT_EQ(Drawn(b), (std::set<std::pair<int, int>>{{2, 1}, {3, 1}, {4, 1}, {5, 1}}));
    // Leftwards too: from 6 down to 3.
    Bitmap b2(10, 3);
    Canvas c2(b2);
    c2.penColor = Red;
    c2.moveTo(6, 1);
    // The end left out is the one lineTo names, not the right-hand one: here x = 2 stays white and
    // x = 6 is drawn.
    c2.lineTo(2, 1);
    EXPECT_EQ(Drawn(b2), (std::set<std::pair<int, int>>{{3, 1}, {4, 1}, {5, 1}, {6, 1}}));
}

TEST(Canvas, DiagonalLineIsOnePixelPerStep)
{
    Bitmap b(6, 6);
    Canvas c(b);
    c.penColor = Red;
    c.moveTo(0, 0);
    c.lineTo(4, 4);
    EXPECT_EQ(Drawn(b), (std::set<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
}

TEST(Canvas, ClosedPolylineInNotModeTouchesEachPixelOnceAndUndoesItself)
{
    Bitmap b(20, 12);
    // Neighbouring pixels differ, so an inversion of the wrong one shows; the largest values, 190
    // and 220, still fit a byte.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x)
            b.setPixel(x, y, rgb(x * 10, y * 20, 77));
    const Bitmap before = b;
    Canvas c(b);
    c.penMode = PenMode::Not;
    c.penColor = Red; // irrelevant in Not mode
    const int x = 9, y = 5;
    // The corners are (4, 2), (14, 2), (14, 8) and (4, 8), with the first repeated to close the
    // figure. A corner drawn by both of its lines would be inverted twice and look untouched;
    // leaving out each line's end point prevents that.
    const std::vector<Point> outline = {{x - 5, y - 3}, {x + 5, y - 3}, {x + 5, y + 3}, {x - 5, y + 3}, {x - 5, y - 3}};
    c.polyline(outline);

    int inverted = 0;
    for (int py = 0; py < 12; ++py) {
        for (int px = 0; px < 20; ++px) {
            const bool onOutline = (px >= x - 5 && px <= x + 5 && (py == y - 3 || py == y + 3)) ||
                (py >= y - 3 && py <= y + 3 && (px == x - 5 || px == x + 5));
            const TColor want = onOutline ? (~before.pixel(px, py) & 0x00FFFFFF) : before.pixel(px, py);
            EXPECT_EQ(b.pixel(px, py), want) << px << "," << py;
            inverted += onOutline;
        }
    }
    // The four sides give 10 + 6 + 10 + 6 pixels, each corner counted once.
    EXPECT_EQ(inverted, 32);

    // Inverting the same pixels again must bring back the old picture.
    c.polyline(outline);
    for (int py = 0; py < 12; ++py)
        for (int px = 0; px < 20; ++px)
            ASSERT_EQ(b.pixel(px, py), before.pixel(px, py)) << px << "," << py;
}

TEST(Canvas, PolylineOutsideTheBitmapChangesNothing)
{
    Bitmap b(8, 8);
    Canvas c(b);
    c.penMode = PenMode::Not;
    // In Not mode any pixel touched on the white bitmap would turn black, so a stray one cannot
    // hide.
    c.polyline({{-45, -33}, {-35, -33}, {-35, -27}, {-45, -27}, {-45, -33}});
    EXPECT_TRUE(Drawn(b).empty());
}

TEST(Canvas, PlainCopyWithinOneBitmapMayOverlap)
{
    Bitmap b(6, 1);
    for (int x = 0; x < 6; ++x)
        b.setPixel(x, 0, rgb(x, 0, 0));
    Canvas c(b);
    // Pixels 0 to 3 go to 2 to 5. Copied in place from left to right, pixel 2 would be overwritten
    // before it was read, and the last two would come out as 0 and 1 instead of 2 and 3.
    c.copyRect({2, 0, 6, 1}, b, {0, 0, 4, 1});
    const TColor want[6] = {rgb(0, 0, 0), rgb(1, 0, 0), rgb(0, 0, 0), rgb(1, 0, 0), rgb(2, 0, 0), rgb(3, 0, 0)};
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(b.pixel(x, 0), want[x]) << x;
}

TEST(Canvas, StretchedCopyTakesTheNearestPixel)
{
    Bitmap src(2, 2);
    src.setPixel(0, 0, rgb(1, 0, 0));
    src.setPixel(1, 0, rgb(2, 0, 0));
    src.setPixel(0, 1, rgb(3, 0, 0));
    src.setPixel(1, 1, rgb(4, 0, 0));
    Bitmap dst(6, 4);
    Canvas c(dst);
    c.copyRect({1, 0, 5, 4}, src, {0, 0, 2, 2}); // 2x magnification
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(dst.pixel(0, y), White);
        EXPECT_EQ(dst.pixel(5, y), White);
        for (int x = 1; x < 5; ++x)
            EXPECT_EQ(dst.pixel(x, y), src.pixel((x - 1) / 2, y / 2)) << x << "," << y;
    }

    // Reduction by four keeps every fourth pixel, starting with the first.
    Bitmap big(8, 4);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 4; ++y)
            big.setPixel(x, y, rgb(x, y, 0));
    Bitmap small(2, 1);
    Canvas cs(small);
    cs.copyRect({0, 0, 2, 1}, big, {0, 0, 8, 4});
    EXPECT_EQ(small.pixel(0, 0), rgb(0, 0, 0));
    // Target column 1 takes source column 1 x 8 / 2 = 4 unchanged; an average of the block would
    // give another colour.
    EXPECT_EQ(small.pixel(1, 0), rgb(4, 0, 0));
}

TEST(Canvas, ReportsEveryChange)
{
    Bitmap b(4, 4);
    Canvas c(b);
    int changes = 0;
    c.onChanged = [&] { ++changes; };
    c.rectangle(0, 0, 2, 2);
    c.moveTo(0, 3);
    c.lineTo(3, 3);
    c.setPixel(3, 0, Red);
    // The rectangle counts once, outline and filling together, then the line and the pixel; moveTo
    // draws nothing and reports nothing.
    EXPECT_EQ(changes, 3);
}

} // namespace
} // namespace hv

namespace hv {
namespace {

TEST(Canvas, BatchReportsOnceAtItsEnd)
{
    Bitmap b(4, 4);
    Canvas c(b);
    int changes = 0;
    c.onChanged = [&] { ++changes; };
    {
        Canvas::Batch batch(c);
        for (int x = 0; x < 4; ++x)
            c.setPixel(x, 0, rgb(x, 0, 0));
        EXPECT_EQ(changes, 0);
    }
    // The batch reports when it goes out of scope, once for all four pixels.
    EXPECT_EQ(changes, 1);
    {
        Canvas::Batch nothingDrawn(c);
    }
    // A batch in which nothing was drawn stays silent.
    EXPECT_EQ(changes, 1);
}

} // namespace
} // namespace hv

namespace hv {
namespace {

TEST(Canvas, PlainCopyIsClippedToBothBitmaps)
{
    Bitmap src(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            src.setPixel(x, y, rgb(x, y, 9));
    // Filled with 0 so that untouched pixels stand apart from copied ones, whose blue is 9.
    Bitmap dst(3, 3, 0);
    Canvas c(dst);
    // Target (x, y) takes source (x + 1, y - 1): (0, 1) gets rgb(1, 0, 9). Clipping the target
    // must move the source's start along with it, or the picture would shift.
    c.copyRect({-1, 1, 3, 5}, src, {0, 0, 4, 4}); // sticks out left and below
    const TColor want[3][3] = {{0, 0, 0}, {rgb(1, 0, 9), rgb(2, 0, 9), rgb(3, 0, 9)}, {rgb(1, 1, 9), rgb(2, 1, 9), rgb(3, 1, 9)}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(dst.pixel(x, y), want[y][x]) << x << "," << y;
}

TEST(Canvas, PlainCopyDownwardsWithinOneBitmap)
{
    Bitmap b(1, 5);
    for (int y = 0; y < 5; ++y)
        b.setPixel(0, y, rgb(y, 0, 0));
    Canvas c(b);
    // Rows 0 to 2 go to 2 to 4. Copied from the top down, row 2 would already hold row 0 when its
    // turn came, and the last row would be 0 instead of 2.
    c.copyRect({0, 2, 1, 5}, b, {0, 0, 1, 3});
    const TColor want[5] = {rgb(0, 0, 0), rgb(1, 0, 0), rgb(0, 0, 0), rgb(1, 0, 0), rgb(2, 0, 0)};
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ(b.pixel(0, y), want[y]) << y;
}

} // namespace
} // namespace hv
