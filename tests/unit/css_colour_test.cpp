/*
 * Checks the conversions from 8-bit RGB to OKLCH, HSL and HWB, the search for the nearest CSS
 * colour name and the formatting of numbers for CSS. Coloured inputs are compared within small
 * tolerances, but the OKLCH chroma and hue of greys have to be exactly zero. Each case stands
 * alone, as the functions are called with plain values and no state is carried between them.
 */
#include "colour/css_colour.h"

#include <gtest/gtest.h>

namespace hv {
namespace {

// Published OKLCH values of the sRGB primaries, secondaries, white and black, each worked
// out from CSS Color 4's reference matrices (lightness, chroma, hue in degrees).
struct Reference {
    int r, g, b;
    double l, c, h;
};

TEST(OklchTest, MatchesTheReferenceValues)
{
    const Reference references[] = {
        {255, 0, 0, 0.6279554, 0.2576833, 29.2338851},
        {0, 255, 0, 0.8664396, 0.2948272, 142.4953389},
        {0, 0, 255, 0.4520137, 0.3132143, 264.0520206},
        {255, 255, 0, 0.9679827, 0.2110049, 109.7692405},
        {0, 255, 255, 0.9053992, 0.15455, 194.7689386},
        {255, 0, 255, 0.7016738, 0.3224908, 328.3634120},
        {255, 255, 255, 1.0, 0.0, 0.0},
        {0, 0, 0, 0.0, 0.0, 0.0},
    };
    for (const Reference &ref : references) {
        const Oklch lch = OklchOf(ref.r, ref.g, ref.b);
        EXPECT_NEAR(lch.l, ref.l, 1e-5) << ref.r << "," << ref.g << "," << ref.b;
        EXPECT_NEAR(lch.c, ref.c, 1e-5) << ref.r << "," << ref.g << "," << ref.b;
        // Hue is in degrees, a far larger scale than the other two, so it gets ten times their
        // tolerance.
        EXPECT_NEAR(lch.h, ref.h, 1e-4) << ref.r << "," << ref.g << "," << ref.b;
    }
}

TEST(OklchTest, EveryGreyHasNoChromaAndNoHue)
{
    for (int v = 0; v <= 255; ++v) {
        const Oklch lch = OklchOf(v, v, v);
        // Exact on purpose: rounding noise left in the chroma of a grey would also produce a
        // meaningless hue.
        EXPECT_EQ(lch.c, 0) << v;
        EXPECT_EQ(lch.h, 0) << v;
        // Lightness has to rise strictly from each grey to the next; black has no darker neighbour
        // to compare with.
        if (v > 0) {
            EXPECT_GT(lch.l, OklchOf(v - 1, v - 1, v - 1).l) << v;
        }
    }
}

TEST(HslHwbTest, MatchTheirDefinitions)
{
    struct Case {
        int r, g, b;
        Hsl hsl;
        Hwb hwb;
    };
    // Hues are degrees, the other values percentages. For 102, 51, 153 the lightness is (153 + 51)
    // / 2 / 255 = 40, the whiteness 51 / 255 = 20, the blackness 1 - 153 / 255 = 40, and the hue
    // 240 + 60 x 51 / 102 = 270. For 255, 0, 1 the hue comes out just below zero and has to wrap
    // to 359.76.
    const Case cases[] = {
        {102, 51, 153, {270, 50, 40}, {270, 20, 40}}, // rebeccapurple, as CSS Color 4 gives it
        {255, 128, 0, {30.117647, 100, 50}, {30.117647, 0, 0}},
        {0, 0, 255, {240, 100, 50}, {240, 0, 0}},
        {255, 0, 1, {359.764706, 100, 50}, {359.764706, 0, 0}},
        {128, 128, 128, {0, 0, 50.196078}, {0, 50.196078, 49.803922}},
        {255, 255, 255, {0, 0, 100}, {0, 100, 0}},
        {0, 0, 0, {0, 0, 0}, {0, 0, 100}},
    };
    for (const Case &c : cases) {
        const Hsl hsl = HslOf(c.r, c.g, c.b);
        const Hwb hwb = HwbOf(c.r, c.g, c.b);
        EXPECT_NEAR(hsl.h, c.hsl.h, 1e-5) << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(hsl.s, c.hsl.s, 1e-5) << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(hsl.l, c.hsl.l, 1e-5) << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(hwb.h, c.hwb.h, 1e-5) << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(hwb.w, c.hwb.w, 1e-5) << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(hwb.b, c.hwb.b, 1e-5) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(NearestCssNameTest, FindsNamedColoursAndTheirNearestNeighbours)
{
    // Synonyms such as aqua and cyan are counted separately, so there are fewer distinct colours
    // than names.
    EXPECT_EQ(CssNamedColourCount(), 148);
    struct Case {
        int r, g, b;
        const char *name;
        bool exact;
    };
    const Case cases[] = {
        {102, 51, 153, "rebeccapurple", true},  {0, 255, 255, "aqua", true}, // before its synonym cyan
        {128, 128, 128, "gray", true},                                       // before grey
        {255, 255, 255, "white", true},         {250, 2, 3, "red", false},
        {101, 52, 150, "rebeccapurple", false}, {1, 1, 1, "black", false},
    };
    for (const Case &c : cases) {
        const NearestName nearest = NearestCssName(c.r, c.g, c.b);
        EXPECT_EQ(nearest.name, c.name) << c.r << "," << c.g << "," << c.b;
        if (c.exact) {
            EXPECT_EQ(nearest.distance, 0) << c.name;
        } else {
            EXPECT_GT(nearest.distance, 0) << c.name;
        }
    }
}

TEST(CssNumberTest, RoundsHalfAwayFromZeroAndDropsTrailingZeros)
{
    struct Case {
        double value;
        int decimals;
        const char *text;
    };
    // 2.5, 0.125 and -1.25 are exact in binary and therefore true halves; rounding them to even
    // would give 2, 0.12 and -1.2. A negative value that rounds to zero has to lose its sign, 1e-9
    // must not appear in exponent form, and 100 keeps its zeros because they stand before the
    // point.
    const Case cases[] = {{2.5, 0, "3"},           {0.125, 2, "0.13"}, {100, 2, "100"},
                          {50.196078, 2, "50.2"},  {-0.0001, 2, "0"},  {-1.25, 1, "-1.3"},
                          {0.6279554, 4, "0.628"}, {1e-9, 4, "0"},     {359.764706, 2, "359.76"}};
    for (const Case &c : cases)
        EXPECT_EQ(CssNumber(c.value, c.decimals), c.text) << c.value << " to " << c.decimals;
}

} // namespace
} // namespace hv
