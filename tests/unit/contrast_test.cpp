/*
 * Computes the contrast ratio of colour pairs and checks both its text and the level it reaches.
 * The level is judged on the full ratio, while the text is cut to two decimals instead of rounded,
 * so a pair never appears to reach a threshold that it misses.
 */
#include "colour/contrast.h"

#include <gtest/gtest.h>

namespace hv {
namespace {

// Pairs whose ratios are published by contrast checkers (WebAIM's among them), with the
// level each meets for normal text.
TEST(ContrastTest, KnownPairsGiveTheirRatioAndLevel)
{
    struct Case {
        TColor text, background;
        const char *ratio;
        ContrastLevel level;
    };
    const Case cases[] = {
        {rgb(0, 0, 0), rgb(255, 255, 255), "21.00:1", ContrastLevel::AAA},
        {rgb(0x59, 0x59, 0x59), rgb(255, 255, 255), "7.00:1", ContrastLevel::AAA},
        {rgb(0x76, 0x76, 0x76), rgb(255, 255, 255), "4.54:1", ContrastLevel::AA},
        {rgb(0x77, 0x77, 0x77), rgb(255, 255, 255), "4.47:1", ContrastLevel::LargeTextAA},
        {rgb(0, 0, 255), rgb(255, 255, 255), "8.59:1", ContrastLevel::AAA},
        {rgb(255, 0, 0), rgb(255, 255, 255), "3.99:1", ContrastLevel::LargeTextAA}, // 3.998: never shown as 4.00
        {rgb(0x95, 0x95, 0x95), rgb(255, 255, 255), "2.99:1", ContrastLevel::Below},
        {rgb(200, 100, 50), rgb(200, 100, 50), "1.00:1", ContrastLevel::Below},
    };
    for (const Case &c : cases) {
        const double ratio = ContrastRatio(c.text, c.background);
        EXPECT_EQ(RatioText(ratio), c.ratio) << std::hex << c.text;
        EXPECT_EQ(LevelOf(ratio), c.level) << std::hex << c.text;
        // Swapping the colours has to give the very same double, as this comparison allows no
        // tolerance.
        EXPECT_EQ(ContrastRatio(c.background, c.text), ratio) << "the order of the two colours matters";
    }
}

TEST(ContrastTest, LevelsChangeExactlyAtTheirThresholds)
{
    // A threshold belongs to the level above it: 3.0, 4.5 and 7.0 themselves already count.
    EXPECT_EQ(LevelOf(2.999), ContrastLevel::Below);
    EXPECT_EQ(LevelOf(3.0), ContrastLevel::LargeTextAA);
    EXPECT_EQ(LevelOf(4.4999), ContrastLevel::LargeTextAA);
    // Rounded, this would read 4.50:1 next to a level that requires 4.5 and was not granted.
    EXPECT_EQ(RatioText(4.4999), "4.49:1");
    EXPECT_EQ(LevelOf(4.5), ContrastLevel::AA);
    EXPECT_EQ(LevelOf(6.999), ContrastLevel::AA);
    EXPECT_EQ(LevelOf(7.0), ContrastLevel::AAA);
}

} // namespace
} // namespace hv
