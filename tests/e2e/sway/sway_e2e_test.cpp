// The real program on a real Wayland desktop: headless sway with XWayland, the real
// desktop portal and its wlr backend (which has grim take the screenshot), waybar's tray,
// real pointer input through a virtual pointer, the screen read back through grim. Run
// inside sway_session.sh.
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
#include <string>

namespace {

using namespace hve2e;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string g_program;
std::string g_painter;

constexpr auto Patience = 20s;
// The painter's halves.
constexpr std::uint32_t Left = Rgb(18, 52, 86), Right = Rgb(201, 7, 133);
// A 4:3 screen gives the overview 279 x 209 at (45, 16) in its group box.
constexpr int OverviewX = 8 + 45, OverviewY = 8 + 16;
// xdg-desktop-portal-wlr's picture.
const fs::path PortalPicture = "/tmp/out.png";

// Output of a command, at most `limit` bytes.
std::string Output(const std::string &command, std::size_t limit = 1 << 24)
{
    std::string out;
    FILE *p = popen(command.c_str(), "r");
    if (!p)
        return out;
    char buf[65536];
    for (std::size_t n; out.size() < limit && (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
        out.append(buf, n);
    pclose(p);
    return out;
}

// What grim said on its last failure, for the failure's message.
std::string g_grimSaid;

// The screen as the compositor shows it (Wayland and X windows alike), through grim.
hvx::Image Screen(int x, int y, int width, int height)
{
    const fs::path said = fs::temp_directory_path() / ("grim-" + std::to_string(getpid()) + ".err");
    const std::string ppm = Output("grim -t ppm -g '" + std::to_string(x) + "," + std::to_string(y) + " " +
                                   std::to_string(width) + "x" + std::to_string(height) + "' - 2>'" + said.string() + "'");
    if (ppm.empty()) {
        std::ifstream in(said);
        std::getline(in, g_grimSaid, '\0');
    }
    fs::remove(said);
    hvx::Image img;
    int w = 0, h = 0, max = 0, used = 0;
    if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &w, &h, &max, &used) != 3 || max != 255)
        return img;
    const std::size_t start = static_cast<std::size_t>(used) + 1;
    if (w <= 0 || h <= 0 || ppm.size() < start + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3)
        return img;
    img.width = w;
    img.height = h;
    img.rgb.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (std::size_t i = 0; i < img.rgb.size(); ++i) {
        const auto *p = reinterpret_cast<const unsigned char *>(ppm.data() + start + i * 3);
        img.rgb[i] = static_cast<std::uint32_t>((p[0] << 16) | (p[1] << 8) | p[2]);
    }
    return img;
}

std::uint32_t ScreenPixel(int x, int y) { return Screen(x, y, 1, 1).at(0, 0); }

// A failure says what grim said, where it could not read the screen at all.
::testing::AssertionResult WaitForPixel(int x, int y, std::uint32_t colour)
{
    g_grimSaid.clear();
    std::uint32_t seen = 0;
    if (hvx::XSession::waitUntil([&] { return (seen = ScreenPixel(x, y)) == colour; }, Patience))
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    if (!g_grimSaid.empty())
        return failure << "grim could not read the screen: " << g_grimSaid;
    return failure << "(" << x << ", " << y << ") shows " << std::hex << seen;
}

class SwayE2E : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(std::sscanf(std::getenv("HV_SWAY_SIZE") ? std::getenv("HV_SWAY_SIZE") : "", "%dx%d", &screenW, &screenH), 2)
            << "run inside sway_session.sh";
        pointer = std::make_unique<hvsway::VirtualPointer>(screenW, screenH);
        ASSERT_TRUE(pointer->ok()) << "the compositor made no virtual pointer";

        // A native Wayland window under everything, its halves in two known colours.
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        painter = fork();
        if (painter == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            execl(g_painter.c_str(), g_painter.c_str(), "#123456", "#c90785", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(out[1]);
        char said[16] = {};
        const ssize_t n = read(out[0], said, sizeof said - 1);
        close(out[0]);
        ASSERT_TRUE(n >= 7 && std::string(said, 7) == "painted") << "the painter did not start";
        ASSERT_TRUE(WaitForPixel(10, 10, Left)) << "the painter's left half is not on the screen";
        ASSERT_TRUE(WaitForPixel(screenW - 10, 10, Right)) << "the painter's right half is not on the screen";

        folder = fs::temp_directory_path() / ("huvelo-sway-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy_file(g_program, folder / "huvelo");
        pid = x.launch((folder / "huvelo").string(), folder.string());
        window = x.waitForMappedWindow(382, 497, Patience);
        ASSERT_NE(window, 0u) << "the main window was not mapped";
        ASSERT_TRUE(hvx::XSession::waitUntil(
            [&] {
                geometry = x.rootGeometry(window);
                return ScreenPixel(geometry.x + SampleX, geometry.y + SampleY) == Maroon;
            },
            Patience))
            << "the main window is not on the screen";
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

    int screenW = 0, screenH = 0;
    std::unique_ptr<hvsway::VirtualPointer> pointer;
    pid_t painter = -1;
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
    // The overview is 279 x 209 for 1024 x 768 (3.67 screen pixels each): its column 20
    // shows the screen's column 73, left of the program's windows, 259 its column 950.
    const struct {
        std::uint32_t colour;
        int overviewX;
    } picks[] = {{Left, 20}, {Right, 259}};
    for (const auto &pick : picks) {
        const auto pressed = hvx::Clock::now();
        pointer->click(geometry.x + PickButtonX, geometry.y + PickButtonY);
        const XID dialog = x.waitForMappedWindow(382, 476, Patience);
        ASSERT_NE(dialog, 0u) << "the picker did not open";
        const auto opened = hvx::Clock::now();
        const hvx::Geometry picker = x.rootGeometry(dialog);
        const int atX = picker.x + OverviewX + pick.overviewX, atY = picker.y + OverviewY + 100;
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
        ASSERT_TRUE(hvx::XSession::waitUntil([&] { return !x.isViewable(dialog); }, Patience));
        EXPECT_TRUE(WaitForPixel(geometry.x + SampleX, geometry.y + SampleY, pick.colour))
            << "the picked colour is not the current one";
    }
}

// A panel that hosts StatusNotifierItems (waybar's tray) gets the program's icon.
TEST_F(SwayE2E, TheTrayIconRegistersWithTheStatusNotifierWatcher)
{
    const std::string query = "dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher "
                              "/StatusNotifierWatcher org.freedesktop.DBus.Properties.Get "
                              "string:org.kde.StatusNotifierWatcher string:RegisteredStatusNotifierItems";
    // Each item as "bus name/object path"; the bus name's process must be the program.
    const auto programsItem = [&](const std::string &items) {
        for (std::size_t at = 0; (at = items.find("string \"", at)) != std::string::npos;) {
            at += 8;
            const std::string item = items.substr(at, items.find('"', at) - at);
            const std::string owner = Output("dbus-send --session --print-reply --dest=org.freedesktop.DBus / "
                                             "org.freedesktop.DBus.GetConnectionUnixProcessID 'string:" +
                                             item.substr(0, item.find('/')) + "'");
            const std::size_t number = owner.find("uint32 ");
            if (number != std::string::npos && std::atol(owner.c_str() + number + 7) == pid)
                return true;
        }
        return false;
    };
    std::string items;
    EXPECT_TRUE(hvx::XSession::waitUntil(
        [&] {
            items = Output(query);
            return programsItem(items);
        },
        Patience))
        << "the watcher lists no item of the program's: " << items;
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
