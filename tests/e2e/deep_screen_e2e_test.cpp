// On an X screen of depth 30, ten bits a channel (monitors and cards set up for colour
// work): the pictures show their colours, and a pick reads each channel as the 8-bit value
// nearest to it. Runs in the session the e2e_depth_30 entry sets up.
#include "loupe_fixture.h"
#include "pattern_window.h"

#include <X11/Xlib.h>

namespace hve2e {
namespace {

class DeepScreenE2E : public LoupeE2E {
protected:
    void SetUp() override
    {
        if (DefaultDepth(x.display(), DefaultScreen(x.display())) != 30)
            GTEST_SKIP() << "needs a screen of depth 30";
        LoupeE2E::SetUp();
    }
};

// The palettes and strips were black there. A cell of the hue palette shows a colour, and a
// click on it makes that very colour current.
TEST_F(DeepScreenE2E, ThePalettesShowTheColoursTheyPick)
{
    const int px = geometry.x + Device(HuePaletteX + 25), py = geometry.y + Device(HuePaletteY + 25);
    const std::uint32_t shown = shownAt(px, py);
    EXPECT_NE(shown, 0u) << "the palette is black";
    x.click(px, py);
    expectTaken(shown, "the hue palette's cell");
}

// A pattern of every 10-bit grey: each pixel taken with the loupe becomes the 8-bit grey of
// the same intensity, the nearest one (v / 1023 of full intensity), never one cut short.
TEST_F(DeepScreenE2E, APickReadsEachChannelAsTheNearestEightBitValue)
{
    PaintedWindow pattern(
        x.display(), 0, 0, 64, 16,
        [](int px, int py) {
            const std::uint32_t v = static_cast<std::uint32_t>(16 * px + py);
            return v << 20 | v << 10 | v;
        },
        true);
    x.grabSettled(0, 0, 64, 16, Patience);
    const struct {
        int v;
    } greys[] = {{3}, {7}, {513}, {1021}, {1023}, {2}};
    for (const auto &g : greys) {
        const std::uint32_t nearest = static_cast<std::uint32_t>((g.v * 255 + 511) / 1023);
        const int px = g.v / 16, py = g.v % 16;
        ASSERT_EQ(shownAt(px, py), Rgb(nearest, nearest, nearest)) << "the pattern is not on the screen";
        takeWithThePointer(px, py, "10-bit grey " + std::to_string(g.v));
    }
}

} // namespace
} // namespace hve2e
