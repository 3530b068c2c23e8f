// On a Wayland desktop the X server sees only X clients, so the program takes its screen
// copies from the desktop portal: here a stand-in portal on the session's private bus.
#include "e2e_fixture.h"
#include "support/screenshot_pattern.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace hve2e {


namespace {

class WaylandDesktopE2E : public MainWindowE2E {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(g_fakePortal.empty()) << "no stand-in portal given";
        shots = fs::temp_directory_path() / ("huvelo-shots-" + std::to_string(getpid()));
        fs::create_directories(shots);
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        portal = fork();
        if (portal == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            execl(g_fakePortal.c_str(), g_fakePortal.c_str(), "ok", shots.c_str(), static_cast<char *>(nullptr));
            _exit(127);
        }
        close(out[1]);
        char ready[8] = {};
        const ssize_t n = read(out[0], ready, sizeof ready - 1);
        close(out[0]);
        ASSERT_TRUE(n >= 5 && std::string(ready, 5) == "ready") << "the stand-in portal did not start";
        // The program sees a Wayland session; its X display stays the test's Xvfb.
        setenv("WAYLAND_DISPLAY", "wayland-huvelo-test", 1);
        MainWindowE2E::SetUp();
    }

    void TearDown() override
    {
        MainWindowE2E::TearDown();
        unsetenv("WAYLAND_DISPLAY");
        if (portal > 0) {
            kill(portal, SIGTERM);
            hvx::XSession::waitForExit(portal, Patience);
        }
        std::error_code ec;
        fs::remove_all(shots, ec);
    }

    pid_t portal = -1;
    fs::path shots;
};

std::uint32_t PortalPixel(int x, int y) { return hvtest::PortalPixel(x, y); }

TEST_F(WaylandDesktopE2E, PicksFromThePortalsScreenshot)
{
    x.click(geometry.x + 4 + 326 + 19, geometry.y + 24 + 253 + 20); // the screen-pick button
    const XID dialog = x.waitForMappedWindow(382, 476, Patience);
    ASSERT_NE(dialog, 0u) << "the picker did not open";
    const hvx::Geometry picker = x.rootGeometry(dialog);

    // The portal's 800 x 600 picture gives the overview 279 x 209 at (45, 16) in its
    // group box at (8, 8). Overview (100, 50) x 800 / 279 = (286.7, 143.4): the block
    // around (287, 143), whose first pixel (267, 128) fills the zoom's corner.
    x.click(picker.x + 8 + 45 + 100, picker.y + 8 + 16 + 50);
    const int zoomX = picker.x + 16 + 15 + 1, zoomY = picker.y + 264 + 15 + 1;
    const std::uint32_t first = PortalPixel(267, 128);
    const hvx::Image zoom =
        x.waitForImage(zoomX, zoomY, 160, 120, [&](const hvx::Image &i) { return i.at(0, 0) == first; }, Patience);
    ASSERT_EQ(zoom.at(0, 0), first) << "the zoom does not show the portal's picture";
    EXPECT_EQ(zoom.at(159, 119), PortalPixel(287 + 18, 143 + 13));

    x.click(zoomX + 1, zoomY + 1);
    x.click(picker.x + 128 + 48, picker.y + 440 + 12); // "Применить"
    const hvx::Image img = waitFor([&](const hvx::Image &i) { return i.at(SampleX, SampleY) == first; });
    EXPECT_EQ(img.at(SampleX, SampleY), first);
    EXPECT_TRUE(fs::is_empty(shots)) << "the portal's file was left behind";
}

} // namespace
} // namespace hve2e
