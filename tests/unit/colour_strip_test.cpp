/*
 * Draws into an off-screen strip and reads the swatches back from its pixels. A swatch is 14
 * columns wide and one separator column follows it, so swatch k starts at column 15k. The bitmap
 * is the only record of earlier colours: each test pushes colours in a known order, then expects
 * the newest at swatch 0 and the older ones moved to the right.
 */
#include "colour/colour_strip.h"
#include "graphics/system_colours.h"

#include <gtest/gtest.h>

#include <vector>

namespace hv {
namespace {

// A strip as the window has it: 254 x 17, filled with the background colour.
struct Strip {
    // The canvas is built on the bitmap, so the bitmap has to stay declared first: members are
    // constructed in the order of their declaration.
    Bitmap bitmap{254, 17};
    Canvas canvas{bitmap};
    Strip() { FillStrip(canvas, BackColor); }

    // The colour of swatch k read from its columns; fails if the swatch is not uniform.
    TColor swatch(int k) const
    {
        // k may run from 0 to 16: swatch 16 starts at column 240 and its 14 columns end at 253.
        const TColor c = bitmap.pixel(15 * k, 0);
        for (int x = 15 * k; x < 15 * k + 14 && x < 254; ++x)
            for (int y = 0; y < 17; ++y)
                if (bitmap.pixel(x, y) != c)
                    ADD_FAILURE() << "swatch " << k << " not uniform at " << x << "," << y;
        return c;
    }
    std::vector<TColor> separators() const
    {
        std::vector<TColor> s;
        // Separators lie at columns 14, 29 and so on up to 239, and only the middle row is
        // sampled.
        for (int x = 14; x < 254; x += 15)
            s.push_back(bitmap.pixel(x, 8));
        return s;
    }
};

TEST(ColourStrip, NewestSwatchComesFirstAndColoursNeverChangeAsTheyMove)
{
    Strip s;
    ShiftAndDraw(s.canvas, rgb(255, 255, 255));
    ShiftAndDraw(s.canvas, rgb(1, 2, 3));
    ShiftAndDraw(s.canvas, rgb(200, 100, 0));
    EXPECT_EQ(s.swatch(0), rgb(200, 100, 0));
    EXPECT_EQ(s.swatch(1), rgb(1, 2, 3));
    EXPECT_EQ(s.swatch(2), rgb(255, 255, 255));
    EXPECT_EQ(s.swatch(3), BackColor);
    for (TColor sep : s.separators())
        EXPECT_EQ(sep, BackColor);
}

TEST(ColourStrip, SeventeenSwatchesFitAndTheEighteenthPushesTheFirstOut)
{
    Strip s;
    for (int i = 1; i <= 17; ++i)
        ShiftAndDraw(s.canvas, rgb(i, 0, 0));
    EXPECT_EQ(s.swatch(16), rgb(1, 0, 0));
    EXPECT_EQ(s.bitmap.pixel(253, 5), rgb(1, 0, 0)); // the strip's last column
    ShiftAndDraw(s.canvas, rgb(18, 0, 0));
    EXPECT_EQ(s.swatch(0), rgb(18, 0, 0));
    EXPECT_EQ(s.swatch(16), rgb(2, 0, 0));
    // The whole width is searched, separator columns included, so a remnant of the colour pushed
    // out shows wherever it is left.
    for (int x = 0; x < 254; ++x)
        EXPECT_NE(s.bitmap.pixel(x, 8), rgb(1, 0, 0)) << x;
    for (TColor sep : s.separators())
        EXPECT_EQ(sep, BackColor);
}

TEST(ColourStrip, PushSkipsTheColourAlreadyFirst)
{
    Strip s;
    EXPECT_TRUE(PushIfNew(s.canvas, rgb(0, 0, 0)));
    EXPECT_FALSE(PushIfNew(s.canvas, rgb(0, 0, 0)));
    EXPECT_TRUE(PushIfNew(s.canvas, rgb(0, 0, 1)));
    EXPECT_EQ(s.swatch(0), rgb(0, 0, 1));
    EXPECT_EQ(s.swatch(1), rgb(0, 0, 0));
    EXPECT_EQ(s.swatch(2), BackColor);
}

TEST(ColourStrip, ClearTurnsEveryPixelButtonFaceAndButtonFacePicks)
{
    Strip s;
    ShiftAndDraw(s.canvas, rgb(9, 9, 9));
    ClearStrip(s.canvas);
    const TColor face = ColorToRGB(clBtnFace);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 254; ++x)
            ASSERT_EQ(s.bitmap.pixel(x, y), face) << x << "," << y;
    // A cleared strip can be picked from, since its colour is button face, while the background of
    // a fresh strip is refused.
    EXPECT_TRUE(PicksColour(face));
    EXPECT_FALSE(PicksColour(BackColor));
    EXPECT_TRUE(PicksColour(rgb(225, 225, 254)));
}

} // namespace
} // namespace hv
