// The real program on a real Wayland desktop: headless sway with XWayland, the real
// desktop portal and its wlr backend (which has grim take the screenshot), waybar's tray,
// real pointer input through a virtual pointer, the screen read back through grim. Run
// inside sway_session.sh.
#include "sway_desktop.h"
#include "virtual_pointer.h"
#include "window_places.h"
#include "x_session.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace hve2e;
using namespace hvsway;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string g_program;
std::string g_painter;

// The painter's halves.
constexpr std::uint32_t Left = Rgb(18, 52, 86), Right = Rgb(201, 7, 133);
// xdg-desktop-portal-wlr's picture.
const fs::path PortalPicture = "/tmp/out.png";

class SwayE2E : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(std::sscanf(std::getenv("HV_SWAY_SIZE") ? std::getenv("HV_SWAY_SIZE") : "", "%dx%d", &screenW, &screenH), 2)
            << "run inside sway_session.sh";
        pointer = std::make_unique<hvsway::VirtualPointer>(screenW, screenH);
        ASSERT_TRUE(pointer->ok()) << "the compositor made no virtual pointer";

        std::istringstream sizes(std::getenv("HV_SWAY_OUTPUTS") ? std::getenv("HV_SWAY_OUTPUTS") : "");
        for (std::string size; sizes >> size;) {
            int w = 0, h = 0;
            ASSERT_EQ(std::sscanf(size.c_str(), "%dx%d", &w, &h), 2) << size;
            outputs.push_back({outputs.empty() ? 0 : outputs.back().x + outputs.back().width, 0, w, h});
        }
        ASSERT_FALSE(outputs.empty()) << "run inside sway_session.sh";

        // A native Wayland window under everything, its halves in two known colours.
        ASSERT_TRUE(startPainter({"#123456", "#c90785"}));
        ASSERT_TRUE(WaitForPixel(10, 10, Left)) << "the painter's left half is not on the screen";
        ASSERT_TRUE(WaitForPixel(outputs[0].width - 10, 10, Right)) << "the painter's right half is not on the screen";

        folder = fs::temp_directory_path() / ("huvelo-sway-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy_file(g_program, folder / "huvelo");
        launch();
        window = waitForWindow(382, 497);
        ASSERT_NE(window, 0u) << "the main window was not mapped";
        ASSERT_TRUE(hvx::XSession::waitUntil(
            [&] {
                geometry = shownPlace(window);
                return ScreenPixel(geometry.x + SampleX, geometry.y + SampleY) == Maroon;
            },
            Patience))
            << "the main window is not on the screen";
    }

    void TearDown() override
    {
        if (window) {
            closeWindow(window);
            EXPECT_EQ(hvx::XSession::waitForExit(pid, Patience), 0) << "the program did not close normally";
        }
        x.killLaunched();
        for (const pid_t painter : painters) {
            kill(painter, SIGTERM);
            hvx::XSession::waitForExit(painter, Patience);
        }
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // Starts the program, on Qt's own Wayland platform where the session asks for it.
    void launch()
    {
        std::vector<std::string> env;
        if (native)
            env.push_back("QT_QPA_PLATFORM=wayland");
        pid = x.launch((folder / "huvelo").string(), folder.string(), env);
    }

    // The program's windows are X windows through XWayland, or on Qt's own Wayland platform
    // sway's containers of the program's process (a Wayland client's window has no id a
    // second client could look it up by): each is named here by an X window id or by the
    // container's id.
    XID waitForWindow(int width, int height, std::chrono::milliseconds timeout = Patience)
    {
        if (!native)
            return x.waitForMappedWindow(width, height, timeout);
        XID found = 0;
        hvx::XSession::waitUntil(
            [&] {
                const auto w = SwayWindowOf(pid, width, height);
                found = w ? static_cast<XID>(w->first) : 0;
                return found != 0;
            },
            timeout);
        return found;
    }
    bool stillShown(XID w) { return native ? SwayContainerPlace(static_cast<long long>(w)).has_value() : x.isViewable(w); }
    void closeWindow(XID w)
    {
        if (!native)
            return x.requestClose(w);
        std::system(("swaymsg '[con_id=" + std::to_string(w) + "] kill' >/dev/null 2>&1").c_str());
    }

    // The window's place once the X server has it where sway shows it: sway places a new
    // window after it is mapped.
    hvx::Geometry shownPlace(XID w)
    {
        if (native)
            return SwayContainerPlace(static_cast<long long>(w)).value_or(hvx::Geometry{});
        hvx::Geometry g;
        hvx::XSession::waitUntil(
            [&] {
                g = x.rootGeometry(w);
                const std::optional<hvx::Geometry> shown = SwayPlace(w);
                return shown && shown->x == g.x && shown->y == g.y;
            },
            Patience);
        return g;
    }

    // Starts wayland_painter with these arguments and waits for its first paint.
    bool startPainter(const std::vector<std::string> &args)
    {
        int out[2];
        if (pipe(out) != 0)
            return false;
        const pid_t painter = fork();
        if (painter == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            std::vector<char *> argv{g_painter.data()};
            for (const std::string &a : args)
                argv.push_back(const_cast<char *>(a.c_str()));
            argv.push_back(nullptr);
            execv(g_painter.c_str(), argv.data());
            _exit(127);
        }
        close(out[1]);
        if (painter > 0)
            painters.push_back(painter);
        char said[16] = {};
        const ssize_t n = read(out[0], said, sizeof said - 1);
        close(out[0]);
        return n >= 7 && std::string(said, 7) == "painted";
    }

    // A patterned window (see wayland_painter) of 40 x 30 with its own blue, floating at (x, y)
    // of the layout; true once its first and last pixels are on the screen.
    bool paintAt(int x, int y, int blue)
    {
        const std::string title = "hv-pattern-" + std::to_string(blue);
        if (!startPainter({title, std::to_string(PatternW), std::to_string(PatternH), std::to_string(blue)}))
            return false;
        const std::string move = "swaymsg '[title=\"^" + title + "$\"] move absolute position " + std::to_string(x) + " " +
            std::to_string(y) + "' >/dev/null 2>&1";
        // The first paint may come before sway has the window.
        return hvx::XSession::waitUntil([&] { return std::system(move.c_str()) == 0; }, Patience) &&
            WaitForPixel(x, y, Rgb(0, 0, blue)) &&
            WaitForPixel(x + PatternW - 1, y + PatternH - 1, Rgb(6 * (PatternW - 1), 8 * (PatternH - 1), blue));
    }

    // A click as a hand makes it: beside the place, a rest, the last step onto it, the press.
    // A press that follows the very motion that brought the pointer over another X window
    // (from one output's frozen screen to the other's, from the loupe back to the program's
    // window) reaches XWayland with another position.
    void restThenClick(int px, int py, bool right = false)
    {
        pointer->move(px > 0 ? px - 1 : px + 1, py);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        pointer->click(px, py, right);
    }

    // Takes the layout's pixel (px, py) with the loupe, opened from the first entry of the
    // window menu on the program's icon: one click on the pixel; the sample must show it.
    // (Not through a second start with --pick: run by an ordinary user, the session is in a
    // user namespace where / belongs to no one the program trusts, so each start runs on its
    // own.)
    void takeWithTheLoupe(int px, int py, std::uint32_t colour, const std::string &what)
    {
        const int iconX = geometry.x + IconX, iconY = geometry.y + IconY;
        const std::uint32_t underMenu = ScreenPixel(iconX + 40, iconY + FirstMenuEntryY);
        restThenClick(iconX, iconY, true);
        // The menu opens at the pointer (popups of earlier steps may still be on the way);
        // a Wayland popup is seen only on the screen.
        std::optional<hvx::Geometry> entries;
        if (native &&
            hvx::XSession::waitUntil([&] { return ScreenPixel(iconX + 40, iconY + FirstMenuEntryY) != underMenu; }, Patience))
            entries = hvx::Geometry{iconX, iconY, 0, 0};
        while (!entries && !native) {
            const XID popup = x.waitForMappedPopup(Patience);
            ASSERT_NE(popup, 0u) << what << ": the icon's menu did not open";
            if (const hvx::Geometry g = x.rootGeometry(popup); std::abs(g.x - iconX) <= 2 && std::abs(g.y - iconY) <= 2)
                entries = g;
        }
        ASSERT_TRUE(entries) << what << ": the icon's menu did not open";
        restThenClick(entries->x + 40, entries->y + FirstMenuEntryY);
        // Where the compositor places windows the box is drawn in covers full screen, one on
        // each output; a cover takes the pointer once sway has given it its output's size.
        const XID box = native ? waitForWindow(outputs[0].width, outputs[0].height) : waitForWindow(LoupeW, LoupeH);
        ASSERT_NE(box, 0u) << what << ": the loupe did not open";
        for (std::size_t k = 1; native && k < outputs.size(); ++k)
            ASSERT_NE(waitForWindow(outputs[k].width, outputs[k].height), 0u) << what << ": no cover on output " << k + 1;
        // Till sway has settled the full-screen covers, the first events on another output's
        // cover can be lost (seen with sway 1.7): a hand takes longer than this to get there.
        if (native && outputs.size() > 1)
            std::this_thread::sleep_for(1s);
        if (!native) {
            ASSERT_TRUE(x.waitForKeyboardGrab(Patience)) << what << ": the loupe did not take the input";
        }
        restThenClick(px, py);
        ASSERT_TRUE(hvx::XSession::waitUntil([&] { return !stillShown(box); }, Patience)) << what << ": the loupe stayed";
        EXPECT_TRUE(WaitForPixel(geometry.x + SampleX, geometry.y + SampleY, colour)) << what;
    }

    // The screen's four corners, each painted by a small floating window of known pixels:
    // the pixel at (x + dx, y + dy) is Rgb(6 dx, 8 dy, blue).
    struct Corner {
        const char *name;
        int x, y, blue, dx, dy;
    };
    void paintCorners(std::vector<Corner> &corners)
    {
        const int w = screenW, h = screenH;
        corners = {
            {"top left", 0, 0, 10, 0, 0},
            {"top right", w - PatternW, 0, 70, PatternW - 1, 0},
            {"bottom left", 0, h - PatternH, 130, 0, PatternH - 1},
            {"bottom right", w - PatternW, h - PatternH, 190, PatternW - 1, PatternH - 1},
        };
        for (const Corner &c : corners)
            ASSERT_TRUE(paintAt(c.x, c.y, c.blue)) << c.name << ": the pattern is not in its corner";
    }

    // Picks the layout's pixel (px, py) as a user would: the overview's point over it, then
    // the zoom's pixel that shows its colour, then "Применить"; the sample must show it.
    void pick(int px, int py, std::uint32_t colour, const std::string &what)
    {
        SCOPED_TRACE(what);
        pointer->click(geometry.x + PickButtonX, geometry.y + PickButtonY);
        const XID dialog = waitForWindow(382, 476);
        ASSERT_NE(dialog, 0u) << "the picker did not open";
        const hvx::Geometry picker = shownPlace(dialog);
        const OverviewPlace overview = OverviewOf(screenW, screenH);
        // A Wayland window takes the pointer once it is shown, which may be after sway has it.
        restThenClick(picker.x + overview.x + OverviewPoint(px, overview.width, screenW),
                      picker.y + overview.y + OverviewPoint(py, overview.height, screenH));
        int zx = -1, zy = -1;
        hvx::XSession::waitUntil(
            [&] {
                const hvx::Image zoom = Screen(picker.x + ZoomX, picker.y + ZoomY, ZoomW, ZoomH);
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
        pointer->click(picker.x + ZoomX + zx, picker.y + ZoomY + zy);
        pointer->click(picker.x + ApplyX, picker.y + ButtonsY);
        ASSERT_TRUE(hvx::XSession::waitUntil([&] { return !stillShown(dialog); }, Patience)) << "the picker stays open";
        EXPECT_TRUE(WaitForPixel(geometry.x + SampleX, geometry.y + SampleY, colour)) << "the picked colour is not the one shown";
    }

    static constexpr int PatternW = 40, PatternH = 30;
    // Whether the program runs on Qt's own Wayland platform rather than through XWayland.
    const bool native =
        std::string_view(std::getenv("HV_SWAY_QT_PLATFORM") ? std::getenv("HV_SWAY_QT_PLATFORM") : "") == "wayland";
    int screenW = 0, screenH = 0;
    std::vector<hvx::Geometry> outputs; // the outputs' places in the layout
    std::unique_ptr<hvsway::VirtualPointer> pointer;
    std::vector<pid_t> painters;
    pid_t pid = -1;
    fs::path folder;
    hvx::XSession x;
    XID window = 0;
    hvx::Geometry geometry;
};

// Picks a colour of a Wayland window, which the X server cannot see, through the portal's
// screenshot: press, the overview point, the zoom, "Применить".
TEST_F(SwayE2E, PicksTwoKnownColoursOfAWaylandWindowExactly)
{
    // The screen's column 73, left of the program's windows, and its column 950, in the
    // overview's middle row.
    const OverviewPlace overview = OverviewOf(screenW, screenH);
    const struct {
        std::uint32_t colour;
        int screenX;
    } picks[] = {{Left, 73}, {Right, 950}};
    for (const auto &pick : picks) {
        const auto pressed = hvx::Clock::now();
        pointer->click(geometry.x + PickButtonX, geometry.y + PickButtonY);
        const XID dialog = waitForWindow(382, 476);
        ASSERT_NE(dialog, 0u) << "the picker did not open";
        const auto opened = hvx::Clock::now();
        const hvx::Geometry picker = shownPlace(dialog);
        const int atX = picker.x + overview.x + OverviewPoint(pick.screenX, overview.width, screenW);
        const int atY = picker.y + overview.y + OverviewPoint(300, overview.height, screenH);
        ASSERT_TRUE(WaitForPixel(atX, atY, pick.colour)) << "the overview does not show the screen";
        const auto shown = hvx::Clock::now();
        std::printf("press to picker %lld ms, press to overview %lld ms\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(opened - pressed).count()),
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(shown - pressed).count()));
        EXPECT_FALSE(fs::exists(fs::symlink_status(PortalPicture))) << "the portal's picture was left behind";

        pointer->click(atX, atY);
        const int zoomX = picker.x + ZoomX + 80, zoomY = picker.y + ZoomY + 60;
        ASSERT_TRUE(WaitForPixel(zoomX, zoomY, pick.colour)) << "the zoom does not show the point";
        pointer->click(zoomX, zoomY);
        pointer->click(picker.x + ApplyX, picker.y + ButtonsY);
        ASSERT_TRUE(hvx::XSession::waitUntil([&] { return !stillShown(dialog); }, Patience));
        EXPECT_TRUE(WaitForPixel(geometry.x + SampleX, geometry.y + SampleY, pick.colour))
            << "the picked colour is not the current one";
    }
}

// A request withdrawn while the wlr backend takes the picture gets no answer, and the
// picture it leaves at its fixed place is the program's to remove: at the latest when it
// ends.
TEST_F(SwayE2E, AWithdrawnRequestLeavesNoPictureBehind)
{
    ASSERT_FALSE(fs::exists(fs::symlink_status(PortalPicture)));
    // The picture takes a second; the second press withdraws what the first asked for.
    const fs::path delay = fs::path(std::getenv("HOME") ? std::getenv("HOME") : ".") / "grim-delay";
    std::ofstream(delay) << "1\n";
    pointer->click(geometry.x + PickButtonX, geometry.y + PickButtonY);
    std::this_thread::sleep_for(300ms);
    pointer->click(geometry.x + PickButtonX, geometry.y + PickButtonY);
    const bool written = hvx::XSession::waitUntil([] { return fs::exists(fs::symlink_status(PortalPicture)); }, Patience);
    fs::remove(delay);
    ASSERT_TRUE(written) << "the portal wrote no picture for the withdrawn request";
    EXPECT_EQ(waitForWindow(382, 476, 500ms), 0u) << "the picker opened for the withdrawn request";
    closeWindow(window);
    EXPECT_EQ(hvx::XSession::waitForExit(pid, Patience), 0) << "the program did not close normally";
    window = 0;
    EXPECT_FALSE(fs::exists(fs::symlink_status(PortalPicture))) << "the withdrawn request's picture was left behind";
}

// Bars sit at the screen's edges: each corner pixel can be picked, exactly.
TEST_F(SwayE2E, PicksEachCornerPixelOfTheScreen)
{
    if (outputs.size() != 1)
        GTEST_SKIP() << "the one-output session's test";
    std::vector<Corner> corners;
    ASSERT_NO_FATAL_FAILURE(paintCorners(corners));
    for (const Corner &c : corners)
        pick(c.x + c.dx, c.y + c.dy, Rgb(6 * c.dx, 8 * c.dy, c.blue), c.name);
}

// The loupe, over the portal's picture: each corner pixel is taken with one click on it.
TEST_F(SwayE2E, TheLoupeTakesEachCornerPixelWithOneClick)
{
    if (outputs.size() != 1)
        GTEST_SKIP() << "the one-output session's test";
    std::vector<Corner> corners;
    ASSERT_NO_FATAL_FAILURE(paintCorners(corners));
    for (const Corner &c : corners)
        takeWithTheLoupe(c.x + c.dx, c.y + c.dy, Rgb(6 * c.dx, 8 * c.dy, c.blue), c.name);
}

// The portal's picture holds every output: the far corner of the second output can be
// picked, and where no output shows the zoom offers nothing to pick.
TEST_F(SwayE2E, PicksAPixelOfTheSecondOutput)
{
    if (outputs.size() != 2)
        GTEST_SKIP() << "the two-output session's test";
    const hvx::Geometry &second = outputs[1];
    const int x0 = second.x + second.width - PatternW, y0 = second.height - PatternH;
    ASSERT_TRUE(paintAt(x0, y0, 222));
    pick(x0 + PatternW - 1, y0 + PatternH - 1, Rgb(6 * (PatternW - 1), 8 * (PatternH - 1), 222), "second output's corner");

    // Below the second output the picture holds nothing the desktop shows: the zoom shows
    // plain grey there, a press picks nothing, and "Применить" keeps the colour.
    const std::uint32_t before = Rgb(6 * (PatternW - 1), 8 * (PatternH - 1), 222);
    pointer->click(geometry.x + PickButtonX, geometry.y + PickButtonY);
    const XID dialog = waitForWindow(382, 476);
    ASSERT_NE(dialog, 0u) << "the picker did not open";
    const hvx::Geometry picker = shownPlace(dialog);
    const OverviewPlace overview = OverviewOf(screenW, screenH);
    pointer->click(picker.x + overview.x + overview.width - 1, picker.y + overview.y + overview.height - 1);
    const int zoomX = picker.x + ZoomX + 80, zoomY = picker.y + ZoomY + 60;
    ASSERT_TRUE(WaitForPixel(zoomX, zoomY, NoMonitorGrey)) << "the zoom does not show the space below the output";
    pointer->click(zoomX, zoomY);
    pointer->click(picker.x + ApplyX, picker.y + ButtonsY);
    ASSERT_TRUE(hvx::XSession::waitUntil([&] { return !stillShown(dialog); }, Patience)) << "the picker stays open";
    EXPECT_TRUE(WaitForPixel(geometry.x + SampleX, geometry.y + SampleY, before)) << "a colour no output shows was picked";

    // The loupe takes the second output's pixels too.
    takeWithTheLoupe(x0, y0, Rgb(0, 0, 222), "the second output's pixel through the loupe");
}

// The window drags by its title strip and the compact tile by a bare spot. sway starts
// the move where the pointer is when the program asks for it, once the pointer has gone
// the drag distance: from there on the window follows the pointer exactly.
TEST_F(SwayE2E, TheWindowAndItsTileFollowTheDrag)
{
    constexpr int FirstX = -12, FirstY = -6;                     // the step that shows a drag
    const int fromX = geometry.x + 200, fromY = geometry.y + 10; // a bare spot of the title strip
    pointer->drag(fromX, fromY, fromX - 150, fromY - 80, FirstX, FirstY);
    hvx::Geometry moved;
    EXPECT_TRUE(hvx::XSession::waitUntil(
        [&] {
            moved = shownPlace(window);
            return moved.x == geometry.x - 150 - FirstX && moved.y == geometry.y - 80 - FirstY;
        },
        Patience))
        << "the window went from " << geometry.x << "," << geometry.y << " to " << moved.x << "," << moved.y;

    pointer->click(moved.x + 341 + 7, moved.y + 4 + 7); // the compact button
    hvx::Geometry tile;
    ASSERT_TRUE(hvx::XSession::waitUntil(
        [&] {
            // sway gives it at least its smallest floating size (75 x 50 unless configured).
            tile = shownPlace(window);
            return tile.width <= 100 && tile.height <= 100;
        },
        Patience))
        << "no tile: " << tile.width << " x " << tile.height;
    // Beside the icon the tile shows its band, not the body.
    const std::uint32_t band = ScreenPixel(tile.x + tile.width - 8, tile.y + tile.height - 8);
    EXPECT_GT(int(band & 0xFF), int(band >> 16) + 40) << "the larger tile shows " << std::hex << band;
    pointer->drag(tile.x + 30, tile.y + 20, tile.x + 30 + 120, tile.y + 20 + 70, -FirstX, -FirstY);
    EXPECT_TRUE(hvx::XSession::waitUntil(
        [&] {
            moved = shownPlace(window);
            return moved.x == tile.x + 120 + FirstX && moved.y == tile.y + 70 + FirstY;
        },
        Patience))
        << "the tile went from " << tile.x << "," << tile.y << " to " << moved.x << "," << moved.y;
}

// A panel that hosts StatusNotifierItems (waybar's tray) gets the program's icon.
TEST_F(SwayE2E, TheTrayIconRegistersWithTheStatusNotifierWatcher)
{
    std::string items;
    EXPECT_TRUE(hvx::XSession::waitUntil([&] { return ProgramsItemListed(pid, &items); }, Patience))
        << "the watcher lists no item of the program's: " << items;
}

// A session starts its programs and its panel at once: a bar that comes up after the
// program still gets its icon, and so does one that restarts.
TEST_F(SwayE2E, TheIconComesToABarThatStartsAfterTheProgram)
{
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : ".";
    // The session's bar first, then each one started here.
    pid_t bar = std::atoi(std::getenv("HV_SWAY_BAR_PID") ? std::getenv("HV_SWAY_BAR_PID") : "0");
    ASSERT_GT(bar, 0) << "the session names no bar";
    const auto startBar = [&] {
        bar = fork();
        if (bar == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            execlp("waybar", "waybar", "-c", (home + "/waybar/config").c_str(), "-s", (home + "/waybar/style.css").c_str(),
                   static_cast<char *>(nullptr));
            _exit(127);
        }
    };
    const auto stopBar = [&] {
        ASSERT_EQ(kill(bar, SIGTERM), 0) << "the bar was not running";
        hvx::XSession::waitForExit(bar, Patience);
        ASSERT_TRUE(hvx::XSession::waitUntil([] { return !NameOwned("org.kde.StatusNotifierWatcher"); }, Patience))
            << "the bar's watcher stays on the bus";
    };
    std::string items;
    for (const auto delay : {1000ms, 3000ms}) {
        SCOPED_TRACE(testing::Message() << "the bar " << delay.count() << " ms after the program");
        closeWindow(window);
        ASSERT_EQ(hvx::XSession::waitForExit(pid, Patience), 0) << "the program did not close normally";
        window = 0;
        stopBar();
        launch();
        window = waitForWindow(382, 497);
        ASSERT_NE(window, 0u) << "the main window was not mapped";
        std::this_thread::sleep_for(delay);
        startBar();
        EXPECT_TRUE(hvx::XSession::waitUntil([&] { return ProgramsItemListed(pid, &items); }, Patience))
            << "the watcher lists no item of the program's: " << items;
    }
    stopBar();
    startBar(); // it stays, as the session's bar did
    EXPECT_TRUE(hvx::XSession::waitUntil([&] { return ProgramsItemListed(pid, &items); }, Patience))
        << "after the bar's restart the watcher lists no item of the program's: " << items;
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
