// The notification-area icon in a real tray (trayer), and the same program on a desktop
// without one.
#include "e2e_fixture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace hve2e {
namespace {

class TrayE2E : public MainWindowE2E {
protected:
    // A click on the icon hides the window; a second, a few pixels aside so that it is no
    // double click, shows it again where it was.
    void expectTheIconToHideAndShow(const hvx::Geometry &icon)
    {
        clickIcon(icon);
        EXPECT_TRUE(waitViewable(false, Patience)) << "a click on the icon did not hide the window";
        clickIcon(icon, 1, -7);
        EXPECT_TRUE(waitViewable(true, Patience)) << "a second click did not show it again";
        expectToStay(geometry, "shown again");
    }

    // The window stands at this place and stays there while a manager's late moves and
    // the program's answers to them would come.
    void expectToStay(const hvx::Geometry &place, const char *when)
    {
        const hvx::Geometry g = x.waitForGeometry(
            window, [&](const hvx::Geometry &now) { return now.x != place.x || now.y != place.y; }, 1500ms);
        EXPECT_EQ(g.x, place.x) << when;
        EXPECT_EQ(g.y, place.y) << when;
    }

    bool waitViewable(bool viewable, std::chrono::milliseconds timeout)
    {
        return hvx::XSession::waitUntil([&] { return x.isViewable(window) == viewable; }, timeout);
    }
};

TEST_F(TrayE2E, AClickOnTheIconHidesAndShowsTheWindowADoubleClickDoesNothing)
{
    screen();
    const std::optional<hvx::Geometry> icon = trayIcon();
    ASSERT_TRUE(icon) << "no icon in the tray";
    expectTheIconToHideAndShow(*icon);

    clickIcon(*icon);
    clickIcon(*icon); // a double click
    EXPECT_FALSE(waitViewable(false, 1500ms)) << "a double click hid the window";
}

TEST_F(TrayE2E, TheIconsMenuClosesTheProgramEvenWhileItsWindowIsHidden)
{
    screen();
    const std::optional<hvx::Geometry> icon = trayIcon();
    ASSERT_TRUE(icon) << "no icon in the tray";
    clickIcon(*icon);
    ASSERT_TRUE(waitViewable(false, Patience));
    openIconMenu(*icon, 7);
    x.key("Up"); // from the bottom: "Закрыть"
    x.key("Return");
    expectExit();

    const hvx::Geometry before = geometry;
    start();
    expectToStay(before, "started again");
}

// Whatever is switched and whichever way the window is hidden and shown, it stays the
// same X window, out of the task list and the pager, above exactly while "P" is down (where
// the window manager keeps that state at all: where it does not, nothing else is lost).
TEST_F(TrayE2E, FlagChangesHidingAndShowingKeepTheWindowOffTheTaskList)
{
    screen();
    const std::optional<hvx::Geometry> icon = trayIcon();
    ASSERT_TRUE(icon) << "no icon in the tray";
    const bool keepsAbove = x.managerSupports("_NET_WM_STATE_ABOVE");
    const auto expectStates = [&](bool above, const char *step) {
        if (keepsAbove)
            hvx::XSession::waitUntil([&] { return HasState(x.netWmState(window), "_NET_WM_STATE_ABOVE") == above; }, Patience);
        const std::vector<std::string> states = x.netWmState(window);
        EXPECT_TRUE(HasState(states, "_NET_WM_STATE_SKIP_TASKBAR")) << step;
        EXPECT_TRUE(HasState(states, "_NET_WM_STATE_SKIP_PAGER")) << step;
        if (keepsAbove) {
            EXPECT_EQ(HasState(states, "_NET_WM_STATE_ABOVE"), above) << step;
        }
        // Still the one window the manager knows as the program's.
        const std::vector<XID> managed = x.windowList("_NET_CLIENT_LIST");
        EXPECT_EQ(std::count(managed.begin(), managed.end(), window), 1) << step;
    };
    // Clicks on the icon land 7 pixels from the one before, so none is half a double click.
    const auto hideAndShow = [&](bool byButton, int dx) {
        if (byButton)
            x.click(geometry.x + 322 + 7, geometry.y + 4 + 7); // "_": to the tray
        else
            clickIcon(*icon, 1, dx);
        ASSERT_TRUE(waitViewable(false, Patience)) << [&] {
            const hvx::Geometry now = x.rootGeometry(window);
            std::string states;
            for (const std::string &s : x.netWmState(window))
                states += s + " ";
            return "not hidden by " + std::string(byButton ? "\"_\"" : "the icon") + "; the window stands at " +
                std::to_string(now.x) + "," + std::to_string(now.y) + " (was " + std::to_string(geometry.x) + "," +
                std::to_string(geometry.y) + "), states " + states;
        }();
        clickIcon(*icon, 1, dx + 7);
        ASSERT_TRUE(waitViewable(true, Patience)) << "the same X window did not come back";
        screen();
    };

    x.click(geometry.x + 303 + 7, geometry.y + 4 + 7); // "P"
    expectStates(true, "after P");
    hideAndShow(true, -14);
    expectStates(true, "after P, hidden by _ and shown");
    // The next press on "P" comes more than a double-click time after the last one. (A
    // click elsewhere, on the status line, did that before; under i3 the icon's next click
    // was then lost now and then, for a reason not found.)
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    x.click(geometry.x + 303 + 7, geometry.y + 4 + 7);
    expectStates(false, "after P twice");
    hideAndShow(false, 0);
    expectStates(false, "after P twice, hidden and shown by the icon");
}

// A session starts its programs and its panel at once: a panel that comes up two seconds
// after the program still gets the icon, and a click on it hides the window. Runs where
// the session says how it started its panel (HV_PANEL).
class LatePanelE2E : public TrayE2E {
protected:
    void SetUp() override
    {
        const char *panel = std::getenv("HV_PANEL");
        const char *panelPid = std::getenv("HV_PANEL_PID");
        if (!panel || !*panel || !panelPid || std::atoi(panelPid) <= 0)
            GTEST_SKIP() << "the session names no panel to start again";
        const std::string command = panel;
        ASSERT_EQ(kill(std::atoi(panelPid), SIGTERM), 0) << "the session's panel was not running";
        ASSERT_TRUE(hvx::XSession::waitUntil([&] { return !trayThere(); }, Patience)) << "the panel's tray stays";
        prepare();
        start();
        std::this_thread::sleep_for(2s);
        // It stays for the tests that follow, as the session's panel did.
        ASSERT_EQ(std::system((command + " >/dev/null 2>&1 &").c_str()), 0);
    }

    // An XEmbed tray manager on the screen, or a StatusNotifierItem watcher on the bus.
    bool trayThere() const
    {
        Display *d = x.display();
        if (XGetSelectionOwner(d, XInternAtom(d, ("_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(d))).c_str(), False)) !=
            None)
            return true;
        return std::system("dbus-send --session --print-reply --dest=org.freedesktop.DBus / "
                           "org.freedesktop.DBus.NameHasOwner string:org.kde.StatusNotifierWatcher 2>/dev/null | "
                           "grep -q 'boolean true'") == 0;
    }
};

TEST_F(LatePanelE2E, APanelStartedAfterTheProgramGetsTheIcon)
{
    const std::optional<hvx::Geometry> icon = trayIcon();
    ASSERT_TRUE(icon) << "no icon in the panel that started later";
    expectTheIconToHideAndShow(*icon);
}

// A panel that speaks StatusNotifierItem asks for the icon's menu over D-Bus: it gets the
// window menu, and its entries act as they do from the title strip.
class StatusNotifierE2E : public TrayE2E {
protected:
    void SetUp() override { startWith("ru", "Поверх всех", "Закрыть"); }
    // The program in a language, and the panel that clicks these two entries.
    void startWith(const std::string &language, const char *onTop, const char *close)
    {
        prepare();
        const fs::path host = fs::absolute(g_fakePortal).parent_path() / "sni_host";
        hostPid = x.launch(host.string(), folder.string(), {}, static_cast<uid_t>(-1), {said().string(), onTop, close});
        ASSERT_TRUE(hvx::XSession::waitUntil([&] { return Read(said()).find("ready") != std::string::npos; }, Patience))
            << "the stand-in panel did not start";
        start({"LANGUAGE=" + language});
    }
    // What the panel saw, from the menu's first entry on.
    std::string seen(const std::string &first) const
    {
        const std::string got = Read(said());
        const std::size_t at = got.find(first + "|");
        return at == std::string::npos ? "the panel got no menu:\n" + got : got.substr(at);
    }
    // The menu as the panel reads it before and after its click on the on-top entry: the
    // loupe, the tile, hiding, on top, about, a separator, close.
    static std::string menu(const std::vector<std::string> &entries)
    {
        std::string out;
        for (int onTop : {0, 1})
            out += entries.at(0) + "|1||0\n" + entries.at(1) + "|1||0\n" + entries.at(2) + "|1||0\n" + entries.at(3) +
                "|1|checkmark|" + std::to_string(onTop) + "\n" + entries.at(4) + "|1||0\n-\n" + entries.at(5) + "|1||0\nend\n";
        return out;
    }
    fs::path said() const { return folder / "host.txt"; }
    pid_t hostPid = -1;
};

TEST_F(StatusNotifierE2E, ThePanelShowsTheWindowMenuAndItsEntriesWork)
{
    // The panel reads the menu, clicks "Поверх всех", reads it again, clicks "Закрыть".
    expectExit();
    EXPECT_EQ(seen("Взять цвет лупой"),
              menu({"Взять цвет лупой", "Уменьшить/увеличить", "Скрыть/показать", "Поверх всех", "О программе", "Закрыть"}))
        << "the panel's menu, as it saw it before and after clicking on top";
}

// The same menu, in English for a desktop that asks for another language than Russian.
class EnglishStatusNotifierE2E : public StatusNotifierE2E {
protected:
    void SetUp() override { startWith("en", "Keep on top", "Close"); }
};

TEST_F(EnglishStatusNotifierE2E, ThePanelShowsTheWindowMenuInEnglish)
{
    expectExit();
    EXPECT_EQ(seen("Pick with the loupe"),
              menu({"Pick with the loupe", "Tile or window", "Hide or show", "Keep on top", "About", "Close"}));
}

// Runs in a session without a tray (HV_NO_TRAY=1).
using NoTrayE2E = MainWindowE2E;

TEST_F(NoTrayE2E, TheWindowKeepsItsTaskbarEntryAndMinimises)
{
    screen();
    EXPECT_FALSE(HasState(x.netWmState(window), "_NET_WM_STATE_SKIP_TASKBAR"));
    x.click(geometry.x + 322 + 7, geometry.y + 4 + 7); // "Свернуть"
    const bool hidden =
        hvx::XSession::waitUntil([&] { return HasState(x.netWmState(window), "_NET_WM_STATE_HIDDEN"); }, Patience);
    EXPECT_TRUE(hidden) << "the window was not minimised";
}

} // namespace
} // namespace hve2e
