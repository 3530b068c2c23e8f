#include "main_window_fixture.h"
#include "recording_desktop.h"

#include "controls/picture_control.h"
#include "desktop/window_styles.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

namespace hv {
namespace {

class ChromeTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        opacity = new RecordingOpacity;
        // The window owns the recorder from here on, and the raw pointer serves only for looking
        // at it. A test that replaces hv must not use opacity afterwards.
        hv->Opacity.reset(opacity);
    }

    // Runs Timer1's ticks while it runs, as its interval would; at most `limit`.
    int tickWhileRunning(int limit = 50)
    {
        int ticks = 0;
        // The limit ends the loop if a handler never stops its timer; a test then fails on the
        // count instead of hanging.
        while (hv->Timer1->isActive() && ticks < limit) {
            hv->Timer1Timer();
            ++ticks;
        }
        return ticks;
    }

    RecordingOpacity *opacity = nullptr;
};

TEST_F(ChromeTest, FadesInAtStartAndOutOnClose)
{
    // The fade started at creation; no tick has run yet.
    ASSERT_TRUE(hv->Timer1->isActive());
    EXPECT_EQ(hv->Timer1->interval(), 20);
    EXPECT_EQ(tickWhileRunning(), 11);
    // Steps of 25 give 250 after ten ticks, and the eleventh is cut to 255 instead of reaching
    // 275.
    EXPECT_EQ(opacity->shown, (std::vector<int>{25, 50, 75, 100, 125, 150, 175, 200, 225, 250, 255}));
    EXPECT_FALSE(Closing);

    // Drops the fade-in values so that the list below holds the fade-out alone.
    opacity->shown.clear();
    QTest::mouseClick(hv->Image10, Qt::LeftButton);
    EXPECT_TRUE(Closing);
    ASSERT_TRUE(hv->Timer1->isActive());
    hv->Timer1Timer();
    hv->Timer1Timer();
    QTest::mouseClick(hv->Image10, Qt::LeftButton); // a second click changes nothing
    // Two ticks ran before the second click, so nine remain of the eleven; a restarted fade would
    // need more.
    EXPECT_EQ(tickWhileRunning(), 9);
    // From 255 the values fall by 25 to 5 in ten ticks, and the last one stops at 0 rather than
    // going negative.
    EXPECT_EQ(opacity->shown, (std::vector<int>{230, 205, 180, 155, 130, 105, 80, 55, 30, 5, 0}));
    EXPECT_FALSE(hv->isVisible());
}

TEST_F(ChromeTest, CloseDuringTheFadeInTurnsBack)
{
    // Puts the window halfway through a fade-in: partly opaque, not closing, timer running.
    opacity->alpha = 125;
    Closing = false;
    hv->Timer1->start();
    hv->N14->trigger();
    EXPECT_EQ(tickWhileRunning(), 5);
    // The fade goes down from the 125 already reached, not from 255, so 125 / 25 = 5 ticks are
    // enough.
    EXPECT_EQ(opacity->shown, (std::vector<int>{100, 75, 50, 25, 0}));
    EXPECT_FALSE(hv->isVisible());
}

TEST_F(ChromeTest, WithoutOpacityTheWindowShowsAtOnceAndClosesOnTheFirstTick)
{
    opacity->supported = false;
    Closing = false;
    hv->Timer1->start();
    EXPECT_EQ(tickWhileRunning(), 1);
    // Without support there are no intermediate steps: the single tick sets full opacity and stops
    // the timer.
    EXPECT_EQ(opacity->shown, (std::vector<int>{255}));
    EXPECT_FALSE(hv->Timer1->isActive()) << "an idle window must not keep a timer running";
    EXPECT_TRUE(hv->isVisible());

    QTest::mouseClick(hv->Image10, Qt::LeftButton);
    EXPECT_EQ(tickWhileRunning(), 1);
    EXPECT_FALSE(hv->isVisible());
}

TEST_F(ChromeTest, CompactTileAndStayOnTop)
{
    struct Case {
        const char *what;
        bool onTopChosen;
    };
    for (const Case &c : {Case{"normal window", false}, Case{"stay-on-top chosen", true}}) {
        // Each case gets a fresh window, so the stay-on-top choice of one cannot leak into the
        // next.
        hv = std::make_unique<THV>();
        hv->show();
        if (c.onTopChosen)
            QTest::mouseClick(hv->Image13, Qt::LeftButton);
        EXPECT_EQ(IsStayOnTop(hv.get()), c.onTopChosen) << c.what;
        EXPECT_EQ(hv->N11->isChecked(), c.onTopChosen) << c.what;
        const QPoint corner = hv->pos();

        QTest::mouseClick(hv->Image12, Qt::LeftButton);
        EXPECT_EQ(hv->size(), QSize(34, 23)) << c.what;
        EXPECT_EQ(hv->pos(), corner) << c.what;
        EXPECT_TRUE(hv->Compact());
        EXPECT_TRUE(hv->Image9->isVisible()) << c.what;
        // The tile stays on top whatever the user chose; leaving it must bring that choice back,
        // which the check after the double click confirms.
        EXPECT_TRUE(IsStayOnTop(hv.get())) << c.what;
        EXPECT_FALSE(hv->N11->isVisible()) << c.what;

        QTest::mouseDClick(hv->Image7, Qt::LeftButton); // the icon's double click leaves the tile
        EXPECT_EQ(hv->size(), QSize(382, 497)) << c.what;
        EXPECT_EQ(hv->pos(), corner) << c.what;
        EXPECT_FALSE(hv->Image9->isVisible()) << c.what;
        EXPECT_TRUE(hv->N11->isVisible()) << c.what;
        EXPECT_EQ(IsStayOnTop(hv.get()), c.onTopChosen) << c.what;

        hv->N15->trigger(); // the menu's forwarder
        EXPECT_TRUE(hv->Compact()) << c.what;
        hv->N15->trigger();
        EXPECT_FALSE(hv->Compact()) << c.what;
    }
}

// A window manager with a smallest window size (sway: 75 x 50) makes the tile larger than
// asked: the tile then fills it, nothing of the body shows, a press beside the icon still
// drags, and the window comes back whole.
TEST_F(ChromeTest, ATileMadeLargerByTheManagerStaysATile)
{
    // Despite its name, this is the full window before it shrinks, kept for the comparison at the
    // end.
    const QImage tile = hv->grab().toImage();
    QTest::mouseClick(hv->Image12, Qt::LeftButton);
    const QImage small = hv->grab().toImage();
    ASSERT_EQ(small.size(), QSize(34, 23));
    // What the manager does: the window gets more than its fixed size.
    hv->setMinimumSize(0, 0);
    // Qt clamps resize to the minimum and maximum, so both limits must be lifted or the tile would
    // stay at 34 x 23.
    hv->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    hv->resize(75, 50);
    ASSERT_TRUE(hv->Compact());
    const QImage large = hv->grab().toImage();
    // Every pixel beside the icon is the tile's band, drawn larger: blue over red and green.
    const QRect icon = hv->Panel29->geometry();
    for (const QPoint at : {QPoint(70, 45), QPoint(40, 40), QPoint(5, 30), QPoint(45, 10)}) {
        // Guards the sample points themselves: one lying on the icon would say nothing about the
        // band around it.
        ASSERT_FALSE(icon.contains(at));
        const QColor c = large.pixelColor(at);
        EXPECT_GT(c.blue(), c.red() + 40) << at.x() << "," << at.y() << " shows " << qPrintable(c.name());
        // The cover has to be the topmost child here, or a body control hidden under the larger
        // tile would take the press.
        EXPECT_EQ(hv->childAt(at), hv->TileCover) << at.x() << "," << at.y() << ": a press there would not drag";
    }
    // The press reaches the window's own surface, where a drag starts.
    struct Presses : QObject {
        int seen = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            seen += e->type() == QEvent::MouseButtonPress;
            // Returning false lets the event go on, so counting does not change what the press
            // does.
            return false;
        }
    } presses;
    hv->installEventFilter(&presses);
    // Sent to the native window rather than to a chosen widget, so Qt's own routing decides who
    // receives it.
    QTest::mouseClick(hv->windowHandle(), Qt::LeftButton, {}, QPoint(60, 40));
    hv->removeEventFilter(&presses);
    EXPECT_EQ(presses.seen, 1) << "the press did not reach the window's surface";

    hv->N15Click();
    EXPECT_EQ(hv->size(), QSize(382, 497));
    EXPECT_FALSE(hv->TileCover->isVisible());
    EXPECT_EQ(hv->grab().toImage(), tile) << "the body does not show as before";
}

TEST_F(ChromeTest, StayOnTopFollowsTheWindowsRealState)
{
    // Changing window flags through Qt can recreate the native window; an unchanged id shows that
    // the state was switched in place.
    const WId id = hv->winId();
    hv->N11->trigger();
    EXPECT_TRUE(IsStayOnTop(hv.get()));
    EXPECT_TRUE(hv->N11->isChecked());
    EXPECT_EQ(hv->winId(), id) << "stay-on-top made a new native window";
    EXPECT_TRUE(hv->isVisible());
    QTest::mouseClick(hv->Image13, Qt::LeftButton);
    EXPECT_FALSE(IsStayOnTop(hv.get()));
    EXPECT_FALSE(hv->N11->isChecked());
}

TEST_F(ChromeTest, TitleButtonsShowFourteenPixelsOfTheirPictures)
{
    for (PictureControl *image : {hv->Image13, hv->Image11, hv->Image12, hv->Image10}) {
        EXPECT_EQ(image->geometry(), QRect(-5, -5, 24, 24)) << image->objectName().toStdString();
        EXPECT_EQ(image->parentWidget()->size(), QSize(14, 14)) << image->objectName().toStdString();
    }
    const QStringList items = {"N18", "N15", "N16", "N11", "N12", "N13", "N14"}; // the loupe first
    QStringList actual;
    for (QAction *a : hv->PopupMenu4->actions())
        actual << a->objectName();
    EXPECT_EQ(actual, items);
}

} // namespace
} // namespace hv
