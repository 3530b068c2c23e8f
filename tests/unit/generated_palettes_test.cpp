/*
 * Draws each palette into a bitmap of exactly its size and compares the pixels with values worked
 * out here. The hue, grey, saturation and refine palettes are checked against arithmetic on x and
 * y, and the web palette against the list of codes passed to it. A few probes at corners and block
 * edges also pin the order, which checks on the set of colours alone would miss.
 */
#include "palettes/generated_palettes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace hv {
namespace {

struct Probe {
    int x, y;
    TColor colour;
};

void ExpectProbes(const Bitmap &b, std::initializer_list<Probe> probes)
{
    for (const Probe &p : probes)
        EXPECT_EQ(b.pixel(p.x, p.y), p.colour) << "at " << p.x << "," << p.y;
}

TEST(HuePalette, ProbesAndEveryBlocksBlueLevel)
{
    Bitmap b(256, 128);
    Canvas c(b);
    DrawHuePalette(c);
    ExpectProbes(b, {{0, 0, rgb(7, 7, 7)}, {31, 0, rgb(255, 7, 7)}, {32, 32, rgb(7, 7, 31)}, {255, 127, rgb(255, 255, 255)}});

    // Indexed by the row and column of the 32 x 32 block, both counted from 0: the level is 8 x
    // (row + 1) x (column + 1) - 1, so row 2, column 3 has 8 x 3 x 4 - 1 = 95.
    static constexpr int blue[4][8] = {{7, 15, 23, 31, 39, 47, 55, 63},
                                       {15, 31, 47, 63, 79, 95, 111, 127},
                                       {23, 47, 71, 95, 119, 143, 167, 191},
                                       {31, 63, 95, 127, 159, 191, 223, 255}};
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 256; ++x) {
            const TColor p = b.pixel(x, y);
            ASSERT_EQ(blueOf(p), blue[y / 32][x / 32]) << x << "," << y;
            // Red follows x and green follows y inside a block, in steps of 8 from 7 up to 7 + 8 x
            // 31 = 255.
            ASSERT_EQ(redOf(p), 7 + 8 * (x % 32)) << x << "," << y;
            ASSERT_EQ(greenOf(p), 7 + 8 * (y % 32)) << x << "," << y;
        }
    }
}

TEST(GrayPalette, EveryGreyLevelOnceAsAHalfRow)
{
    Bitmap b(12, 128);
    Canvas c(b);
    DrawGrayPalette(c);
    ExpectProbes(b, {{0, 0, rgb(254, 254, 254)}, {6, 0, rgb(255, 255, 255)}, {0, 127, rgb(0, 0, 0)}, {11, 127, rgb(1, 1, 1)}});
    // 128 rows of two halves give 256 places for 256 possible levels, so a full set proves that
    // none is missing or repeated.
    std::set<int> levels;
    for (int y = 0; y < 128; ++y) {
        for (int half = 0; half < 2; ++half) {
            const TColor first = b.pixel(6 * half, y);
            ASSERT_EQ(redOf(first), greenOf(first));
            ASSERT_EQ(redOf(first), blueOf(first));
            for (int x = 6 * half; x < 6 * half + 6; ++x)
                ASSERT_EQ(b.pixel(x, y), first) << x << "," << y;
            levels.insert(redOf(first));
        }
    }
    EXPECT_EQ(levels.size(), 256u);
}

TEST(SaturationStrip, BlackWhiteAndAMidColour)
{
    Bitmap b(12, 128);
    Canvas c(b);
    // Checks that a row has one colour over its whole width and returns that colour.
    auto row = [&](int y) {
        for (int x = 1; x < 12; ++x)
            EXPECT_EQ(b.pixel(x, y), b.pixel(0, y)) << x << "," << y;
        return b.pixel(0, y);
    };
    auto grey = [](int v) { return rgb(v, v, v); };

    // One rule covers the three colours below: row y adds 126 - 2y to each channel and clamps the
    // sum. Row 63 therefore shows the colour itself, row 0 turns 100, 150, 200 into 226, 255, 255,
    // and row 127 subtracts 128 and gives 0, 22, 72.
    DrawSaturationStrip(c, rgb(0, 0, 0));
    for (int y = 0; y < 128; ++y)
        ASSERT_EQ(row(y), y < 64 ? grey(126 - 2 * y) : grey(0)) << y;

    DrawSaturationStrip(c, rgb(255, 255, 255));
    for (int y = 0; y < 128; ++y)
        ASSERT_EQ(row(y), y < 64 ? grey(255) : grey(381 - 2 * y)) << y;
    EXPECT_EQ(row(64), grey(253));
    EXPECT_EQ(row(127), grey(127));

    DrawSaturationStrip(c, rgb(100, 150, 200)); // overwrites every pixel
    EXPECT_EQ(row(0), rgb(226, 255, 255));
    EXPECT_EQ(row(63), rgb(100, 150, 200));
    EXPECT_EQ(row(64), rgb(98, 148, 198));
    EXPECT_EQ(row(127), rgb(0, 22, 72));
}

// Round(x / 2), halves to even, as the pattern it makes: 2k, 2k, 2k + 1, 2k + 2 for
// x = 4k, 4k + 1, 4k + 2, 4k + 3.
int HalfRoundedToEven(int x)
{
    // x must not be negative, or x % 4 could index before the table. For x = 7 the result is 2 x 1
    // + 2 = 4, as 3.5 goes to 4.
    static constexpr int step[4] = {0, 0, 1, 2};
    return 2 * (x / 4) + step[x % 4];
}

TEST(RefinePalette, EveryPixelFollowsTheOffsets)
{
    // The helper is checked against written-out values first, because the expected red of every
    // pixel below rests on it.
    static constexpr int firstRedOffsets[8] = {-7, -7, -6, -5, -5, -5, -4, -3};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(HalfRoundedToEven(x) - 7, firstRedOffsets[x]) << x;
    EXPECT_EQ(HalfRoundedToEven(63) - 7, 25);

    Bitmap b(64, 128);
    Canvas c(b);
    // Black and white push the offsets past both ends of the byte range, so the clamping is tested
    // as well.
    for (TColor centre : {rgb(128, 0, 0), rgb(0, 0, 0), rgb(255, 255, 255), rgb(10, 120, 250)}) {
        DrawRefinePalette(c, centre);
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 64; ++x) {
                // Red depends on the column alone, with offsets from -7 to 25. Green is constant
                // within a 16 x 16 block, where the product runs from 1 to 32, and blue rises by
                // one every 8 rows. Pixel 63, 127 around 128, 0, 0 gives 128 + 25 = 153, -7 + 32 =
                // 25 and -6 + 15 = 9.
                const int r = std::clamp(redOf(centre) - 7 + HalfRoundedToEven(x), 0, 255);
                const int g = std::clamp(greenOf(centre) - 7 + (x / 16 + 1) * (y / 16 + 1), 0, 255);
                const int bl = std::clamp(blueOf(centre) - 6 + y / 8, 0, 255);
                ASSERT_EQ(b.pixel(x, y), rgb(r, g, bl)) << x << "," << y << " around " << centre;
            }
        }
    }
    DrawRefinePalette(c, rgb(128, 0, 0));
    ExpectProbes(b, {{0, 0, rgb(121, 0, 0)}, {63, 127, rgb(153, 25, 9)}, {63, 0, rgb(153, 0, 0)}});
}

TEST(RefinePalette, NeverShowsTheCentreItselfUnlessClamped)
{
    Bitmap b(64, 128);
    Canvas c(b);
    // A centre far enough from 0 and 255 that nothing is clamped. Red equals it only at x = 14;
    // there green needs y from 96 to 111 but blue needs y from 48 to 55, so the three never meet.
    const TColor centre = rgb(100, 100, 100);
    DrawRefinePalette(c, centre);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_NE(b.pixel(x, y), centre) << x << "," << y;
}

// Takes six hex digits, two per channel in the order red, green, blue: "FFCC00" gives rgb(255,
// 204, 0).
TColor FromCode(const std::string &code)
{
    return rgb(std::stoi(code.substr(0, 2), nullptr, 16), std::stoi(code.substr(2, 2), nullptr, 16),
               std::stoi(code.substr(4, 2), nullptr, 16));
}

// Worked out from the rule rather than copied from the table, so a slip in the table shows.
TEST(WebPalette, CodesAreEveryCombinationOfTheSixLevelsOnce)
{
    const char *const levels[6] = {"00", "33", "66", "99", "CC", "FF"};
    std::multiset<std::string> expected;
    for (const char *r : levels)
        for (const char *g : levels)
            for (const char *b : levels)
                expected.insert(std::string(r) + g + b);
    const auto &codes = WebSafeCodes();
    // Multisets ignore the order but keep duplicates, so a code listed twice in place of another
    // is noticed.
    EXPECT_EQ(std::multiset<std::string>(codes.begin(), codes.end()), expected);
}

TEST(WebPalette, EachColumnOfCellsShowsTwelveConsecutiveCodes)
{
    const auto &codes = WebSafeCodes();
    // Has to stop the test on failure, since the loops below index codes up to 12 x 17 + 11 = 215.
    ASSERT_EQ(codes.size(), 216u);
    Bitmap b(252, 120);
    Canvas c(b);
    DrawWebPalette(c, codes);
    for (int i = 0; i < 18; ++i) {
        for (int j = 0; j < 12; ++j) {
            // Codes run down a column before moving right: i is the column and j the row, so code
            // 12 is the top cell of the second column, at pixel 14, 0.
            const std::string &code = codes[static_cast<std::size_t>(12 * i + j)];
            const TColor want = FromCode(code);
            for (int y = 10 * j; y < 10 * j + 10; ++y)
                for (int x = 14 * i; x < 14 * i + 14; ++x)
                    ASSERT_EQ(b.pixel(x, y), want) << "cell " << i << "," << j << " (" << code << ") pixel " << x << "," << y;
        }
    }
    // The order is the designers' own, not a rule: its corners and the start of the second
    // column pin it.
    ExpectProbes(
        b, {{0, 0, rgb(255, 255, 204)}, {14, 0, rgb(255, 153, 0)}, {251, 119, rgb(0, 0, 0)}, {251, 60, rgb(255, 255, 255)}});
}

} // namespace
} // namespace hv
