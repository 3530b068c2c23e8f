// The real program on GNOME: headless GNOME Shell with XWayland and its real desktop portal
// (xdg-desktop-portal with its GNOME backend, which has the shell take the screenshot and
// asks the permission store whether it may). Every monitor is filled by a Wayland window
// whose pixels name their places, which the X server cannot see; the program runs through
// XWayland and gets real input through it. Run inside gnome_session.sh.
#include "place_colour.h"
#include "window_places.h"
#include "x_session.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace hve2e;
using hvpaint::PlaceColour;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string g_program;
std::string g_painter;

constexpr auto Patience = 20s;

// The permission store's answer for screenshots by programs outside a sandbox, as GNOME
// keeps it once the user has answered its question.
bool StoreScreenshotAnswer(const char *answer)
{
    const std::string call = std::string("gdbus call --session --dest org.freedesktop.impl.portal.PermissionStore "
                                         "--object-path /org/freedesktop/impl/portal/PermissionStore --method "
                                         "org.freedesktop.impl.portal.PermissionStore.SetPermission screenshot true "
                                         "screenshot '' \"['") +
        answer + "']\" >/dev/null";
    return std::system(call.c_str()) == 0;
}

class GnomeE2E : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(x.display(), nullptr) << "run inside gnome_session.sh";
        ASSERT_TRUE(StoreScreenshotAnswer("yes")) << "the permission store did not take the answer";
        ASSERT_TRUE(startPainter()) << "the monitors were not painted";
        std::istringstream sizes(std::getenv("HV_GNOME_MONITORS") ? std::getenv("HV_GNOME_MONITORS") : "1024x768");
        std::vector<std::string> asked{std::istream_iterator<std::string>(sizes), {}};
        ASSERT_EQ(monitors.size(), asked.size()) << "the session has other monitors than it was asked for";
        for (std::size_t k = 0; k < asked.size(); ++k)
            EXPECT_EQ(std::to_string(monitors[k].width) + "x" + std::to_string(monitors[k].height), asked[k]);
        for (const hvx::Geometry &m : monitors) {
            desktopW = std::max(desktopW, m.x + m.width);
            desktopH = std::max(desktopH, m.y + m.height);
        }

        folder = fs::temp_directory_path() / ("huvelo-gnome-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy_file(g_program, folder / "huvelo");
        pid = x.launch((folder / "huvelo").string(), folder.string());
        window = x.waitForMappedWindow(382, 497, Patience);
        ASSERT_NE(window, 0u) << "the main window was not mapped";
        ASSERT_TRUE(hvx::XSession::waitUntil(
            [&] {
                geometry = x.rootGeometry(window);
                return samplePixel() == Maroon;
            },
            Patience))
            << "the main window does not show its sample";
    }

    void TearDown() override
    {
        if (window) {
            x.requestClose(window);
            EXPECT_EQ(hvx::XSession::waitForExit(pid, Patience), 0) << "the program did not close normally";
        }
        x.killLaunched();
        if (painter > 0) {
            kill(painter, SIGTERM);
            hvx::XSession::waitForExit(painter, Patience);
        }
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // Starts the painter and reads the monitors it filled, once it has painted them all.
    bool startPainter()
    {
        int out[2];
        if (pipe(out) != 0)
            return false;
        painter = fork();
        if (painter == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            execl(g_painter.c_str(), g_painter.c_str(), "places", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(out[1]);
        // What it says, until "painted", its end or the patience's.
        std::string said;
        const auto deadline = hvx::Clock::now() + Patience;
        while (said.find("painted\n") == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - hvx::Clock::now()).count();
            pollfd fd{out[0], POLLIN, 0};
            char buf[512];
            const ssize_t n = left > 0 && poll(&fd, 1, static_cast<int>(left)) > 0 ? read(out[0], buf, sizeof buf) : 0;
            if (n <= 0)
                break;
            said.append(buf, static_cast<std::size_t>(n));
        }
        close(out[0]);
        std::istringstream lines(said);
        bool painted = false;
        for (std::string line; std::getline(lines, line);) {
            hvx::Geometry m;
            if (std::sscanf(line.c_str(), "monitor %d %d %d %d", &m.x, &m.y, &m.width, &m.height) == 4)
                monitors.push_back(m);
            painted = painted || line == "painted";
        }
        // The shell shows a full-screen window after its next frame.
        std::this_thread::sleep_for(500ms);
        return painted && !monitors.empty();
    }

    // XWayland keeps each window's picture apart: the program's pixels are read from its
    // windows.
    // A click as a hand makes it: beside the place, a rest, the last step onto it, the
    // press. GNOME gives a new window the pointer after its first frame, and a press that
    // comes with the motion onto another window (from the loupe back to the program's) can
    // reach it before the pointer has.
    void restThenClick(int px, int py, int button = 1)
    {
        x.move(px > 0 ? px - 1 : px + 1, py);
        std::this_thread::sleep_for(300ms);
        x.click(px, py, button);
    }

    // The picker dialog once it is up. GNOME's frame around it can have its size for a
    // moment after it is made, so the dialog is looked for by the program's class.
    XID waitForDialog()
    {
        XID dialog = 0;
        if (x.waitForMappedWindow(382, 476, Patience))
            hvx::XSession::waitUntil(
                [&] {
                    dialog = x.findWindow("Huvelo", 382, 476);
                    const hvx::Geometry g = dialog ? x.rootGeometry(dialog) : hvx::Geometry{};
                    return g.width == 382 && g.height == 476;
                },
                Patience);
        return dialog;
    }

    std::uint32_t samplePixel() const { return x.grabWindow(window, SampleX, SampleY, 1, 1).at(0, 0); }

    ::testing::AssertionResult sampleShows(std::uint32_t colour)
    {
        std::uint32_t seen = 0;
        if (hvx::XSession::waitUntil([&] { return (seen = samplePixel()) == colour; }, Patience))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the sample shows " << std::hex << seen << ", not " << colour;
    }

    // Picks the desktop's pixel (px, py) as a user would: the overview's point over it, the
    // zoom's pixel that shows its colour, then "Применить".
    void pick(int px, int py, const std::string &what)
    {
        SCOPED_TRACE(what);
        const std::uint32_t colour = PlaceColour(px, py);
        x.click(geometry.x + PickButtonX, geometry.y + PickButtonY);
        const XID dialog = waitForDialog();
        ASSERT_NE(dialog, 0u) << "the picker did not open";
        const hvx::Geometry picker = x.rootGeometry(dialog);
        const OverviewPlace overview = OverviewOf(desktopW, desktopH);
        const int atX = picker.x + overview.x + OverviewPoint(px, overview.width, desktopW),
                  atY = picker.y + overview.y + OverviewPoint(py, overview.height, desktopH);
        restThenClick(atX, atY);
        int zx = -1, zy = -1;
        hvx::XSession::waitUntil(
            [&] {
                const hvx::Image zoom = x.grabWindow(dialog, ZoomX, ZoomY, ZoomW, ZoomH);
                for (int y = 0; y < zoom.height; ++y)
                    for (int x = 0; x < zoom.width; ++x)
                        if (zoom.at(x, y) == colour) {
                            zx = x;
                            zy = y;
                            return true;
                        }
                return false;
            },
            Patience);
        ASSERT_GE(zx, 0) << "the zoom never shows " << std::hex << colour;
        x.click(picker.x + ZoomX + zx, picker.y + ZoomY + zy);
        x.click(picker.x + ApplyX, picker.y + ButtonsY);
        ASSERT_TRUE(hvx::XSession::waitUntil([&] { return !x.isViewable(dialog); }, Patience)) << "the picker stays open";
        EXPECT_TRUE(sampleShows(colour));
    }

    // Takes the desktop's pixel (px, py) with the loupe, opened from the first entry of the
    // window menu on the program's icon: one click on the pixel.
    void takeWithTheLoupe(int px, int py, const std::string &what)
    {
        SCOPED_TRACE(what);
        const int iconX = geometry.x + IconX, iconY = geometry.y + IconY;
        restThenClick(iconX, iconY, 3);
        std::optional<hvx::Geometry> entries;
        while (!entries) {
            const XID popup = x.waitForMappedPopup(Patience);
            ASSERT_NE(popup, 0u) << "the icon's menu did not open";
            if (const hvx::Geometry g = x.rootGeometry(popup); std::abs(g.x - iconX) <= 2 && std::abs(g.y - iconY) <= 2)
                entries = g;
        }
        // Whether the menu holds the keyboard (under XWayland on a loaded machine it may not
        // get it at once) does not matter to a click on its entry.
        restThenClick(entries->x + 40, entries->y + FirstMenuEntryY);
        const XID box = x.waitForMappedWindow(LoupeW, LoupeH, Patience);
        ASSERT_NE(box, 0u) << "the loupe did not open";
        ASSERT_TRUE(x.waitForKeyboardGrab(Patience)) << "the loupe did not take the input";
        restThenClick(px, py);
        ASSERT_TRUE(hvx::XSession::waitUntil([&] { return !x.isViewable(box); }, Patience)) << "the loupe stayed";
        EXPECT_TRUE(sampleShows(PlaceColour(px, py)));
    }

    // Pixels of each monitor near its edges and corners, clear of the program's windows
    // (which GNOME puts in the middle of the first monitor) and of the shell's top bar.
    std::vector<std::pair<int, int>> targets() const
    {
        std::vector<std::pair<int, int>> at;
        for (const hvx::Geometry &m : monitors) {
            const int right = m.x + m.width - 1, bottom = m.y + m.height - 1;
            at.insert(at.end(), {{m.x, bottom}, {right, bottom}, {m.x, m.y + 120}, {right, m.y + 300}});
        }
        return at;
    }

    hvx::XSession x;
    pid_t painter = -1;
    std::vector<hvx::Geometry> monitors;
    int desktopW = 0, desktopH = 0;
    fs::path folder;
    pid_t pid = -1;
    XID window = 0;
    hvx::Geometry geometry;
};

// With the screenshot allowed beforehand, as GNOME stores the user's "Allow", the dialog
// picks the Wayland window's pixels exactly, on every monitor.
TEST_F(GnomeE2E, ThePickerPicksExactPixelsOfEveryMonitor)
{
    for (const auto &[px, py] : targets())
        pick(px, py, std::to_string(px) + "," + std::to_string(py));
    // GNOME's backend hands the picture over as a file in the user's folders; it is gone.
    for (const fs::path &place : {fs::path(std::getenv("HOME")) / "Pictures", fs::path(std::getenv("HOME"))})
        if (fs::is_directory(place)) {
            for (const auto &entry : fs::directory_iterator(place, fs::directory_options::skip_permission_denied))
                EXPECT_NE(entry.path().extension(), ".png") << entry.path() << " was left behind";
        }
}

// The loupe takes the same pixels with one click each.
TEST_F(GnomeE2E, TheLoupeTakesExactPixelsOfEveryMonitorWithOneClick)
{
    for (const auto &[px, py] : targets())
        takeWithTheLoupe(px, py, std::to_string(px) + "," + std::to_string(py));
}

// Once the user has said no (a stored "Deny"), the picker has nothing to pick and the colour
// stays.
TEST_F(GnomeE2E, AStoredRefusalLeavesNothingToPick)
{
    ASSERT_TRUE(StoreScreenshotAnswer("no"));
    x.click(geometry.x + PickButtonX, geometry.y + PickButtonY);
    const XID dialog = waitForDialog();
    ASSERT_NE(dialog, 0u) << "the picker did not open";
    const hvx::Geometry picker = x.rootGeometry(dialog);
    // Once painted, the zoom is one plain colour: no pixels of any screen.
    hvx::Image zoom, before;
    ASSERT_TRUE(hvx::XSession::waitUntil(
        [&] {
            before = zoom;
            std::this_thread::sleep_for(50ms);
            zoom = x.grabWindow(dialog, ZoomX, ZoomY, ZoomW, ZoomH);
            return zoom.width > 0 && zoom == before;
        },
        Patience))
        << "the zoom never settles";
    for (int y = 0; y < zoom.height; ++y)
        for (int px = 0; px < zoom.width; ++px)
            ASSERT_EQ(zoom.at(px, y), zoom.at(0, 0)) << "the zoom shows pixels at " << px << "," << y;
    const OverviewPlace overview = OverviewOf(desktopW, desktopH);
    x.click(picker.x + overview.x + 5, picker.y + overview.y + overview.height - 5);
    x.click(picker.x + ZoomX + 80, picker.y + ZoomY + 60);
    x.click(picker.x + ApplyX, picker.y + ButtonsY); // "Применить", which is off
    x.click(picker.x + CancelX, picker.y + ButtonsY);
    ASSERT_TRUE(hvx::XSession::waitUntil([&] { return !x.isViewable(dialog); }, Patience));
    EXPECT_EQ(samplePixel(), Maroon) << "the colour changed";
}

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM WAYLAND_PAINTER\n", argv[0]);
        return 2;
    }
    g_program = argv[1];
    g_painter = argv[2];
    return RUN_ALL_TESTS();
}
