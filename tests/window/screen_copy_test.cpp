// What the portal's picture of a desktop with a shorter second monitor holds below it:
// marked, at the desktop's own density and at a denser one, and left alone when the
// picture's shape says another layout.
#include "desktop/screen_capture.h"
#include "graphics/colour_value.h"

#include <gtest/gtest.h>

namespace hv {
namespace {

const QRect Desktop(0, 0, 1824, 768);
const QList<QRect> Monitors{QRect(0, 0, 1024, 768), QRect(1024, 0, 800, 600)};
constexpr TColor Shown = 0x00123456;

int Marked(const Bitmap &b)
{
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            n += b.pixel(x, y) == NoMonitorPixel;
    return n;
}

TEST(ScreenCopyTest, ThePortalsPictureIsMarkedWhereNoMonitorShows)
{
    const struct {
        int width, height, scale; // the picture, and its pixels per desktop pixel (0: another layout)
    } cases[] = {{1824, 768, 1}, {3648, 1536, 2}, {1823, 767, 1}, {1824, 700, 0}, {1024, 768, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        Bitmap picture(c.width, c.height, Shown);
        BlankUnshownInPicture(picture, Desktop, Monitors);
        if (c.scale == 0) {
            EXPECT_EQ(Marked(picture), 0);
            continue;
        }
        const int s = c.scale;
        // Both monitors' pixels to their last, and the strip below the second one.
        EXPECT_EQ(picture.pixel(1024 * s - 1, c.height - 1), Shown);
        EXPECT_EQ(picture.pixel(c.width - 1, 600 * s - 1), Shown);
        EXPECT_EQ(picture.pixel(1024 * s, 600 * s + 1), NoMonitorPixel);
        EXPECT_EQ(picture.pixel(c.width - 1, c.height - 1), NoMonitorPixel);
        EXPECT_NEAR(Marked(picture), (c.width - 1024 * s) * (c.height - 600 * s), c.width + c.height);
    }
}

} // namespace
} // namespace hv
