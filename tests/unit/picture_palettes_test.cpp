/*
 * Checks two drawn colour pictures and the list of named colours. Each picture is drawn into a
 * fresh bitmap, and its pixels are compared, channel by channel and mostly with a tolerance, with
 * colours the tests work out by their own formulas. RingHue supplies the hues of the ring, while
 * the flow picture is checked against tables of levels at given columns. The smoothed circles of
 * the ring have tests of their own, because the comparison with the plain rule leaves those pixels
 * out.
 */
#include "palettes/named_colours.h"
#include "palettes/picture_palettes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <numbers>

namespace hv {
namespace {

int MaxChannelDifference(TColor a, TColor b)
{
    return std::max({std::abs(redOf(a) - redOf(b)), std::abs(greenOf(a) - greenOf(b)), std::abs(blueOf(a) - blueOf(b))});
}

bool Near(TColor got, TColor want, int tolerance) { return MaxChannelDifference(got, want) <= tolerance; }

// The hue channels worked out from the angle independently of the program.
TColor RingHue(double theta)
{
    // atan2 gives -180 to 180 degrees. Adding 360 before fmod brings that into 0 to 360, since
    // fmod keeps the sign of its first argument.
    theta = std::fmod(theta + 360.0, 360.0);
    const double s = theta / 60.0;
    double c[3];
    // In each sixth of the circle one channel is full, one is empty and one rises or falls. At 30
    // degrees s is 0.5 and c is {1, 0.5, 0}, which gives the colour (232, 120, 8).
    if (s < 1) {
        c[0] = 1;
        c[1] = s;
        c[2] = 0;
    } else if (s < 2) {
        c[0] = 2 - s;
        c[1] = 1;
        c[2] = 0;
    } else if (s < 3) {
        c[0] = 0;
        c[1] = 1;
        c[2] = s - 2;
    } else if (s < 4) {
        c[0] = 0;
        c[1] = 4 - s;
        c[2] = 1;
    } else if (s < 5) {
        c[0] = s - 4;
        c[1] = 0;
        c[2] = 1;
    } else {
        c[0] = 1;
        c[1] = 0;
        c[2] = 6 - s;
    }
    auto level = [](double v) { return static_cast<int>(std::nearbyint(8 + 224 * v)); };
    return rgb(level(c[0]), level(c[1]), level(c[2]));
}

TEST(RingPicture, FollowsTheRuleAwayFromTheCirclesAndAtTheProbes)
{
    Bitmap b(128, 128);
    Canvas c(b);
    DrawRingPicture(c);
    int checked = 0;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const double dx = x - 63.5, dy = y - 63.5;
            const double d = std::hypot(dx, dy);
            // Within 2 pixels of either circle the colours of both sides may be mixed, so the
            // plain rule is not applied there.
            if (std::abs(d - 49) <= 2 || std::abs(d - 62) <= 2)
                continue;
            const TColor got = b.pixel(x, y);
            if (d > 62) {
                const int g = 254 - 2 * y;
                ASSERT_TRUE(Near(got, rgb(g, g, g), 2)) << x << "," << y;
            } else if (d < 49) {
                // The grey falls from 255 at y = 14 to 0 at y = 112. Near the middle, y = 63 gives
                // 127.5.
                const int g = std::clamp(static_cast<int>(std::nearbyint(255.0 * (112 - y) / 98.0)), 0, 255);
                ASSERT_TRUE(Near(got, rgb(g, g, g), 6)) << x << "," << y;
            } else {
                // Both signs are turned so that the angle is 0 at the top and grows towards the
                // left. The probe at (8, 63) lies at 89.5 degrees and so has red 122, with green
                // full.
                const double theta = std::atan2(-dx, -dy) * 180 / std::numbers::pi;
                ASSERT_TRUE(Near(got, RingHue(theta), 6)) << x << "," << y;
            }
            ++checked;
        }
    }
    // Guards against a loop that skips nearly everything and still passes.
    EXPECT_GT(checked, 128 * 128 / 2);

    const std::tuple<int, int, TColor, int> probes[] = {
        {63, 8, rgb(232, 8, 8), 3},     {63, 119, rgb(8, 232, 230), 3},  {8, 63, rgb(122, 232, 8), 3},
        {119, 63, rgb(122, 8, 232), 3}, {63, 63, rgb(127, 127, 127), 1}, {0, 0, rgb(254, 254, 254), 0},
        {127, 127, rgb(0, 0, 0), 0},
    };
    for (const auto &[x, y, want, tolerance] : probes)
        EXPECT_TRUE(Near(b.pixel(x, y), want, tolerance)) << x << "," << y << " is " << std::hex << b.pixel(x, y);
}

TEST(RingPicture, CirclesAreSmoothedNotStepped)
{
    Bitmap b(128, 128);
    Canvas c(b);
    DrawRingPicture(c);
    // Along the horizontal through the middle, from the outside grey into the ring, no
    // step between neighbouring pixels is as large as the whole jump.
    const int y = 64;
    int largest = 0;
    for (int x = 0; x < 12; ++x)
        largest = std::max(largest, MaxChannelDifference(b.pixel(x, y), b.pixel(x + 1, y)));
    // At y = 64 pixel 0 is 63.5 from the centre and pixel 12 is 51.5, so the walk crosses only the
    // circle of radius 62. The jump is about 118, from grey 126 to blue 8; the lower bound of 60
    // keeps the comparison after it meaningful.
    const int whole = MaxChannelDifference(b.pixel(0, y), b.pixel(12, y));
    EXPECT_GT(whole, 60);
    EXPECT_LT(largest, whole * 2 / 3);
}

TEST(RingPicture, EachCircleBlendsOverAboutTwoPixelsToEachSide)
{
    Bitmap b(128, 128);
    Canvas c(b);
    DrawRingPicture(c);
    const auto inside = [](int y) {
        // The clamp matters here, as the lambda is called for all rows: y = 0 would give 291.
        const int g = std::clamp(static_cast<int>(std::nearbyint(255.0 * (112 - y) / 98.0)), 0, 255);
        return rgb(g, g, g);
    };
    const auto outside = [](int y) { return rgb(254 - 2 * y, 254 - 2 * y, 254 - 2 * y); };
    // A pixel about one pixel off a circle still mixes in the region across it: it is
    // clearly away from the pure colour of its own side wherever the two differ much.
    int checked = 0;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const double dx = x - 63.5, dy = y - 63.5, d = std::hypot(dx, dy);
            const TColor hue = RingHue(std::atan2(-dx, -dy) * 180 / std::numbers::pi);
            for (const auto &[radius, innerSide, outerSide] :
                 {std::tuple{49.0, inside(y), hue}, std::tuple{62.0, hue, outside(y)}}) {
                const double off = std::abs(d - radius);
                // Only pixels 0.9 to 1.3 off the circle count, and only where the two sides differ
                // by 80 or more. With similar sides even a proper blend could stay close to either
                // colour.
                if (off < 0.9 || off > 1.3 || MaxChannelDifference(innerSide, outerSide) < 80)
                    continue;
                const TColor own = d < radius ? innerSide : outerSide;
                // The plain rule is checked with a tolerance of 6 in the ring and inside it. A
                // hard edge, whose pixels have their own side's colour, would stay within that and
                // fail here.
                EXPECT_GT(MaxChannelDifference(b.pixel(x, y), own), 6) << x << "," << y << " by the circle " << radius;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 100);
}

TEST(FlowPicture, FollowsTheProfileInEveryRow)
{
    static constexpr int columns[] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 119};
    static constexpr int strongest[] = {0, 34, 74, 119, 165, 210, 254, 253, 249, 246, 244, 246, 255};
    static constexpr int weakest[] = {0, 8, 11, 9, 5, 2, 1, 45, 91, 136, 181, 221, 255};
    Bitmap b(120, 128);
    Canvas c(b);
    DrawFlowPicture(c);
    for (int y = 0; y < 128; ++y) {
        // Both tables hold the same level at either end, 0 and then 255, so the hue of the row
        // makes no difference there.
        EXPECT_EQ(b.pixel(0, y), rgb(0, 0, 0)) << y;
        EXPECT_EQ(b.pixel(119, y), rgb(255, 255, 255)) << y;
    }
    // Linear between the given columns, every column of every row.
    const auto profile = [](const int(&table)[13], int x) {
        // k stops at 11 so that k + 1 is at most 12, the last entry. For x = 25 it is 2, and the
        // strongest channel is 74 + 45 * 5 / 10 = 96.5.
        int k = 0;
        while (k < 11 && x > columns[k + 1])
            ++k;
        return table[k] + (table[k + 1] - table[k]) * double(x - columns[k]) / (columns[k + 1] - columns[k]);
    };
    for (int y = 0; y < 128; ++y) {
        // The fully saturated hue's channels, from the hue's angle.
        const double s = 360.0 * y / 128.0 / 60.0;
        // Red, green and blue of the pure hue. In row 64 s is 3, which gives {0, 1, 1}, so column
        // 60 there is (1, 254, 254).
        const double ch[3] = {std::clamp(std::abs(s - 3) - 1, 0.0, 1.0), std::clamp(2 - std::abs(s - 2), 0.0, 1.0),
                              std::clamp(2 - std::abs(s - 4), 0.0, 1.0)};
        for (int x = 0; x < 120; ++x) {
            const double strong = profile(strongest, x), weak = profile(weakest, x);
            const TColor want = rgb(static_cast<int>(std::nearbyint(weak + (strong - weak) * ch[0])),
                                    static_cast<int>(std::nearbyint(weak + (strong - weak) * ch[1])),
                                    static_cast<int>(std::nearbyint(weak + (strong - weak) * ch[2])));
            ASSERT_TRUE(Near(b.pixel(x, y), want, 7)) << x << "," << y;
        }
    }
    EXPECT_TRUE(Near(b.pixel(60, 0), rgb(254, 1, 1), 1));
    EXPECT_TRUE(Near(b.pixel(60, 64), rgb(1, 254, 254), 1));
}

TEST(NamedColours, StandardThenExtendedThenSystemWithDefaultAndNone)
{
    const auto &list = NamedColours();
    const char *standard[] = {"Black",  "Maroon", "Green", "Olive",  "Navy", "Purple",  "Teal", "Gray",
                              "Silver", "Red",    "Lime",  "Yellow", "Blue", "Fuchsia", "Aqua", "White"};
    ASSERT_GT(list.size(), 30u);
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_EQ(list[i].name, standard[i]);
    EXPECT_EQ(list[4].value, rgb(0, 0, 128));
    EXPECT_EQ(list[7].value, rgb(128, 128, 128));
    EXPECT_EQ(list[8].value, rgb(192, 192, 192));
    EXPECT_EQ(list[16].name, "Money Green");
    EXPECT_EQ(list[16].value, rgb(192, 220, 192));
    EXPECT_EQ(list[17].value, rgb(166, 202, 240));
    EXPECT_EQ(list[18].value, rgb(255, 251, 240));
    EXPECT_EQ(list[19].value, rgb(160, 160, 164));
    auto find = [&](const char *name) {
        return std::find_if(list.begin(), list.end(), [&](const NamedColour &n) { return n.name == name; });
    };
    ASSERT_NE(find("Default"), list.end());
    ASSERT_NE(find("None"), list.end());
    EXPECT_EQ(find("Default")->value, 0x20000000u);
    EXPECT_EQ(find("None")->value, 0x1FFFFFFFu);
    // A system entry has 0xFF in its top byte and its index in the low byte, here 15.
    EXPECT_EQ(find("Button Face")->value, 0xFF00000Fu);
    for (std::size_t i = 20; i < list.size(); ++i) {
        if (list[i].name != "Default" && list[i].name != "None") {
            EXPECT_EQ(list[i].value >> 24, 0xFFu) << list[i].name;
        }
    }
    // Every system entry names the system colour of its index (the platform's colour
    // numbers), and nothing else is among them.
    const std::map<std::string, unsigned> systemIndex = {
        {"Scroll Bar", 0},
        {"Background", 1},
        {"Active Caption", 2},
        {"Inactive Caption", 3},
        {"Menu Background", 4},
        {"Window Background", 5},
        {"Window Frame", 6},
        {"Menu Text", 7},
        {"Window Text", 8},
        {"Caption Text", 9},
        {"Active Border", 10},
        {"Inactive Border", 11},
        {"Application Workspace", 12},
        {"Highlight Background", 13},
        {"Highlight Text", 14},
        {"Button Face", 15},
        {"Button Shadow", 16},
        {"Gray Text", 17},
        {"Button Text", 18},
        {"Inactive Caption Text", 19},
        {"Button Highlight", 20},
        {"3D Dark Shadow", 21},
        {"3D Light", 22},
        {"Info Text", 23},
        {"Info Background", 24},
        {"Hot Light", 26},
        {"Gradient Active Caption", 27},
        {"Gradient Inactive Caption", 28},
        {"Menu Highlight", 29},
        {"Menu Bar", 30},
    };
    std::map<std::string, unsigned> listed;
    for (std::size_t i = 20; i < list.size(); ++i)
        if (list[i].name != "Default" && list[i].name != "None")
            listed[list[i].name] = list[i].value;
    // The reference changes the map itself: 0xFF00000F becomes 15. The maps are then compared
    // whole, so a missing, extra or wrongly numbered name fails.
    for (auto &[name, index] : listed)
        index &= 0xFFu;
    EXPECT_EQ(listed, systemIndex);

    // The swatches put silver before gray.
    EXPECT_EQ(SwatchColours()[7], rgb(192, 192, 192));
    // The other way round from the list above, where gray is entry 7 and silver entry 8.
    EXPECT_EQ(SwatchColours()[8], rgb(128, 128, 128));
}

} // namespace
} // namespace hv
