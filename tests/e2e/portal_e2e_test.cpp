// On a Wayland desktop the X server sees only X clients, so the program takes its screen
// copies from the desktop portal: here a stand-in portal on the session's private bus.
#include "e2e_fixture.h"
#include "pattern_window.h"
#include "support/screenshot_pattern.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <thread>

namespace hve2e {

namespace {

std::uint32_t PortalPixel(int x, int y) { return hvtest::PortalPixel(x, y); }

// The portal's 800 x 600 picture gives the overview 279 x 209 at (45, 16) in its group box.
constexpr int OverviewX = 8 + 45, OverviewY = 8 + 16;

class WaylandDesktopE2E : public MainWindowE2E {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(g_fakePortal.empty()) << "no stand-in portal given";
        shots = fs::temp_directory_path() / ("huvelo-shots-" + std::to_string(getpid()));
        fs::create_directories(shots);
        ASSERT_TRUE(startPortal("ok")) << "the stand-in portal did not start";
        // The program sees a Wayland session; its X display stays the test's Xvfb.
        setenv("WAYLAND_DISPLAY", "wayland-huvelo-test", 1);
        MainWindowE2E::SetUp();
    }

    void TearDown() override
    {
        MainWindowE2E::TearDown();
        unsetenv("WAYLAND_DISPLAY");
        stopPortal();
        std::error_code ec;
        fs::remove_all(shots, ec);
    }

    // The stand-in portal in one of its modes, once it owns its bus name.
    bool startPortal(const char *mode, const char *afterMs = nullptr)
    {
        int out[2];
        if (pipe(out) != 0)
            return false;
        portal = fork();
        if (portal == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            execl(g_fakePortal.c_str(), g_fakePortal.c_str(), mode, shots.c_str(), afterMs, static_cast<char *>(nullptr));
            _exit(127);
        }
        close(out[1]);
        char ready[8] = {};
        const ssize_t n = read(out[0], ready, sizeof ready - 1);
        close(out[0]);
        return n >= 5 && std::string(ready, 5) == "ready";
    }

    void stopPortal()
    {
        if (portal > 0) {
            kill(portal, SIGTERM);
            hvx::XSession::waitForExit(portal, Patience);
        }
        portal = -1;
    }

    // The picker opens once the portal's picture has come, and shows it.
    bool waitForOverview(const hvx::Geometry &picker) const
    {
        const std::uint32_t corner = PortalPixel(0, 0);
        return x.waitForImage(
                    picker.x + OverviewX, picker.y + OverviewY, 1, 1, [&](const hvx::Image &i) { return i.at(0, 0) == corner; },
                    Patience)
                   .at(0, 0) == corner;
    }

    int pickX() const { return geometry.x + PickButtonX; }
    int pickY() const { return geometry.y + PickButtonY; }

    pid_t portal = -1;
    fs::path shots;
};

TEST_F(WaylandDesktopE2E, PicksFromThePortalsScreenshot)
{
    x.click(pickX(), pickY()); // the screen-pick button
    const XID dialog = x.waitForMappedWindow(382, 476, Patience);
    ASSERT_NE(dialog, 0u) << "the picker did not open";
    const hvx::Geometry picker = x.rootGeometry(dialog);
    ASSERT_TRUE(waitForOverview(picker)) << "the overview does not show the portal's picture";

    // Overview (100, 50) on 279 x 209 for 800 x 600: (100 x 799 / 278, 50 x 599 / 208) =
    // (287.4, 144.0), the block around (287, 144), whose first pixel (267, 129) fills the
    // zoom's corner.
    x.click(picker.x + OverviewX + 100, picker.y + OverviewY + 50);
    const int zoomX = picker.x + ZoomX, zoomY = picker.y + ZoomY;
    const std::uint32_t first = PortalPixel(267, 129);
    const hvx::Image zoom = x.waitForImage(
        zoomX, zoomY, 160, 120, [&](const hvx::Image &i) { return i.at(0, 0) == first; }, Patience);
    ASSERT_EQ(zoom.at(0, 0), first) << "the zoom does not show the portal's picture";
    EXPECT_EQ(zoom.at(159, 119), PortalPixel(287 + 18, 144 + 13));

    x.click(zoomX + 1, zoomY + 1);
    x.click(picker.x + ApplyX, picker.y + ButtonsY); // "Применить"
    const hvx::Image img = waitFor([&](const hvx::Image &i) { return i.at(SampleX, SampleY) == first; });
    EXPECT_EQ(img.at(SampleX, SampleY), first);
    EXPECT_TRUE(fs::is_empty(shots)) << "the portal's file was left behind";
}

// A refused screenshot leaves nothing to pick: not the last opening's pixels either, and
// "Применить" does nothing.
TEST_F(WaylandDesktopE2E, ARefusedScreenshotLeavesNothingToPick)
{
    x.click(pickX(), pickY());
    XID dialog = x.waitForMappedWindow(382, 476, Patience);
    ASSERT_NE(dialog, 0u) << "the picker did not open";
    hvx::Geometry picker = x.rootGeometry(dialog);
    ASSERT_TRUE(waitForOverview(picker)) << "the overview does not show the portal's picture";
    const int zoomX = picker.x + ZoomX, zoomY = picker.y + ZoomY;
    x.click(picker.x + OverviewX + 100, picker.y + OverviewY + 50);
    const std::uint32_t first = PortalPixel(267, 129);
    ASSERT_EQ(x.waitForImage(
                   zoomX, zoomY, 160, 120, [&](const hvx::Image &i) { return i.at(0, 0) == first; }, Patience)
                  .at(0, 0),
              first);
    x.click(zoomX + 1, zoomY + 1);
    x.click(picker.x + CancelX, picker.y + ButtonsY); // cancel: the choice stays in the picker
    ASSERT_TRUE(hvx::XSession::waitUntil([&] { return !x.isViewable(dialog); }, Patience));
    const hvx::Image before = screen();

    stopPortal();
    ASSERT_TRUE(startPortal("refuse"));
    x.click(pickX(), pickY());
    dialog = x.waitForMappedWindow(382, 476, Patience);
    ASSERT_NE(dialog, 0u) << "the picker did not open";
    picker = x.rootGeometry(dialog);
    // Once painted, the zoom is one plain colour: no pixels of any screen.
    const hvx::Image zoom = x.grabSettled(zoomX, zoomY, 160, 120, Patience);
    for (int y = 0; y < zoom.height; ++y)
        for (int px = 0; px < zoom.width; ++px)
            ASSERT_EQ(zoom.at(px, y), zoom.at(0, 0)) << "the zoom shows pixels at " << px << "," << y;
    EXPECT_NE(zoom.at(0, 0), first);
    x.click(zoomX + 1, zoomY + 1);
    x.click(picker.x + ApplyX, picker.y + ButtonsY); // "Применить", which is off
    x.click(picker.x + CancelX, picker.y + ButtonsY);
    ASSERT_TRUE(hvx::XSession::waitUntil([&] { return !x.isViewable(dialog); }, Patience));
    const hvx::Image after = screen();
    EXPECT_EQ(after.at(SampleX, SampleY), before.at(SampleX, SampleY)) << "the colour changed";
    EXPECT_TRUE(after == before) << "the main window changed: " << Difference(after, before);
}

// The desktop's background as a picture of the test's own: pixel (x, y) is red x, green y
// (each modulo 256) and blue 177, under every window.
class RootPattern {
public:
    explicit RootPattern(Display *dpy)
        : dpy_(dpy)
        , pixmap_(PaintedPixmap(dpy, DisplayWidth(dpy, DefaultScreen(dpy)), DisplayHeight(dpy, DefaultScreen(dpy)), At))
    {
        XSetWindowBackgroundPixmap(dpy, DefaultRootWindow(dpy), pixmap_);
        XClearWindow(dpy, DefaultRootWindow(dpy));
        XFlush(dpy);
    }
    ~RootPattern()
    {
        XSetWindowBackground(dpy_, DefaultRootWindow(dpy_), BlackPixel(dpy_, DefaultScreen(dpy_)));
        XClearWindow(dpy_, DefaultRootWindow(dpy_));
        XFreePixmap(dpy_, pixmap_);
        XFlush(dpy_);
    }
    RootPattern(const RootPattern &) = delete;
    RootPattern &operator=(const RootPattern &) = delete;

    static std::uint32_t At(int x, int y) { return Rgb(x & 0xFF, y & 0xFF, 177); }

private:
    Display *dpy_;
    Pixmap pixmap_ = 0;
};

// The desktop copies its screen when it gets round to it (here a second after the
// request): until then nothing of the picker may be on the screen, or the copy holds it
// over what lies beneath. The main window says that it waits instead.
TEST_F(WaylandDesktopE2E, TheDesktopsCopyHoldsNothingOfThePicker)
{
    stopPortal();
    ASSERT_TRUE(startPortal("screen"));
    // The window at the top left, clear of the screen's middle where the picker opens.
    constexpr int TitleX = 200, TitleY = 10;
    x.drag(geometry.x + TitleX, geometry.y + TitleY, TitleX, TitleY);
    geometry = waitForPlace(0, 0);
    ASSERT_EQ(geometry.x, 0);
    RootPattern pattern(x.display());
    const int midX = x.screenWidth() / 2, midY = x.screenHeight() / 2;
    ASSERT_EQ(x.waitForImage(
                   midX, midY, 1, 1, [&](const hvx::Image &i) { return i.at(0, 0) == RootPattern::At(midX, midY); }, Patience)
                  .at(0, 0),
              RootPattern::At(midX, midY));
    const hvx::Image statusBefore = x.grabSettled(StatusX, StatusY, StatusW, StatusH, Patience);

    x.click(pickX(), pickY());
    // Meanwhile: no picker, and the status line says that the program waits.
    const hvx::Image statusWaiting = x.waitForImage(
        StatusX, StatusY, StatusW, StatusH, [&](const hvx::Image &i) { return !(i == statusBefore); }, Patience);
    EXPECT_FALSE(statusWaiting == statusBefore) << "the status line does not say that the program waits";
    EXPECT_EQ(x.waitForMappedWindow(382, 476, 300ms), 0u) << "the picker showed before the desktop's copy came";

    const XID dialog = x.waitForMappedWindow(382, 476, Patience);
    ASSERT_NE(dialog, 0u) << "the picker did not open on the copy";
    const hvx::Geometry picker = x.rootGeometry(dialog);
    const int centreX = picker.x + picker.width / 2, centreY = picker.y + picker.height / 2;
    EXPECT_TRUE(std::abs(centreX - midX) < 40 && std::abs(centreY - midY) < 40) << "the picker is not where it was checked";
    // The overview's middle brings the screen's middle, where the picker now stands, under
    // the zoom: it shows the desktop's background there, not the picker.
    constexpr int OverviewW = 261, OverviewH = 209, OverviewLeft = 8 + 54;
    x.click(picker.x + OverviewLeft + OverviewW / 2, picker.y + OverviewY + OverviewH / 2);
    const auto background = [](const hvx::Image &i) {
        for (int y = 0; y < 116; ++y)
            for (int px = 0; px < 156; ++px)
                if ((i.at(px, y) & 0xFF) != 177)
                    return false;
        return true;
    };
    const hvx::Image zoom = x.waitForImage(picker.x + ZoomX, picker.y + ZoomY, 160, 120, background, Patience);
    EXPECT_TRUE(background(zoom)) << "the desktop's copy holds something over the background at the screen's middle";
    x.click(picker.x + CancelX, picker.y + ButtonsY);
    ASSERT_TRUE(hvx::XSession::waitUntil([&] { return !x.isViewable(dialog); }, Patience));
    EXPECT_TRUE(fs::is_empty(shots)) << "the portal's file was left behind";
}

// A second press on the pick button, by real input through the display server, gives up
// the wait for a desktop that answers late, whether it comes as a press of its own or as
// the second half of a double click: the wait ends at once, and the answer that still
// comes opens no picker. Escape does the same.
TEST_F(WaylandDesktopE2E, ASecondPressOrEscapeEndsTheWaitForALateCopy)
{
    const int statusX = geometry.x + StatusX, statusY = geometry.y + StatusY;
    // The status line with the pointer on the button, where each press leaves it.
    x.move(pickX(), pickY());
    const hvx::Image statusBefore = x.waitForImage(
        statusX, statusY, StatusW, StatusH,
        [&, last = hvx::Image{}](const hvx::Image &i) mutable {
            const bool still = i == last; // the button's hint has come and stays
            last = i;
            std::this_thread::sleep_for(200ms);
            return still;
        },
        Patience);
    const auto waiting = [&](const hvx::Image &i) { return !(i == statusBefore); };
    const auto ended = [&](const hvx::Image &i) { return i == statusBefore; };
    const struct {
        const char *way;
        std::chrono::milliseconds after; // the first press
        std::function<void()> endIt;
    } ways[] = {
        {"a second press on the button's rim", 700ms, [&] { x.click(pickX() - 16, pickY()); }},
        {"a second press on its picture", 700ms, [&] { x.click(pickX(), pickY()); }},
        {"a double click's second press on the rim", 100ms, [&] { x.click(pickX() - 16, pickY()); }},
        {"a double click's second press on the picture", 100ms, [&] { x.click(pickX(), pickY()); }},
        {"Escape", 700ms, [&] { x.key("Escape"); }},
    };
    for (const auto &w : ways) {
        stopPortal();
        ASSERT_TRUE(startPortal("late", "3000")) << w.way;
        x.click(pickX(), pickY());
        const auto pressed = std::chrono::steady_clock::now();
        ASSERT_TRUE(waiting(x.waitForImage(statusX, statusY, StatusW, StatusH, waiting, Patience)))
            << w.way << ": the status line does not say that the program waits";
        std::this_thread::sleep_until(pressed + w.after);
        w.endIt();
        EXPECT_TRUE(ended(x.waitForImage(statusX, statusY, StatusW, StatusH, ended, 2s))) << w.way << ": the program still waits";
        EXPECT_EQ(x.waitForMappedWindow(382, 476, 4s), 0u) << w.way << ": the late answer opened the picker";
    }
}

} // namespace
} // namespace hve2e
