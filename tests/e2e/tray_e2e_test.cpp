// The notification-area icon in a real tray (trayer), and the same program on a desktop
// without one.
#include "e2e_fixture.h"

#include <algorithm>

namespace hve2e {
namespace {

bool Has(const std::vector<std::string> &states, const char *state)
{
    return std::find(states.begin(), states.end(), state) != states.end();
}

class TrayE2E : public MainWindowE2E {
protected:
    // The icon docked in the tray, once it is there.
    XID trayIcon()
    {
        XID icon = 0;
        hvx::XSession::waitUntil([&] { return (icon = x.findWindow("Huvelo", 32, 32)) != 0; }, 5s);
        return icon;
    }

    // Clicks the icon, dx pixels right of its middle: single clicks in quick succession
    // land a few pixels apart, so that the desktop does not take them for a double click.
    void clickIcon(XID icon, int button = 1, int dx = 0)
    {
        const hvx::Geometry g = x.rootGeometry(icon);
        x.click(g.x + g.width / 2 + dx, g.y + g.height / 2, button);
    }

    bool waitViewable(bool viewable, std::chrono::milliseconds timeout)
    {
        return hvx::XSession::waitUntil([&] { return x.isViewable(window) == viewable; }, timeout);
    }
};

TEST_F(TrayE2E, AClickOnTheIconHidesAndShowsTheWindowADoubleClickDoesNothing)
{
    screen();
    const XID icon = trayIcon();
    ASSERT_NE(icon, 0u) << "no icon in the tray";
    clickIcon(icon);
    EXPECT_TRUE(waitViewable(false, 5s)) << "a click did not hide the window";
    clickIcon(icon, 1, -7);
    EXPECT_TRUE(waitViewable(true, 5s)) << "a second click did not show it again";

    clickIcon(icon);
    clickIcon(icon); // a double click
    EXPECT_FALSE(waitViewable(false, 1500ms)) << "a double click hid the window";
}

TEST_F(TrayE2E, TheIconsMenuClosesTheProgramEvenWhileItsWindowIsHidden)
{
    screen();
    const XID icon = trayIcon();
    ASSERT_NE(icon, 0u) << "no icon in the tray";
    clickIcon(icon);
    ASSERT_TRUE(waitViewable(false, 5s));
    clickIcon(icon, 3, 7);
    ASSERT_NE(x.waitForMappedPopup(5s), 0u) << "no menu opened";
    x.key("Up"); // from the bottom: "Закрыть"
    x.key("Return");
    EXPECT_EQ(hvx::XSession::waitForExit(pid, 10s), 0);
    window = 0;
    pid = -1;
}

// Runs in a session without a tray (HV_NO_TRAY=1).
using NoTrayE2E = MainWindowE2E;

TEST_F(NoTrayE2E, TheWindowKeepsItsTaskbarEntryAndMinimises)
{
    screen();
    EXPECT_FALSE(Has(x.netWmState(window), "_NET_WM_STATE_SKIP_TASKBAR"));
    x.click(geometry.x + 322 + 7, geometry.y + 4 + 7); // "Свернуть"
    const bool hidden =
        hvx::XSession::waitUntil([&] { return Has(x.netWmState(window), "_NET_WM_STATE_HIDDEN"); }, 5s);
    EXPECT_TRUE(hidden) << "the window was not minimised";
}

} // namespace
} // namespace hve2e
