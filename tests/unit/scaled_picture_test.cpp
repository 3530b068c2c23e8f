// Which rendering of a picture a screen gets, and that every picture has one for each
// density desktops use.
#include "pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace hv {
namespace {

TEST(ScaledPicture, AScreenGetsTheLeastDenseRenderingThatIsDenseEnough)
{
    const ScaledPicture title = Picture("title");
    ASSERT_FALSE(title.isNull());
    const struct {
        double screen;
        double rendering;
    } cases[] = {{1, 1}, {1.25, 1.25}, {1.5, 1.5},  {1.75, 1.75},  {2, 2},      {2.5, 2.5},
                 {3, 3}, {0.75, 1},    {1.1, 1.25}, {1.3333, 1.5}, {2.25, 2.5}, {4, 3}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(title.forScale(c.screen).devicePixelRatio(), c.rendering) << "screen " << c.screen;

    // By size, as icon requests come: the smallest that covers it, else the largest.
    const ScaledPicture icon = Picture("icon");
    EXPECT_EQ(icon.forDeviceSize({16, 16}).size(), QSize(16, 16));
    EXPECT_EQ(icon.forDeviceSize({22, 22}).size(), QSize(24, 24));
    EXPECT_EQ(icon.forDeviceSize({64, 64}).size(), QSize(64, 64));
    EXPECT_EQ(icon.forDeviceSize({96, 96}).size(), QSize(128, 128));
    EXPECT_EQ(icon.forDeviceSize({256, 256}).size(), QSize(128, 128));
    EXPECT_EQ(Picture("tray_icon").forDeviceSize({64, 64}).size(), QSize(48, 48));
    EXPECT_TRUE(Picture("no such picture").isNull());
}

TEST(ScaledPicture, EveryPictureHasARenderingForEachDensityAtOneLogicalSize)
{
    for (const char *name : {"about", "emblem", "glyph_add", "icon", "screen_pick", "tab_hues", "title", "tray_icon"}) {
        const ScaledPicture picture = Picture(name);
        // The program's icon also comes at the 64 and 128 pixels docks ask for.
        ASSERT_EQ(picture.renderings().size(), std::string(name) == "icon" ? 9u : 7u) << name;
        const QSize logical = picture.size();
        ASSERT_FALSE(logical.isEmpty()) << name;
        double last = 0;
        for (const QImage &r : picture.renderings()) {
            const double scale = r.devicePixelRatio();
            EXPECT_GT(scale, last) << name;
            last = scale;
            EXPECT_EQ(r.size(), logical * scale) << name << " at " << scale;
            // Drawn, not empty.
            bool opaque = false;
            for (int y = 0; y < r.height() && !opaque; ++y)
                for (int x = 0; x < r.width() && !opaque; ++x)
                    opaque = qAlpha(r.pixel(x, y)) == 255;
            EXPECT_TRUE(opaque) << name << " at " << scale;
        }
    }
}

} // namespace
} // namespace hv
