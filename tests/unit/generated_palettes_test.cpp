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

    static constexpr int blue[4][8] = {{7, 15, 23, 31, 39, 47, 55, 63},
                                       {15, 31, 47, 63, 79, 95, 111, 127},
                                       {23, 47, 71, 95, 119, 143, 167, 191},
                                       {31, 63, 95, 127, 159, 191, 223, 255}};
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 256; ++x) {
            const TColor p = b.pixel(x, y);
            ASSERT_EQ(blueOf(p), blue[y / 32][x / 32]) << x << "," << y;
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
    auto row = [&](int y) {
        for (int x = 1; x < 12; ++x)
            EXPECT_EQ(b.pixel(x, y), b.pixel(0, y)) << x << "," << y;
        return b.pixel(0, y);
    };
    auto grey = [](int v) { return rgb(v, v, v); };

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
    static constexpr int step[4] = {0, 0, 1, 2};
    return 2 * (x / 4) + step[x % 4];
}

TEST(RefinePalette, EveryPixelFollowsTheOffsets)
{
    static constexpr int firstRedOffsets[8] = {-7, -7, -6, -5, -5, -5, -4, -3};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(HalfRoundedToEven(x) - 7, firstRedOffsets[x]) << x;
    EXPECT_EQ(HalfRoundedToEven(63) - 7, 25);

    Bitmap b(64, 128);
    Canvas c(b);
    for (TColor centre : {rgb(128, 0, 0), rgb(0, 0, 0), rgb(255, 255, 255), rgb(10, 120, 250)}) {
        DrawRefinePalette(c, centre);
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 64; ++x) {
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
    const TColor centre = rgb(100, 100, 100);
    DrawRefinePalette(c, centre);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_NE(b.pixel(x, y), centre) << x << "," << y;
}

// The web-safe codes as the palette shows them, one line per cell column, rows 0 to 11.
constexpr const char *WebColumns[18] = {
    "FFFFCC FFFF99 FFFF66 FFFF33 FFFF00 CCCC00 FFCC66 FFCC00 FFCC33 CC9900 CC9933 996600",
    "FF9900 FF9933 CC9966 CC6600 996633 663300 FFCC99 FF9966 FF6600 CC6633 993300 660000",
    "FF6633 CC3300 FF3300 FF0000 CC0000 990000 FFCCCC FF9999 FF6666 FF3333 FF0033 CC0033",
    "CC9999 CC6666 CC3333 993333 990033 330000 FF6699 FF3366 FF0066 CC3366 996666 663333",
    "FF99CC FF3399 FF0099 CC0066 993366 660033 FF66CC FF00CC FF33CC CC6699 CC0099 990066",
    "FFCCFF FF99FF FF66FF FF33FF FF00FF CC3399 CC99CC CC66CC CC00CC CC33CC 990099 993399",
    "CC66FF CC33FF CC00FF 9900CC 996699 660066 CC99FF 9933CC 9933FF 9900FF 660099 663366",
    "9966CC 9966FF 6600CC 6633CC 663399 330033 CCCCFF 9999FF 6633FF 6600FF 330099 330066",
    "9999CC 6666FF 6666CC 666699 333399 333366 3333FF 3300FF 3300CC 3333CC 000099 000066",
    "6699FF 3366FF 0000FF 0000CC 0033CC 000033 0066FF 0066CC 3366CC 0033FF 003399 003366",
    "99CCFF 3399FF 0099FF 6699CC 336699 006699 66CCFF 33CCFF 00CCFF 3399CC 0099CC 003333",
    "99CCCC 66CCCC 339999 669999 006666 336666 CCFFFF 99FFFF 66FFFF 33FFFF 00FFFF 00CCCC",
    "99FFCC 66FFCC 33FFCC 00FFCC 33CCCC 009999 66CC99 33CC99 00CC99 339966 009966 006633",
    "66FF99 33FF99 00FF99 33CC66 00CC66 009933 99FF99 66FF66 33FF66 00FF66 339933 006600",
    "CCFFCC 99CC99 66CC66 669966 336633 003300 33FF33 00FF33 00FF00 00CC00 33CC33 00CC33",
    "66FF00 66FF33 33FF00 33CC00 339900 009900 CCFF99 99FF66 66CC00 66CC33 669933 336600",
    "99FF00 99FF33 99CC66 99CC00 99CC33 669900 CCFF66 CCFF00 CCFF33 CCCC99 666633 333300",
    "CCCC66 CCCC33 999966 999933 999900 666600 FFFFFF CCCCCC 999999 666666 333333 000000",
};

TEST(WebPalette, EveryCellShowsItsCodeInTheGivenOrder)
{
    Bitmap b(252, 120);
    Canvas c(b);
    DrawWebPalette(c, WebSafeCodes());
    std::set<TColor> seen;
    for (int i = 0; i < 18; ++i) {
        for (int j = 0; j < 12; ++j) {
            const std::string code = std::string(WebColumns[i]).substr(static_cast<std::size_t>(7 * j), 6);
            const TColor want = rgb(std::stoi(code.substr(0, 2), nullptr, 16), std::stoi(code.substr(2, 2), nullptr, 16),
                                    std::stoi(code.substr(4, 2), nullptr, 16));
            seen.insert(want);
            for (int y = 10 * j; y < 10 * j + 10; ++y)
                for (int x = 14 * i; x < 14 * i + 14; ++x)
                    ASSERT_EQ(b.pixel(x, y), want) << "cell " << i << "," << j << " (" << code << ") pixel " << x << "," << y;
        }
    }
    EXPECT_EQ(seen.size(), 216u) << "every combination of the six levels once";
}

TEST(WebPalette, All216CellsShowTheirCodes)
{
    const auto &codes = WebSafeCodes();
    ASSERT_EQ(codes.size(), 216u);
    std::set<std::string> unique(codes.begin(), codes.end());
    EXPECT_EQ(unique.size(), 216u);
    for (const std::string &code : codes)
        for (char ch : code)
            ASSERT_NE(std::string("0369CF").find(ch), std::string::npos) << code;

    Bitmap b(252, 120);
    Canvas c(b);
    DrawWebPalette(c, codes);
    for (int i = 0; i < 18; ++i) {
        for (int j = 0; j < 12; ++j) {
            const std::string &code = codes[static_cast<std::size_t>(12 * i + j)];
            const TColor want = rgb(std::stoi(code.substr(0, 2), nullptr, 16), std::stoi(code.substr(2, 2), nullptr, 16),
                                    std::stoi(code.substr(4, 2), nullptr, 16));
            for (int y = 10 * j; y < 10 * j + 10; ++y)
                for (int x = 14 * i; x < 14 * i + 14; ++x)
                    ASSERT_EQ(b.pixel(x, y), want) << "cell " << i << "," << j << " pixel " << x << "," << y;
        }
    }
    ExpectProbes(b, {{0, 0, rgb(255, 255, 204)}, {14, 0, rgb(255, 153, 0)}, {251, 119, rgb(0, 0, 0)}, {251, 60, rgb(255, 255, 255)}});
}

} // namespace
} // namespace hv
