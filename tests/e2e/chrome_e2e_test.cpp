// The window's own chrome under a real window manager, driven by real input.
#include "e2e_fixture.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <array>
#include <vector>

namespace hve2e {
namespace {

constexpr int TitleX = 200, TitleY = 10; // a bare spot of the title strip
constexpr int OnTopX = 303 + 7, CompactX = 341 + 7, CloseX = 360 + 7, ButtonY = 4 + 7;
constexpr int StatusX = 150, StatusY = 478; // on the status line, which does nothing with a press

using ChromeE2E = MainWindowE2E;
using NoWindowManagerE2E = MainWindowE2E;

TEST_F(ChromeE2E, DraggingTheTitleStripMovesTheWindowByTheDrag)
{
    screen();
    x.drag(geometry.x + TitleX, geometry.y + TitleY, geometry.x + TitleX + 70, geometry.y + TitleY + 40);
    const hvx::Geometry moved = waitForPlace(geometry.x + 70, geometry.y + 40);
    EXPECT_EQ(moved.x, geometry.x + 70);
    EXPECT_EQ(moved.y, geometry.y + 40);

    // Not from the icon.
    x.drag(moved.x + IconX, moved.y + IconY, moved.x + IconX + 50, moved.y + IconY + 50);
    x.drag(moved.x + StatusX, moved.y + StatusY, moved.x + StatusX + 40, moved.y + StatusY - 40); // nor the body
    const hvx::Geometry still = x.waitForGeometry(
        window, [&](const hvx::Geometry &g) { return g.x != moved.x || g.y != moved.y; }, 500ms);
    EXPECT_EQ(still.x, moved.x);
    EXPECT_EQ(still.y, moved.y);
    geometry = still;
}

TEST_F(ChromeE2E, AQuickClickOnTheTitleStripLeavesTheWindowWhereItIs)
{
    screen();
    for (int round = 0; round < 3; ++round) {
        x.click(geometry.x + TitleX, geometry.y + TitleY);
        // With no button held, the pointer's travels must not take the window along.
        x.move(geometry.x + TitleX + 150, geometry.y + TitleY + 120);
        x.move(geometry.x + TitleX - 90, geometry.y + TitleY + 60);
        const hvx::Geometry still = x.waitForGeometry(
            window, [&](const hvx::Geometry &g) { return g.x != geometry.x || g.y != geometry.y; }, 500ms);
        EXPECT_EQ(still.x, geometry.x) << "round " << round;
        EXPECT_EQ(still.y, geometry.y) << "round " << round;
    }
}

// A press that wanders less than the drag distance (measured on the screen from the press)
// before its release is a click: the window stays where it was.
TEST_F(ChromeE2E, APressThatMovesLessThanTheDragDistanceLeavesTheWindowWhereItIs)
{
    screen();
    // Qt's drag distance is 10 pixels at scale 1: the drags below stay short of it.
    for (const auto &[dx, dy] : {std::pair{5, 4}, std::pair{-4, 5}, std::pair{9, 0}}) {
        x.drag(geometry.x + TitleX, geometry.y + TitleY, geometry.x + TitleX + dx, geometry.y + TitleY + dy);
        x.move(geometry.x + TitleX + 120, geometry.y + TitleY + 90);
        const hvx::Geometry still = x.waitForGeometry(
            window, [&](const hvx::Geometry &g) { return g.x != geometry.x || g.y != geometry.y; }, 500ms);
        EXPECT_EQ(still.x, geometry.x) << "after a press moved by " << dx << "," << dy;
        EXPECT_EQ(still.y, geometry.y) << "after a press moved by " << dx << "," << dy;
        EXPECT_TRUE(x.waitForPointerFree(Patience));
    }
}

TEST_F(ChromeE2E, StayOnTopIsTheSameWindowAbove)
{
    screen();
    EXPECT_FALSE(HasState(x.netWmState(window), "_NET_WM_STATE_ABOVE"));
    x.click(geometry.x + OnTopX, geometry.y + ButtonY);
    hvx::XSession::waitUntil([&] { return HasState(x.netWmState(window), "_NET_WM_STATE_ABOVE"); }, Patience);
    EXPECT_TRUE(HasState(x.netWmState(window), "_NET_WM_STATE_ABOVE"))
        << "the P button did not make the same X window stay on top";
    // A press elsewhere first, so that the next one is not the second half of a double click.
    x.click(geometry.x + StatusX, geometry.y + StatusY);
    x.click(geometry.x + OnTopX, geometry.y + ButtonY);
    hvx::XSession::waitUntil([&] { return !HasState(x.netWmState(window), "_NET_WM_STATE_ABOVE"); }, Patience);
    EXPECT_FALSE(HasState(x.netWmState(window), "_NET_WM_STATE_ABOVE"));
}

TEST_F(ChromeE2E, CompactTileStaysOnTopAndDrags)
{
    screen();
    x.click(geometry.x + CompactX, geometry.y + ButtonY);
    hvx::Geometry tile = x.waitForGeometry(
        window, [](const hvx::Geometry &g) { return g.width == 34 && g.height == 23; }, Patience);
    ASSERT_EQ(tile.width, 34);
    ASSERT_EQ(tile.height, 23);
    EXPECT_EQ(tile.x, geometry.x);
    EXPECT_EQ(tile.y, geometry.y);
    // Where the manager keeps the state at all (i3 keeps none; fvwm3 names it but heeds no
    // request for it unless told to with EWMHUseStackingOrderHints).
    const char *wm = std::getenv("HV_WM");
    if (x.managerSupports("_NET_WM_STATE_ABOVE") && !(wm && std::string(wm) == "fvwm3")) {
        hvx::XSession::waitUntil([&] { return HasState(x.netWmState(window), "_NET_WM_STATE_ABOVE"); }, Patience);
        EXPECT_TRUE(HasState(x.netWmState(window), "_NET_WM_STATE_ABOVE"));
    }

    x.drag(tile.x + 30, tile.y + 20, tile.x + 30 - 100, tile.y + 20 + 60); // a bare spot of the tile
    tile = waitForPlace(geometry.x - 100, geometry.y + 60);
    EXPECT_EQ(tile.x, geometry.x - 100);
    EXPECT_EQ(tile.y, geometry.y + 60);
}

// A drag right after the window became a tile moves it every time, by any of its rims,
// however soon it comes after the window manager took the new size.
TEST_F(ChromeE2E, ATileDraggedAtOnceAfterItIsMadeMovesEveryTime)
{
    screen();
    hvx::Geometry at = geometry;
    // By each of its rims, and by its middle below the icon.
    const std::array<std::pair<int, int>, 5> spots = {{{1, 11}, {32, 11}, {28, 1}, {28, 21}, {17, 21}}};
    for (int round = 0; round < 10; ++round) {
        x.click(at.x + CompactX, at.y + ButtonY);
        const hvx::Geometry tile = x.waitForGeometry(
            window, [](const hvx::Geometry &g) { return g.width == 34 && g.height == 23; }, Patience);
        ASSERT_EQ(tile.width, 34) << "round " << round;
        std::this_thread::sleep_for(std::chrono::milliseconds(round % 4 * 60));
        const auto [sx, sy] = spots[round % spots.size()];
        const int dx = round % 2 ? 60 : -60, dy = round % 3 ? 30 : -30;
        x.drag(tile.x + sx, tile.y + sy, tile.x + sx + dx, tile.y + sy + dy);
        const hvx::Geometry moved = waitForPlace(tile.x + dx, tile.y + dy);
        ASSERT_EQ(moved.x, tile.x + dx) << "round " << round << ": the drag from " << sx << "," << sy << " did not move the tile";
        ASSERT_EQ(moved.y, tile.y + dy) << "round " << round;
        // Back to the window, by a double click on the tile's icon.
        x.click(moved.x + 17, moved.y + 11);
        x.click(moved.x + 17, moved.y + 11);
        at = x.waitForGeometry(
            window, [](const hvx::Geometry &g) { return g.width == Device(382) && g.height == Device(497); }, Patience);
        ASSERT_EQ(at.width, Device(382)) << "round " << round << ": the tile did not become the window again";
        // Far from the screen's edges again, so that every drag has room.
        x.drag(at.x + TitleX, at.y + TitleY, geometry.x + TitleX, geometry.y + TitleY);
        at = waitForPlace(geometry.x, geometry.y);
    }
}

// Qt learns where its window is only from the window manager's notes, which come late on a
// busy machine, and in the meantime it has an old place. Here a note (as a manager may
// send one) names the corner: nothing placed from the window's place may go there.
class MisinformedE2E : public ChromeE2E {
protected:
    void misinform()
    {
        screen();
        XEvent note{};
        note.xconfigure.type = ConfigureNotify;
        note.xconfigure.event = window;
        note.xconfigure.window = window;
        note.xconfigure.width = Device(382);
        note.xconfigure.height = Device(497);
        XSendEvent(x.display(), window, False, StructureNotifyMask, &note);
        XSync(x.display(), False);
    }
    void expectTileInPlace()
    {
        const hvx::Geometry tile = x.waitForGeometry(
            window, [](const hvx::Geometry &g) { return g.width == 34 && g.height == 23; }, Patience);
        ASSERT_EQ(tile.width, 34);
        EXPECT_EQ(tile.x, geometry.x);
        EXPECT_EQ(tile.y, geometry.y);
    }
};

TEST_F(MisinformedE2E, TheTitleButtonsTileAndTheIconsMenuComeUpInPlace)
{
    misinform();
    x.click(geometry.x + IconX, geometry.y + IconY, 3);
    const XID menu = x.waitForMappedPopup(Patience);
    ASSERT_NE(menu, 0u) << "the icon's menu did not open";
    const hvx::Geometry at = x.rootGeometry(menu);
    EXPECT_EQ(at.x, geometry.x + IconX) << "the menu is not at the pointer";
    EXPECT_EQ(at.y, geometry.y + IconY) << "the menu is not at the pointer";
    x.key("Escape");

    misinform();
    x.click(geometry.x + CompactX, geometry.y + ButtonY);
    expectTileInPlace();
}

TEST_F(MisinformedE2E, TheTrayMenusTileComesUpInPlace)
{
    misinform();
    ASSERT_NO_FATAL_FAILURE(chooseFromIconMenu({"Down", "Down"})); // "Уменьшить/увеличить", after the loupe
    expectTileInPlace();
}

TEST_F(ChromeE2E, CloseButtonEndsTheProgram)
{
    screen();
    x.click(geometry.x + CloseX, geometry.y + ButtonY);
    expectExit();
}

// With no window manager to take the pointer, the release of a drag reaches the program:
// it asks for the move at the press's place and, on the release, withdraws it with the
// cancel action, so that a manager that takes the request late does not move the window
// with no button held. The requests are watched on the root window, as a manager gets them.
TEST_F(NoWindowManagerE2E, AReleaseBeforeTheManagerTakesThePointerCancelsTheMove)
{
    screen();
    Display *watch = XOpenDisplay(nullptr);
    ASSERT_NE(watch, nullptr);
    XSelectInput(watch, DefaultRootWindow(watch), SubstructureNotifyMask);
    XSync(watch, False);
    const Atom moveResize = XInternAtom(watch, "_NET_WM_MOVERESIZE", False);

    x.drag(geometry.x + TitleX, geometry.y + TitleY, geometry.x + TitleX + 40, geometry.y + TitleY + 30);
    std::vector<std::array<long, 5>> requests;
    hvx::XSession::waitUntil(
        [&] {
            while (XPending(watch) > 0) {
                XEvent ev;
                XNextEvent(watch, &ev);
                if (ev.type == ClientMessage && ev.xclient.message_type == moveResize && ev.xclient.window == window)
                    requests.push_back({ev.xclient.data.l[0], ev.xclient.data.l[1], ev.xclient.data.l[2], ev.xclient.data.l[3],
                                        ev.xclient.data.l[4]});
            }
            return requests.size() >= 2;
        },
        Patience);
    XCloseDisplay(watch);
    constexpr long Move = 8, Cancel = 11, LeftButton = 1, FromAnApplication = 1;
    ASSERT_EQ(requests.size(), 2u) << "move requests seen";
    EXPECT_EQ(requests[0], (std::array<long, 5>{geometry.x + TitleX, geometry.y + TitleY, Move, LeftButton, FromAnApplication}));
    EXPECT_EQ(requests[1][2], Cancel) << "the second request's action";
    EXPECT_EQ(requests[1][4], FromAnApplication);
    const hvx::Geometry still = x.rootGeometry(window);
    EXPECT_EQ(still.x, geometry.x);
    EXPECT_EQ(still.y, geometry.y);
}

} // namespace
} // namespace hve2e
