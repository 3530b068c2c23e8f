/*
 * Checks the notification-area icon first by itself and then as part of the main window with its
 * dialogs. SetTrayArea installs a recorder in place of the desktop's area: what the icon sends is
 * collected in `calls`, and `send` plays mouse events back to the icon. Real time plays no part in
 * the clicks, because the tests end the click timer by calling ClickTimerFired themselves. The
 * last fixture starts without an area and lets one come and go while the window is open or put
 * away.
 */
#include "main_window_fixture.h"
#include "recording_tray_area.h"

#include "about/about_box.h"
#include "picker/picker_dialog.h"
#include "controls/picture_control.h"
#include "desktop/window_styles.h"
#include "desktop/tray_icon.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QStyleHints>
#include <QTimer>

namespace hv {
namespace {

using Message = NotificationArea::Message;

class TrayIconTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetTrayArea takes the recorder over, so the plain pointer is saved before the move. The
        // area has to be installed before the icon is made.
        auto fake = std::make_unique<RecordingTrayArea>();
        area = fake.get();
        SetTrayArea(std::move(fake));
        icon = std::make_unique<TxTrayIcon>();
        icon->OnClick = [this](TxTrayIcon *sender) {
            EXPECT_EQ(sender, icon.get());
            ++clicks;
        };
    }
    void TearDown() override
    {
        // An active icon sends a Delete as it is destroyed, so it must go before the recorder is
        // taken away.
        icon.reset();
        SetTrayArea(nullptr);
    }

    static QIcon Picture(Qt::GlobalColor c)
    {
        QPixmap p(16, 16);
        p.fill(c);
        return QIcon(p);
    }

    RecordingTrayArea *area = nullptr;
    std::unique_ptr<TxTrayIcon> icon;
    int clicks = 0;
};

TEST_F(TrayIconTest, NothingReachesTheDesktopBeforeLoadingThenOnlyChanges)
{
    const QIcon red = Picture(Qt::red);
    // Until Loaded runs, the setters only store their values; Loaded then sends all of them in one
    // Add.
    icon->SetActive(true);
    icon->SetIcon(red);
    icon->SetHint("Tip");
    EXPECT_TRUE(area->calls.empty());

    icon->Loaded();
    ASSERT_EQ(area->calls.size(), 1u);
    EXPECT_EQ(area->calls[0].message, Message::Add);
    // 7 contains the 2 that a change of icon sends below and the 4 that a change of hint sends.
    EXPECT_EQ(area->calls[0].flags, 7u);
    EXPECT_EQ(area->calls[0].id, icon.get());
    EXPECT_EQ(area->calls[0].icon, red.cacheKey());
    EXPECT_EQ(area->calls[0].tip, "Tip");

    icon->SetHint("Tip");  // the same text: no call
    icon->SetActive(true); // the same state: no call
    EXPECT_EQ(area->calls.size(), 1u);
    icon->SetIcon(red); // an icon always goes out
    icon->SetHint("Other");
    ASSERT_EQ(area->calls.size(), 3u);
    EXPECT_EQ(area->calls[1].message, Message::Modify);
    EXPECT_EQ(area->calls[1].flags, 2u);
    EXPECT_EQ(area->calls[2].message, Message::Modify);
    EXPECT_EQ(area->calls[2].flags, 4u);
    EXPECT_EQ(area->calls[2].tip, "Other");

    icon->SetActive(false);
    ASSERT_EQ(area->calls.size(), 4u);
    EXPECT_EQ(area->calls[3].message, Message::Delete);
    icon->SetHint("Hidden"); // inactive: recorded only
    EXPECT_EQ(area->calls.size(), 4u);
    // Coming back is a full Add, not a Modify, so the hint stored while the icon was inactive goes
    // out with it.
    icon->SetActive(true);
    EXPECT_EQ(area->calls.back().message, Message::Add);
    EXPECT_EQ(area->calls.back().tip, "Hidden");
    icon.reset(); // an active icon leaves with its component
    EXPECT_EQ(area->calls.back().message, Message::Delete);
}

TEST_F(TrayIconTest, TipHoldsSixtyThreeCharactersAndAnEmptyIconShowsTheStockOne)
{
    // One character more than the area is given: the tip is cut to 63, while Hint still returns
    // all 64.
    const QString hint(64, QLatin1Char('x'));
    icon->SetHint(hint);
    icon->SetActive(true);
    icon->Loaded();
    ASSERT_EQ(area->calls.size(), 1u);
    EXPECT_EQ(area->calls[0].tip, QString(63, QLatin1Char('x')));
    EXPECT_EQ(icon->Hint(), hint);
    EXPECT_EQ(area->calls[0].icon, area->stock.cacheKey());
    // A real icon goes in first, so the last call shows that an empty one brings the stock picture
    // back.
    icon->SetIcon(Picture(Qt::green));
    icon->SetIcon(QIcon());
    EXPECT_EQ(area->calls.back().icon, area->stock.cacheKey());
}

// A press starts the timer and the timer's end makes the click, unless a double click came in
// between. The count runs: press and end, 1; press, double click and end, still 1, with or without
// a handler; press, some other event and end, 2; a late double click, then press and end, 3.
TEST_F(TrayIconTest, ASingleClickWaitsADoubleClickTimeAndADoubleClickSwallowsIt)
{
    int doubles = 0;
    EXPECT_EQ(icon->ClickTimer()->interval(), QGuiApplication::styleHints()->mouseDoubleClickInterval());
    area->send(icon.get(), TrayMouse::LeftDown);
    EXPECT_TRUE(icon->ClickTimer()->isActive());
    EXPECT_EQ(clicks, 0) << "the click comes when the timer ends, not at the press";
    icon->ClickTimerFired();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(icon->ClickTimer()->isActive());

    // A double click without a handler of its own still swallows the click.
    area->send(icon.get(), TrayMouse::LeftDown);
    area->send(icon.get(), TrayMouse::LeftDoubleClick);
    icon->ClickTimerFired();
    EXPECT_EQ(clicks, 1);

    icon->OnDblClick = [&](TxTrayIcon *) { ++doubles; };
    area->send(icon.get(), TrayMouse::LeftDown);
    area->send(icon.get(), TrayMouse::LeftDoubleClick);
    EXPECT_EQ(doubles, 1);
    icon->ClickTimerFired();
    EXPECT_EQ(clicks, 1);
    // The flag is spent: the next single click counts.
    area->send(icon.get(), TrayMouse::LeftDown);
    area->send(icon.get(), TrayMouse::Other);
    icon->ClickTimerFired();
    EXPECT_EQ(clicks, 2);

    // A double click reported after the click was already made leaves the next one alone.
    area->send(icon.get(), TrayMouse::LeftDoubleClick);
    // No click was pending when the late double click came. Had it left its mark, this press would
    // be swallowed and the count would stay at 2.
    area->send(icon.get(), TrayMouse::LeftDown);
    icon->ClickTimerFired();
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(icon->ClickTimer()->timerType(), Qt::PreciseTimer) << "a coarse timer may end before the double-click time";
}

TEST_F(TrayIconTest, RightPressOpensTheMenuAtThePointerWhileThereIsOne)
{
    area->send(icon.get(), TrayMouse::RightDown); // no menu: nothing
    auto *menu = new QMenu;
    menu->addAction("Item");
    icon->SetPopupMenu(menu);
    QPoint shownAt;
    // The right press below returns only once the menu has closed, so reading the position and
    // closing the menu are queued beforehand.
    QTimer::singleShot(0, menu, [&] {
        shownAt = menu->pos();
        menu->close();
    });
    area->send(icon.get(), TrayMouse::RightDown);
    // A null point is (0, 0), the value shownAt starts with, so this check needs the recorder's
    // cursor to be somewhere else.
    EXPECT_FALSE(shownAt.isNull()) << "the menu did not open";
    EXPECT_LE((shownAt - area->cursor).manhattanLength(), 2);
    // The icon must notice that its menu has been deleted: PopupMenu turns null and the last press
    // opens nothing instead of reaching a dead object.
    delete menu;
    EXPECT_EQ(icon->PopupMenu(), nullptr);
    area->send(icon.get(), TrayMouse::RightDown);
}

// The main window with its icon in a recorded notification area.
class WindowTrayTest : public MainWindowTest {
protected:
    // The recorder and its availability must be in place before the base SetUp, because the
    // window's icon is added during the start. A derived fixture has to change trayAtStart before
    // it calls this.
    void SetUp() override
    {
        auto fake = std::make_unique<RecordingTrayArea>();
        area = fake.get();
        area->available = trayAtStart;
        SetTrayArea(std::move(fake));
        MainWindowTest::SetUp();
        // No pointer is kept here; the tests reach these dialogs through Form4 and Form5.
        new TForm4(hv.get());
        new TForm5(hv.get());
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        SetTrayArea(nullptr);
    }

    // A single click on the icon, as the desktop reports it and the timer ends it.
    void clickIcon()
    {
        area->send(hv->xTrayIcon1, TrayMouse::LeftDown);
        hv->xTrayIcon1->ClickTimerFired();
    }

    bool trayAtStart = true;
    RecordingTrayArea *area = nullptr;
};

TEST_F(WindowTrayTest, TheWindowsIconShowsFromTheStartAndLeavesWithTheWindow)
{
    // The whole start amounts to one Add that already carries the hint and the window's own icon.
    ASSERT_EQ(area->calls.size(), 1u);
    EXPECT_EQ(area->calls[0].message, Message::Add);
    EXPECT_EQ(area->calls[0].tip, "Huvelo");
    EXPECT_NE(area->calls[0].icon, 0);
    EXPECT_NE(area->calls[0].icon, area->stock.cacheKey());
    EXPECT_EQ(hv->xTrayIcon1->PopupMenu(), hv->PopupMenu4);
    EXPECT_FALSE(HasTaskbarEntry(hv.get()));
    hv.reset();
    EXPECT_EQ(area->calls.back().message, Message::Delete);
}

TEST_F(WindowTrayTest, HidingClosesAnOpenDialogAsCancelledAndShowingActivatesTheWindow)
{
    const TColor before = current();
    struct Dialog {
        const char *name;
        QDialog *dialog;
        std::function<void()> open;
    };
    const Dialog dialogs[] = {
        {"template editor", Form2, [&] { QTest::mouseClick(hv->SpeedButton5, Qt::LeftButton); }},
        {"screen picker", Form4, [&] { hv->Panel11MouseDown(); }},
        {"about box", Form5, [&] { hv->Image3Click(); }},
    };
    for (const Dialog &d : dialogs) {
        bool wasOpen = false;
        // Queued before open(), which returns only when the dialog has closed. The icon click is
        // what closes it, so if hiding the window left the dialog open, the test would hang in
        // open().
        QTimer::singleShot(0, d.dialog, [&] {
            wasOpen = d.dialog->isVisible();
            clickIcon(); // the icon stays live during the modal run
        });
        d.open();
        EXPECT_TRUE(wasOpen) << d.name;
        EXPECT_FALSE(d.dialog->isVisible()) << d.name;
        EXPECT_FALSE(hv->isVisible()) << d.name;
        EXPECT_FALSE(WindowShown) << d.name;

        clickIcon();
        EXPECT_TRUE(hv->isVisible()) << d.name;
        EXPECT_TRUE(WindowShown) << d.name;
        EXPECT_FALSE(d.dialog->isVisible()) << d.name << " came back";
    }
    // Compared after all three runs, since a dialog that ended as accepted could have changed the
    // colour.
    EXPECT_EQ(current(), before);

    // Image11 hides the window just as a click on the icon does, and N16 brings it back.
    QTest::mouseClick(hv->Image11, Qt::LeftButton);
    EXPECT_FALSE(hv->isVisible());
    hv->N16->trigger();
    EXPECT_TRUE(hv->isVisible());
}

class NoTrayTest : public WindowTrayTest {
protected:
    void SetUp() override
    {
        trayAtStart = false;
        WindowTrayTest::SetUp();
    }
};

TEST_F(NoTrayTest, WithoutANotificationAreaTheWindowMinimisesUntilOneAppears)
{
    EXPECT_TRUE(HasTaskbarEntry(hv.get()));
    // The button that hides the window when there is an area only minimises it here: without an
    // icon or a taskbar entry the user would have nothing left to bring it back with.
    QTest::mouseClick(hv->Image11, Qt::LeftButton);
    EXPECT_TRUE(hv->isMinimized());
    EXPECT_FALSE(WindowShown);
    // The recorder passes clicks on even while no area is available, so the way back from
    // minimised can be tried too.
    clickIcon();
    EXPECT_FALSE(hv->isMinimized());
    EXPECT_TRUE(hv->isVisible());
    EXPECT_TRUE(WindowShown);

    // Put away, then an area appears: the window goes to it and leaves the taskbar.
    QTest::mouseClick(hv->Image11, Qt::LeftButton);
    area->setAvailable(true);
    EXPECT_FALSE(HasTaskbarEntry(hv.get()));
    EXPECT_FALSE(hv->isVisible());
    clickIcon();
    EXPECT_TRUE(hv->isVisible());
    EXPECT_FALSE(hv->isMinimized());

    // And the other way: the area goes while the window is hidden.
    clickIcon();
    area->setAvailable(false);
    EXPECT_TRUE(HasTaskbarEntry(hv.get()));
    // Qt counts a minimised window as visible, so both hold together; a window left hidden fails
    // the first half.
    EXPECT_TRUE(hv->isVisible() && hv->isMinimized()) << "the window was lost with the area";
}

} // namespace
} // namespace hv
