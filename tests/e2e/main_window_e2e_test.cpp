// The main window on a real X display, driven by real input.
#include "e2e_fixture.h"

namespace hve2e {
namespace {

TEST_F(MainWindowE2E, OpensCentredWithoutTaskbarButtonShowingMaroon)
{
    EXPECT_EQ(geometry.width, 382);
    EXPECT_EQ(geometry.height, 497);
    // Halves round down: a 1280 x 1024 screen puts the window at (449, 263), as (1024 - 497) / 2
    // is 263.5.
    EXPECT_EQ(geometry.x, (x.screenWidth() - 382) / 2);
    EXPECT_EQ(geometry.y, (x.screenHeight() - 497) / 2);
    const auto states = x.netWmState(window);
    EXPECT_NE(std::find(states.begin(), states.end(), "_NET_WM_STATE_SKIP_TASKBAR"), states.end());

    const hvx::Image img = screen();
    EXPECT_EQ(img.at(SampleX, SampleY), Maroon);
    EXPECT_EQ(img.at(SwatchX, RSwatchY), Maroon);
    EXPECT_EQ(img.at(SwatchX, GSwatchY), Black);
    EXPECT_EQ(img.at(SwatchX, BSwatchY), Black);
    EXPECT_EQ(HistorySwatch(img, 0), Maroon);
    EXPECT_EQ(HistorySwatch(img, 1), Black);
    // Only two entries exist at the start, Maroon over Black, so the third cell still has the
    // plain background.
    EXPECT_EQ(HistorySwatch(img, 2), Back);
    EXPECT_EQ(img.at(HistoryX + 14, HistoryY), Back); // the gap between the swatches
}

TEST_F(MainWindowE2E, TheWindowIconComesInTheSizesDesktopsAskFor) { ExpectWindowIconSizes(x, window); }

TEST_F(MainWindowE2E, TypedValuesCommitWithEnterAndRecordTheirMixtures)
{
    screen();
    typeInto(RFieldTop, "255");
    x.key("Return");
    hvx::Image img = waitFor([](const hvx::Image &i) { return i.at(SampleX, SampleY) == Red; });
    ASSERT_EQ(img.at(SampleX, SampleY), Red);
    // The wait above looks at the sample pixel alone; the other swatches are read from a fresh
    // picture, as they may be painted later.
    img = screen();
    EXPECT_EQ(img.at(SwatchX, RSwatchY), Red);
    EXPECT_EQ(HistorySwatch(img, 0), Red);
    EXPECT_EQ(HistorySwatch(img, 1), Maroon);
    EXPECT_EQ(HistorySwatch(img, 2), Black);

    // One commit, in the red field, that changes all three channels.
    typeInto(GFieldTop, "20");
    typeInto(BFieldTop, "30");
    // Red is typed last so that Enter is pressed in its field, with the green and blue values
    // still waiting there uncommitted.
    typeInto(RFieldTop, "10");
    x.key("Return");
    const std::uint32_t mixed = Rgb(10, 20, 30);
    img = waitFor([&](const hvx::Image &i) { return i.at(SampleX, SampleY) == mixed; });
    ASSERT_EQ(img.at(SampleX, SampleY), mixed);
    img = screen();
    // Newest first: from (255, 0, 0) the commit applies red, then green, then blue, and each step
    // leaves an entry. The closing Back shows that nothing else was recorded.
    const std::uint32_t expected[] = {mixed, Rgb(10, 20, 0), Rgb(10, 0, 0), Red, Maroon, Black, Back};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(HistorySwatch(img, k), expected[k]) << "swatch " << k;
}

TEST_F(MainWindowE2E, ClicksOnPalettesAndSwatchesMakeTheirColourCurrent)
{
    struct Pick {
        const char *what;
        int tabX;             // the page's tab, 0 for none
        int x, y;             // window point clicked
        std::uint32_t colour; // shown there and picked
    };
    // The order matters: the hue palette has no tab to click, so it must come before a pick that
    // turns to another page.
    const Pick picks[] = {
        {"hue palette", 0, 10 + 40, 62 + 50, Rgb(71, 151, 31)},
        {"web-safe palette", 292, 13 + 20, 66 + 5, Rgb(255, 153, 0)},
        {"silver swatch", 224, 206 + 29, 116 + 11, Rgb(192, 192, 192)},
    };
    screen();
    for (const Pick &p : picks) {
        if (p.tabX)
            x.click(geometry.x + p.tabX, geometry.y + 42);
        // The colour must be on show before the click, since a page just chosen may not be painted
        // yet.
        hvx::Image img = waitFor([&](const hvx::Image &i) { return i.at(p.x, p.y) == p.colour; });
        ASSERT_EQ(img.at(p.x, p.y), p.colour) << p.what << " is not showing";
        x.click(geometry.x + p.x, geometry.y + p.y);
        img = waitFor([&](const hvx::Image &i) { return i.at(SampleX, SampleY) == p.colour; });
        EXPECT_EQ(img.at(SampleX, SampleY), p.colour) << p.what;
        // For (71, 151, 31), 0x47971F, the three swatches are 0x470000, 0x009700 and 0x00001F.
        img = screen();
        // The channel swatches carry the channel values of the fields beside them.
        EXPECT_EQ(img.at(SwatchX, RSwatchY), p.colour & 0xFF0000) << p.what;
        EXPECT_EQ(img.at(SwatchX, GSwatchY), p.colour & 0x00FF00) << p.what;
        EXPECT_EQ(img.at(SwatchX, BSwatchY), p.colour & 0x0000FF) << p.what;
        EXPECT_EQ(HistorySwatch(img, 0), p.colour) << p.what;
    }
}

} // namespace
} // namespace hve2e
