// The notification-area icon in a real tray (trayer), and the same program on a desktop
// without one.
#include "e2e_fixture.h"

#include <algorithm>

namespace hve2e {
namespace {

class TrayE2E : public MainWindowE2E {
protected:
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
    EXPECT_TRUE(waitViewable(false, Patience)) << "a click did not hide the window";
    clickIcon(icon, 1, -7);
    EXPECT_TRUE(waitViewable(true, Patience)) << "a second click did not show it again";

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
    ASSERT_TRUE(waitViewable(false, Patience));
    openIconMenu(icon, 7);
    x.key("Up"); // from the bottom: "Закрыть"
    x.key("Return");
    expectExit();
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
