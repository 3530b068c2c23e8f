/*
 * Paints a small window with its own colours into each corner of the screen, then takes the corner
 * pixels one at a time through the picker. Each round presses the overview's corner, checks that
 * the zoom's corner shows the expected pixel, presses that too, applies, and looks for the colour
 * in the main window's sample. The main window and session come from the base fixture, and its
 * place must be known before the rounds begin.
 */
#pragma once
// The screen's four corner pixels, each picked through a press on the overview's corner and
// on the zoom's corner, at any scale: panels and bars sit exactly there.
#include "e2e_fixture.h"
#include "pattern_window.h"

#include <cmath>
#include <memory>
#include <vector>

namespace hve2e {

class CornerPickE2E : public MainWindowE2E {
protected:
    void pickEachCornerOfTheScreen()
    {
        const int w = x.screenWidth(), h = x.screenHeight();
        const OverviewPlace overview = OverviewOf(w, h);
        const int overviewX = overview.x, overviewY = overview.y, ow = overview.width, oh = overview.height;
        // A logical pixel is pressed on the device pixel at its middle.
        const double scale = SessionScale();
        // At scale 1.5 logical 10 gives 10.5 * 1.5 = 15.75, so device pixel 15; at scale 1 it
        // stays 10.
        const auto middle = [scale](int logical) { return static_cast<int>(std::floor((logical + 0.5) * scale)); };

        constexpr int CornerW = 40, CornerH = 30;
        struct Corner {
            const char *name;
            bool right, bottom;
            int blue;
        };
        // The blues differ, so a pixel taken from the wrong corner can't pass for the right one.
        const Corner corners[] = {
            {"top left", false, false, 10},
            {"top right", true, false, 70},
            {"bottom left", false, true, 130},
            {"bottom right", true, true, 190},
        };
        // Each window's pixel (dx, dy) is red 6 dx, green 8 dy and a blue of its own.
        std::vector<std::unique_ptr<PaintedWindow>> windows;
        // The windows are held until the function returns, since every round needs its corner
        // still painted.
        for (const Corner &c : corners)
            windows.push_back(
                std::make_unique<PaintedWindow>(x.display(), c.right ? w - CornerW : 0, c.bottom ? h - CornerH : 0, CornerW,
                                                CornerH, [blue = c.blue](int dx, int dy) { return Rgb(6 * dx, 8 * dy, blue); }));
        for (const Corner &c : corners) {
            // The outermost pixel of the corner: bottom right is red 6 * 39 = 234, green 8 * 29 =
            // 232, blue 190; top left is 0, 0, 10.
            const std::uint32_t pixel = Rgb(c.right ? 6 * (CornerW - 1) : 0, c.bottom ? 8 * (CornerH - 1) : 0, c.blue);
            const auto shown = [&](const hvx::Image &i) { return i.at(0, 0) == pixel; };
            // Checked before the picker opens, because the picker works on a copy of the screen
            // and would keep an unpainted corner.
            ASSERT_TRUE(shown(x.waitForImage(c.right ? w - 1 : 0, c.bottom ? h - 1 : 0, 1, 1, shown, Patience)))
                << c.name << ": the corner is not painted";

            x.click(geometry.x + middle(PickButtonX), geometry.y + middle(PickButtonY));
            const XID dialog = x.waitForMappedWindow(Device(382), Device(476), Patience);
            ASSERT_NE(dialog, 0u) << c.name << ": the picker did not open";
            const hvx::Geometry picker = x.rootGeometry(dialog);
            // The last pixel inside the overview is at its width or height less one; one further
            // would miss it.
            x.click(picker.x + middle(overviewX + (c.right ? ow - 1 : 0)),
                    picker.y + middle(overviewY + (c.bottom ? oh - 1 : 0)));
            const int zoomX = picker.x + middle(ZoomX + (c.right ? ZoomW - 1 : 0));
            const int zoomY = picker.y + middle(ZoomY + (c.bottom ? ZoomH - 1 : 0));
            const hvx::Image zoom = x.waitForImage(zoomX, zoomY, 1, 1, shown, Patience);
            EXPECT_TRUE(shown(zoom)) << c.name << ": the zoom's corner shows " << std::hex << zoom.at(0, 0);
            x.click(zoomX, zoomY);
            x.click(picker.x + middle(ApplyX), picker.y + middle(ButtonsY));
            // The sample is looked up in the main window's image, in device pixels like the
            // presses.
            const int sx = middle(SampleX), sy = middle(SampleY);
            const hvx::Image img = waitFor([&](const hvx::Image &i) { return i.at(sx, sy) == pixel; });
            EXPECT_EQ(img.at(sx, sy), pixel) << c.name;
        }
    }
};

} // namespace hve2e
