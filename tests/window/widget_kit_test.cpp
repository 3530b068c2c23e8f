// The widget kit: the event order the program relies on, as the kit gives it.
#include "controls/controls.h"
#include "controls/image_control.h"
#include "controls/panel.h"
#include "controls/ui_support.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace hv {
namespace {

TEST(ReachablePosition, AWindowStaysWhereItsTopStripCanBeSeenAndDraggedElseComesToTheMiddle)
{
    const QSize size(382, 497);
    const QRect left(0, 0, 1280, 1024), right(1280, 0, 1920, 1080);
    // The middle of `left`, the screen passed last: (1280 - 382) / 2 = 449 and (1024 - 497) / 2 =
    // 263 in whole numbers.
    const QPoint middle(449, 263);
    struct Case {
        const char *what;
        QPoint wanted;
        QPoint expected;
    };
    // The labels put the strip at 23 rows: at -20 it keeps 3, too few, and at -15 it keeps 8,
    // enough. Sideways 382 - 370 = 12 pixels are too few and 382 - 300 = 82 are enough. At (1100,
    // 1040) the shorter screen has ended at 1024, but the right edge, 1482, reaches past 1280 into
    // the taller one. At (500, 1070) the right edge is only 882, so neither screen is touched.
    const Case cases[] = {
        {"on the screen", {100, 100}, {100, 100}},
        {"partly off the left edge", {-300, 10}, {-300, 10}},
        {"12 pixels of the strip left", {-370, 10}, middle},
        {"above the top, 3 rows of the strip left", {100, -20}, middle},
        {"8 rows of the strip left", {100, -15}, {100, -15}},
        {"on the second screen", {2000, 500}, {2000, 500}},
        {"below the shorter screen, reaching into the taller one", {1100, 1040}, {1100, 1040}},
        {"below both", {500, 1070}, middle},
        {"far off", {-5000, 90000}, middle},
        // Near the ends of int a sum would wrap back onto a screen.
        {"left near the largest int", {2147483305, 100}, middle},
        {"top near the largest int", {100, 2147483630}, middle},
        {"the smallest int", {-2147483647 - 1, 100}, middle},
        {"both at the smallest int", {-2147483647 - 1, -2147483647 - 1}, middle},
    };
    // 2147483305 + 382 passes the largest int by 40, and 2147483630 + 23 passes it by 6. Signed
    // overflow is undefined in C++, so the edges cannot be worked out in plain int.
    for (const Case &c : cases)
        EXPECT_EQ(ReachablePosition(c.wanted, size, {left, right}, left), c.expected) << c.what;
}

TEST(TrackBar, ChangeRunsAtOnceForCodeAndUserButNotForTheSamePosition)
{
    TrackBar t;
    std::vector<int> seen;
    // The handler reads the position back, so the new value must be stored before the signal goes
    // out.
    QObject::connect(&t, &TrackBar::changed, [&] { seen.push_back(t.position()); });
    t.setPosition(5);
    t.setPosition(5);
    EXPECT_EQ(seen, (std::vector<int>{5}));
    t.triggerAction(QAbstractSlider::SliderSingleStepAdd); // as a drag or key would
    EXPECT_EQ(seen, (std::vector<int>{5, 6}));
    // 300 is held to the top of the range, 255, and the handler already sees the held value.
    t.setPosition(300);
    EXPECT_EQ(t.position(), 255);
    EXPECT_EQ(seen.back(), 255);
}

TEST(RadioButton, CheckingFromCodeUnchecksTheSiblingAndRunsTheClickHandler)
{
    QWidget parent;
    RadioButton a(QStringLiteral("a"), &parent);
    // Radio buttons with the same parent exclude each other by default in Qt, so no button group
    // is needed.
    RadioButton b(QStringLiteral("b"), &parent);
    a.setGeometry(0, 0, 60, 17);
    b.setGeometry(0, 20, 60, 17);
    parent.show();
    int clicksA = 0, clicksB = 0;
    QObject::connect(&a, &RadioButton::click, [&] { ++clicksA; });
    QObject::connect(&b, &RadioButton::click, [&] { ++clicksB; });
    a.setChecked(true);
    EXPECT_EQ(clicksA, 1);
    b.setChecked(true);
    EXPECT_FALSE(a.isChecked());
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(clicksA, 1); // being unchecked is no click
    b.setChecked(true);    // already checked: nothing changes
    EXPECT_EQ(clicksB, 1);
    // The point lies inside the 60 by 17 pixels of `a`. A user's click runs the handler once, as a
    // check from code does, so 1 becomes 2.
    QTest::mouseClick(&a, Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_TRUE(a.isChecked());
    EXPECT_EQ(clicksA, 2);
}

TEST(CheckBox, ClickHandlerRunsOnEveryChangeOfState)
{
    CheckBox c(QStringLiteral("ih"));
    std::vector<bool> seen;
    QObject::connect(&c, &CheckBox::click, [&] { seen.push_back(c.isChecked()); });
    c.setChecked(true);
    c.setChecked(true);
    QTest::mouseClick(&c, Qt::LeftButton, {}, QPoint(5, c.height() / 2));
    c.setChecked(false);
    // Four actions leave two entries: the first check gives true, the repeated one nothing, the
    // mouse click turns the box off and gives false, and the last call finds it off already.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(ComboList, ChangeRunsForTheUserOnly)
{
    ComboList list;
    list.addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    int changes = 0;
    QObject::connect(&list, &ComboList::changed, [&] { ++changes; });
    // Unlike TrackBar, the list stays silent when code sets the index, so code that needs the
    // handler's work done must see to it itself.
    list.setCurrentIndex(2);
    EXPECT_EQ(changes, 0);
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(list.currentIndex(), 1);
    EXPECT_EQ(changes, 1);
}

TEST(MouseReports, ImagesAndPanelsGiveButtonShiftAndOwnPixels)
{
    QWidget parent;
    ImageControl image(&parent);
    image.setGeometry(10, 20, 30, 40);
    Panel panel(&parent);
    panel.setGeometry(50, 20, 30, 40);

    struct Press {
        Qt::MouseButton button;
        Qt::KeyboardModifiers shift;
        int x, y;
    };
    std::vector<Press> presses;
    // One recorder serves both controls because their signals carry the same arguments.
    auto record = [&](Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) { presses.push_back({b, s, x, y}); };
    QObject::connect(&image, &ImageControl::mouseDown, record);
    QObject::connect(&panel, &Panel::mouseDown, record);
    std::vector<QPoint> moves;
    QObject::connect(&image, &ImageControl::mouseMove, [&](Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
        moves.push_back({x, y});
    });

    QTest::mousePress(&image, Qt::RightButton, Qt::ShiftModifier, QPoint(3, 7));
    // The last pixel of a 30 by 40 control. In the parent it would be (79, 59), so a report in the
    // wrong coordinates cannot pass.
    QTest::mousePress(&panel, Qt::MiddleButton, Qt::ControlModifier, QPoint(29, 39));
    QTest::mouseMove(&image, QPoint(4, 9));
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[0].button, Qt::RightButton);
    EXPECT_EQ(presses[0].shift, Qt::ShiftModifier);
    EXPECT_EQ(QPoint(presses[0].x, presses[0].y), QPoint(3, 7));
    EXPECT_EQ(presses[1].button, Qt::MiddleButton);
    EXPECT_EQ(presses[1].shift, Qt::ControlModifier);
    EXPECT_EQ(QPoint(presses[1].x, presses[1].y), QPoint(29, 39));
    // back() on an empty vector is undefined, so the test stops here if no move came. Only the
    // last move counts.
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back(), QPoint(4, 9));
}

TEST(ImageControl, ShowsItsBitmapWithoutConversion)
{
    ImageControl image;
    image.resize(3, 2);
    image.canvas().setPixel(0, 0, rgb(1, 2, 3));
    image.canvas().setPixel(2, 1, rgb(250, 128, 7));
    // grab() runs the control's own painting, so the exact values cover that as well as the
    // bitmap. The pixel positions agree only at a device pixel ratio of 1. The parts of each set
    // colour differ, so swapped channels would show.
    const QImage shown = image.grab().toImage();
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(1, 2, 3));
    EXPECT_EQ(shown.pixelColor(2, 1), QColor(250, 128, 7));
    EXPECT_EQ(shown.pixelColor(1, 0), QColor(255, 255, 255)); // a new bitmap is white
}

TEST(PopupMenus, RightClickOpensTheAttachedMenu)
{
    QWidget control;
    control.resize(20, 20);
    control.show();
    QMenu menu;
    menu.addAction(QStringLiteral("item"));
    AttachPopupMenu(&control, &menu);
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), control.mapToGlobal(QPoint(5, 5)));
    // This menu opens without blocking: sendEvent returns while it is still up, which is why it
    // can be checked directly and has to be hidden by hand.
    QCoreApplication::sendEvent(&control, &e);
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
}

TEST(Fonts, OldFaceNamesMapToAnInstalledFaceWithCyrillicAtTheirPixelHeight)
{
    for (const char *face : {"MS Sans Serif", "Tahoma"}) {
        // As with Windows font heights, a negative number is the character height in pixels, so
        // -11 becomes a pixel size of 11.
        const QFont f = PlatformFont(QString::fromLatin1(face), -11);
        EXPECT_EQ(f.pixelSize(), 11) << face;
        EXPECT_TRUE(QFontMetrics(f).inFont(QChar(0x0416))) << face << " has no Cyrillic"; // Ж
        // QFontInfo tells which face is really used, while the QFont would only repeat the name
        // asked for. One of the two families must be installed where the test runs.
        const QString family = QFontInfo(f).family();
        EXPECT_TRUE(family == QLatin1String("Liberation Sans") || family == QLatin1String("DejaVu Sans"))
            << face << " became " << family.toStdString();
    }
    EXPECT_EQ(PlatformFont(QStringLiteral("MS Sans Serif"), -19).pixelSize(), 19);
}

} // namespace
} // namespace hv
