#pragma once
// The real program, copied into a temporary folder and started on the session's X
// display; its window's coordinates for the checks.
#include "window_places.h"
#include "x_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

namespace hve2e {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The program under test, from the command line.
extern std::string g_program;
extern std::string g_fakePortal; // helper programs sit beside it

// How long to wait for something that must happen: only a real fault takes this long,
// a busy machine is given all of it.
constexpr auto Patience = 20s;

inline std::uint32_t HistorySwatch(const hvx::Image &img, int k) { return img.at(HistoryX + 15 * k + 7, HistoryY); }

// Whether the window manager's state list holds a state ("_NET_WM_STATE_ABOVE", ...).
inline bool HasState(const std::vector<std::string> &states, const char *state)
{
    return std::find(states.begin(), states.end(), state) != states.end();
}

// What another program (xclip) reads from the clipboard as the given type.
inline std::vector<std::uint8_t> ReadClipboard(const std::string &type)
{
    std::vector<std::uint8_t> out;
    const std::string command = "xclip -selection clipboard -o -t '" + type + "' 2>/dev/null";
    FILE *p = popen(command.c_str(), "r");
    if (!p)
        return out;
    std::uint8_t buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
        out.insert(out.end(), buf, buf + n);
    pclose(p);
    return out;
}

// The box (picture coordinates) around the pixels that meet a condition; none when none do.
inline std::optional<hvx::Geometry> BoxWhere(const hvx::Image &img, const std::function<bool(int, int)> &marked)
{
    int left = img.width, top = img.height, right = -1, bottom = -1;
    for (int y = 0; y < img.height; ++y)
        for (int px = 0; px < img.width; ++px)
            if (marked(px, y)) {
                left = std::min(left, px), right = std::max(right, px);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < 0)
        return std::nullopt;
    return hvx::Geometry{left, top, right - left + 1, bottom - top + 1};
}

// Where two pictures of the same size differ, for a failure message.
inline std::string Difference(const hvx::Image &a, const hvx::Image &b)
{
    if (a.width != b.width || a.height != b.height)
        return "sizes differ";
    const std::optional<hvx::Geometry> box = BoxWhere(a, [&](int px, int y) { return a.at(px, y) != b.at(px, y); });
    if (!box)
        return "no difference";
    return "differs in x " + std::to_string(box->x) + ".." + std::to_string(box->x + box->width - 1) + ", y " +
        std::to_string(box->y) + ".." + std::to_string(box->y + box->height - 1);
}

// A file's whole content; empty when there is none.
inline std::string Read(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// An ordinary user for the program, or for another user's doings, where the tests run as root.
constexpr uid_t Nobody = 65534;

inline std::string AsText(const std::vector<std::uint8_t> &bytes) { return std::string(bytes.begin(), bytes.end()); }

using hvx::Device;
using hvx::SessionScale;

// The window icon in every size task switchers and docks ask for, at the session's
// density, each a drawn picture: opaque in its middle, clear in its corner.
inline void ExpectWindowIconSizes(const hvx::XSession &x, XID window)
{
    const std::vector<hvx::Image> icons = x.netWmIcons(window);
    std::vector<int> sizes;
    for (const hvx::Image &icon : icons) {
        sizes.push_back(icon.width);
        EXPECT_EQ(icon.width, icon.height);
        EXPECT_EQ(icon.at(icon.width / 2, icon.height / 2) >> 24, 0xFFu) << icon.width << ": no picture in the middle";
        EXPECT_LT(icon.at(0, 0) >> 24, 0x80u) << icon.width << ": the rounded corner is not clear";
    }
    for (const int logical : {16, 24, 32, 48, 64, 128})
        EXPECT_NE(std::find(sizes.begin(), sizes.end(), hvx::Device(logical)), sizes.end())
            << "no " << hvx::Device(logical) << " x " << hvx::Device(logical) << " icon";
}

// Each test's folder; one left by an aborted run is removed by the next.
constexpr const char *FolderPrefix = "huvelo-e2e-";

class MainWindowE2E : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepare();
        start();
    }

    // Whatever happened in the test, nothing it started outlives it: a copy left running
    // would take every later start's request, as the program runs once per display.
    void TearDown() override
    {
        if (pid > 0 && window) {
            x.requestClose(window);
            EXPECT_EQ(waitExit(), 0) << "the program did not close normally";
        }
        x.killLaunched();
        pid = -1;
        window = 0;
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // A fresh folder holding a copy of the program, nothing else.
    void prepare()
    {
        folder = fs::temp_directory_path() / (std::string(FolderPrefix) + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (program() != g_program)
            fs::copy_file(g_program, program());
    }
    // An installed program is tested where it is installed, not in a copy.
    virtual fs::path program() const { return folder / "huvelo"; }

    // Starts the copy (with extra environment, as another user, with arguments) and waits
    // until its main window is mapped and painted.
    void start(const std::vector<std::string> &env = {}, uid_t uid = static_cast<uid_t>(-1),
               const std::vector<std::string> &args = {})
    {
        startMapped(env, uid, args);
        // Mapped is not yet painted: on a busy machine the first picture can come much later,
        // and a test that keeps the window's look to compare with must not keep a black one.
        waitFor([](const hvx::Image &i) {
            return std::any_of(i.rgb.begin(), i.rgb.end(), [&](std::uint32_t v) { return v != i.rgb.front(); });
        });
        // i3 puts a new window where it likes, and fvwm3 a frame's title lower, and the
        // program puts it back a moment later: the tests click where it finally stands.
        if (const char *wm = std::getenv("HV_WM"); wm && (std::string(wm) == "i3" || std::string(wm) == "fvwm3")) {
            using Clock = std::chrono::steady_clock;
            auto since = Clock::now();
            hvx::XSession::waitUntil(
                [&] {
                    const hvx::Geometry g = x.rootGeometry(window);
                    if (g.x != geometry.x || g.y != geometry.y)
                        geometry = g, since = Clock::now();
                    return Clock::now() - since > 1s;
                },
                Patience);
        }
    }

    // The same, up to the mapping only: for a test that must see what follows it at once.
    void startMapped(const std::vector<std::string> &env = {}, uid_t uid = static_cast<uid_t>(-1),
                     const std::vector<std::string> &args = {})
    {
        pid = x.launch(program().string(), folder.string(), env, uid, args);
        window = x.waitForMappedWindow(Device(382), Device(497), Patience);
        ASSERT_NE(window, 0u) << "the main window was not mapped";
        geometry = x.rootGeometry(window);
    }

    // Waits for the program to end; its exit status, or -1 while it still runs (it is then
    // still the test's to end).
    int waitExit()
    {
        const int status = hvx::XSession::waitForExit(pid, Patience);
        if (status >= 0) {
            window = 0;
            pid = -1;
        }
        return status;
    }

    // Waits for the program to end by itself, normally.
    void expectExit() { EXPECT_EQ(waitExit(), 0) << "the program did not end normally"; }

    // Where the icon shows in the notification area (root coordinates), once it is there.
    // An XEmbed tray gives it a window of its own; a StatusNotifierItem host (Xfce's panel)
    // draws it itself, here as the only picture on the panel.
    std::optional<hvx::Geometry> trayIcon()
    {
        const char *kind = std::getenv("HV_TRAY");
        const bool drawnByPanel = kind && std::string(kind) == "sni";
        std::optional<hvx::Geometry> at;
        hvx::XSession::waitUntil(
            [&] {
                if (drawnByPanel)
                    at = pictureOnPanel();
                else if (const XID icon = x.findWindow("Huvelo", 32, 32))
                    at = x.rootGeometry(icon);
                return at.has_value();
            },
            Patience);
        return at;
    }

    // The box around whatever differs from the panel's own look (each row's colour far
    // to the right, where nothing is shown: the panel has edges and shading).
    std::optional<hvx::Geometry> pictureOnPanel() const
    {
        const XID panel = x.findWindow("Xfce4-panel", x.screenWidth(), 64);
        if (!panel)
            return std::nullopt;
        const hvx::Geometry p = x.rootGeometry(panel);
        const hvx::Image img = x.grab(p.x, p.y, p.width, p.height);
        if (img.width == 0 || img.height == 0)
            return std::nullopt;
        const std::optional<hvx::Geometry> box =
            BoxWhere(img, [&](int px, int y) { return img.at(px, y) != img.at(img.width * 3 / 4, y); });
        if (!box || box->width < 8 || box->height < 8) // nothing yet, or not a whole icon
            return std::nullopt;
        return hvx::Geometry{p.x + box->x, p.y + box->y, box->width, box->height};
    }

    // Clicks the icon, dx pixels right of its middle: single clicks in quick succession
    // land a few pixels apart, so that the desktop does not take them for a double click.
    void clickIcon(const hvx::Geometry &icon, int button = 1, int dx = 0)
    {
        x.click(icon.x + icon.width / 2 + dx, icon.y + icon.height / 2, button);
    }

    hvx::Image screen() const { return x.grabSettled(geometry.x, geometry.y, geometry.width, geometry.height, Patience); }

    hvx::Image waitFor(const std::function<bool(const hvx::Image &)> &pred) const
    {
        return x.waitForImage(geometry.x, geometry.y, geometry.width, geometry.height, pred, Patience);
    }

    // Waits until the window stands at this place (a drag ends there, not on the way) and
    // the window manager has let go of the pointer, so that the next click reaches the window.
    hvx::Geometry waitForPlace(int left, int top) const
    {
        const hvx::Geometry g = x.waitForGeometry(
            window, [&](const hvx::Geometry &g) { return g.x == left && g.y == top; }, Patience);
        EXPECT_TRUE(x.waitForPointerFree(Patience)) << "the window manager kept the pointer after the move";
        return g;
    }

    // A key for a window that has just come up, once the window manager has given it the focus.
    void keyInto(XID w, const char *keysym)
    {
        ASSERT_TRUE(x.waitForFocus(w, Patience)) << "the window did not get the focus";
        x.key(keysym);
    }

    // Opens the icon's menu and waits until it takes the keys.
    void openIconMenu(const hvx::Geometry &icon, int dx = 0)
    {
        clickIcon(icon, 3, dx);
        ASSERT_NE(x.waitForMappedPopup(Patience), 0u) << "no menu opened";
        ASSERT_TRUE(x.waitForKeyboardGrab(Patience)) << "the menu did not take the keyboard";
    }

    // Chooses an entry of the icon's menu by keys from where the menu opens ("Down": the
    // first entry, "Up": the last).
    void chooseFromIconMenu(std::initializer_list<const char *> keys)
    {
        const std::optional<hvx::Geometry> icon = trayIcon();
        ASSERT_TRUE(icon) << "no icon in the tray";
        openIconMenu(*icon);
        for (const char *key : keys)
            x.key(key);
        x.key("Return");
    }

    // A focused field wears a blue frame.
    static bool hasFocusFrame(const hvx::Image &img, int top)
    {
        for (int dy = 0; dy < 3; ++dy) {
            const std::uint32_t p = img.at(FieldLeft + 10, top + dy);
            if (static_cast<int>(p & 0xFF) > static_cast<int>(p >> 16) + 60)
                return true;
        }
        return false;
    }

    // Clicks into a field, waits until it has the focus, then types as a user would.
    void typeInto(int top, const std::string &text)
    {
        x.click(geometry.x + FieldLeft + 16, geometry.y + top + 10);
        const hvx::Image img = waitFor([&](const hvx::Image &i) { return hasFocusFrame(i, top); });
        ASSERT_TRUE(hasFocusFrame(img, top)) << "the field at " << top << " did not take the focus";
        x.key("a", "Control_L");
        x.type(text);
    }

    hvx::XSession x;
    fs::path folder;
    pid_t pid = -1;
    XID window = 0;
    hvx::Geometry geometry;
};

} // namespace hve2e
