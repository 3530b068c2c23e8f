#include "picker_fixture.h"

#include "picker/picker_view.h"
#include "controls/picture_control.h"
#include "graphics/system_colours.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace hv {
namespace {

TEST_F(PickerTest, EveryControlStandsInItsPlaceInItsParent)
{
    EXPECT_EQ(form->size(), QSize(382, 476));
    EXPECT_EQ(form->windowTitle(), QStringLiteral(" Выбор экранного цвета"));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::Tool));
    struct Place {
        const char *name, *parent;
        // Relative to the parent, as QWidget::geometry() gives it, so a control put into another
        // parent fails even if it looks the same on screen.
        QRect geometry;
    };
    // Panel1 is a sibling of RadioGroup1, not its child, though it lies within the group's frame:
    // 16 + 353 = 369 stays left of 377, and 264 + 157 = 421 stays above 425.
    const Place places[] = {
        {"GroupBox1", "Form4", {8, 8, 369, 233}},      {"Image1", "GroupBox1", {8, 16, 353, 209}},
        {"RadioGroup1", "Form4", {8, 248, 369, 177}},  {"Panel1", "Form4", {16, 264, 353, 157}},
        {"SpeedButton3", "Panel1", {96, 0, 14, 14}},   {"SpeedButton4", "Panel1", {96, 138, 14, 14}},
        {"SpeedButton5", "Panel1", {0, 64, 14, 14}},   {"SpeedButton6", "Panel1", {178, 64, 14, 14}},
        {"Panel2", "Panel1", {15, 15, 162, 122}},      {"Image2", "Panel2", {1, 1, 160, 120}},
        {"GroupBox2", "Panel1", {200, -2, 153, 75}},   {"Panel3", "GroupBox2", {60, 18, 81, 41}},
        {"GroupBox3", "Panel1", {200, 64, 153, 73}},   {"Panel4", "GroupBox3", {60, 18, 81, 41}},
        {"SpinEdit1", "Panel1", {265, 137, 33, 18}},   {"SpeedButton1", "Form4", {128, 440, 97, 25}},
        {"SpeedButton2", "Form4", {256, 440, 97, 25}},
    };
    for (const Place &p : places) {
        // The search starts at the form because names such as Image2 and Panel4 are also used in
        // the main window.
        const auto *w = form->findChild<QWidget *>(p.name);
        ASSERT_NE(w, nullptr) << p.name;
        EXPECT_EQ(w->parentWidget()->objectName(), p.parent) << p.name;
        EXPECT_EQ(w->geometry(), p.geometry) << p.name;
    }
    const std::pair<const char *, QPoint> labelPlaces[] = {
        {"Label1", {16, 20}}, {"Label2", {16, 33}}, {"Label3", {16, 47}},   {"Label4", {16, 20}},
        {"Label5", {16, 33}}, {"Label6", {16, 47}}, {"Label7", {200, 141}}, {"Label8", {301, 141}},
    };
    for (const auto &[name, at] : labelPlaces)
        EXPECT_EQ(form->findChild<QLabel *>(name)->pos(), at) << name;
    EXPECT_EQ(form->GroupBox1->title(), QStringLiteral(" Выберите участок "));
    EXPECT_EQ(form->RadioGroup1->title(), QStringLiteral(" Выберите цвет "));
    EXPECT_EQ(form->GroupBox2->title(), QStringLiteral(" Текущий цвет "));
    EXPECT_EQ(form->GroupBox3->title(), QStringLiteral(" Выбранный цвет "));
    // Before any preview the labels carry no numbers, only their captions.
    EXPECT_EQ(labels(form->Label1, form->Label2, form->Label3), "R= G= B=");
    EXPECT_EQ(form->Label7->text(), QStringLiteral("Сдвижка на"));
    EXPECT_EQ(form->Label8->text(), QStringLiteral("пунктов"));
    EXPECT_EQ(form->SpeedButton1->text(), QStringLiteral("Применить"));
    EXPECT_EQ(form->SpeedButton2->text(), QStringLiteral("  Отмена  "));
    EXPECT_EQ(form->SpinEdit1->typedValue(), 3);
    EXPECT_EQ(form->SpinEdit1->minimum(), 1);
    EXPECT_EQ(form->SpinEdit1->maximum(), 30);
    // Tab passes over the step field; the test of averaged picks relies on Tab reaching AreaBox.
    EXPECT_FALSE(form->SpinEdit1->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(form->Image3->isHidden());
    EXPECT_EQ(form->Image3->size(), QSize(40, 30));
    // Both panels start with the system colour itself, not its RGB value. Panel4's is what gets
    // applied if nothing is chosen first.
    EXPECT_EQ(form->Panel3->color(), clBtnFace);
    EXPECT_EQ(form->Panel4->color(), clBtnFace);
}

TEST_F(PickerTest, AnyButtonOnTheButtonOrItsPictureOpensItLookingPressed)
{
    struct Press {
        const char *what;
        QWidget *on;
        Qt::MouseButton button;
    };
    const Press presses[] = {
        {"left on Panel11", hv->Panel11, Qt::LeftButton},
        {"right on Panel11", hv->Panel11, Qt::RightButton},
        {"middle on Image5", hv->Image5, Qt::MiddleButton},
    };
    int opened = 0;
    for (const Press &p : presses) {
        pick(
            [&] {
                // Each opening takes exactly one new copy of the screen, before the picker shows;
                // the count after the loop confirms that closing takes none.
                EXPECT_EQ(capture->captures, ++opened) << p.what;
                EXPECT_EQ(hv->Panel11->outerBevel(), Bevel::Lowered) << p.what;
                // The picture moves by one pixel right and down, from (7, 7) to (8, 8), while the
                // button is lowered, and goes back once the picker closes.
                EXPECT_EQ(hv->Image5->pos(), QPoint(8, 8)) << p.what;
            },
            p.on, p.button);
        EXPECT_EQ(hv->Panel11->outerBevel(), Bevel::Raised) << p.what;
        EXPECT_EQ(hv->Image5->pos(), QPoint(7, 7)) << p.what;
    }
    EXPECT_EQ(capture->captures, 3);
}

TEST_F(PickerTest, ShowsCentredFirstThenWhereItWasLeft)
{
    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    pick([&] {
        // The dialog itself, whatever frame it has.
        EXPECT_EQ(form->geometry().topLeft(),
                  QPoint(desktop.left() + (desktop.width() - 382) / 2, desktop.top() + (desktop.height() - 476) / 2));
        form->move(30, 40);
    });
    pick([&] { EXPECT_EQ(form->pos(), QPoint(30, 40)); });
}

TEST_F(PickerTest, OverviewKeepsTheScreensAspectAndItsLastRowAndColumn)
{
    pick([&] {
        // The height of 209 sets the scale: 209 x 1024 / 768 = 278.7, so the width becomes 279.
        // The narrower image is centred in its former width of 353: 8 + (353 - 279) / 2 = 45.
        EXPECT_EQ(form->Image1->geometry(), QRect(45, 16, 279, 209));
        const Bitmap &o = form->Image1->bitmap();
        ASSERT_EQ(o.width(), 279);
        ASSERT_EQ(o.height(), 209);
        EXPECT_EQ(o.pixel(0, 0), Named(0, 0));
        // Column 278 and row 208 are the last of the 279 x 209 picture, and both are expected
        // white instead of showing screen pixels.
        EXPECT_EQ(o.pixel(278, 100), 0x00FFFFFFu);
        EXPECT_EQ(o.pixel(100, 208), 0x00FFFFFFu);
        EXPECT_TRUE(form->Image1->isVisible());
        EXPECT_FALSE(form->CaptureMessage->isVisible());
    });
}

TEST_F(PickerTest, SelectPreviewAndApplyTheScreenPixel)
{
    const std::vector<TColor> historyBefore = swatches(hv->Image2);
    pick([&] {
        // 100 x 1023 / 278 = 367.99 and 50 x 767 / 208 = 184.4: the block around (368, 184).
        QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(100, 50));
        EXPECT_EQ(form->Mark(), (Point{100, 50}));
        hover(form->Image2, {0, 0});
        // The zoom's first pixel lies 20 to the left of and 15 above the centre of the block, its
        // last one 18 to the right and 13 below, so the block covers x 348 to 386 and y 169 to
        // 197.
        EXPECT_EQ(form->Panel3->color(), Named(368 - 20, 184 - 15));
        EXPECT_EQ(labels(form->Label1, form->Label2, form->Label3), labelsFor(Named(348, 169)));
        // The right button chooses as well as the left, and does so on the press, with no release
        // needed.
        QTest::mousePress(form->Image2, Qt::RightButton, {}, QPoint(159, 119));
        EXPECT_EQ(form->Panel4->color(), Named(368 + 18, 184 + 13));
        EXPECT_EQ(labels(form->Label4, form->Label5, form->Label6), labelsFor(Named(386, 197)));
        // The preview goes on without touching the choice.
        hover(form->Image2, {80, 60});
        EXPECT_EQ(form->Panel4->color(), Named(386, 197));
        QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
        EXPECT_FALSE(form->isVisible());
    });
    EXPECT_EQ(current(), Named(386, 197));
    const std::vector<TColor> history = swatches(hv->Image2);
    ASSERT_FALSE(history.empty());
    EXPECT_EQ(history.front(), Named(386, 197));
    // The applied colour goes to the front of the history without pushing out the one that was
    // newest before.
    EXPECT_NE(std::find(history.begin(), history.end(), historyBefore.front()), history.end());
}

// The preview follows a drag that began on the zoom only while it is over the zoom: off
// it there is no zoom pixel, and the last one shown stays.
// Two monitors of different heights leave a corner of the desktop's rectangle that no
// monitor shows: it is marked in the copy and nothing there can be previewed or picked.
TEST_F(PickerTest, APlaceNoMonitorShowsCannotBePicked)
{
    // The left monitor is 640 x 768 and the right one 384 x 600, so x 640 to 1023 with y 600 to
    // 767 belongs to neither. The four pixels checked next lie on both sides of that border and in
    // the far corner.
    BlankUnshown(*capture->screen, QRect(0, 0, 1024, 768), {QRect(0, 0, 640, 768), QRect(640, 0, 384, 600)});
    EXPECT_EQ(capture->screen->pixel(639, 767), Named(639, 767));
    EXPECT_EQ(capture->screen->pixel(1023, 599), Named(1023, 599));
    EXPECT_EQ(capture->screen->pixel(640, 600), NoMonitorPixel);
    EXPECT_EQ(capture->screen->pixel(1023, 767), NoMonitorPixel);
    pick([&] {
        // A valid choice and preview come first, so that there is something to keep when the later
        // attempts are refused.
        QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(100, 50));
        QTest::mouseClick(form->Image2, Qt::LeftButton, {}, QPoint(159, 119));
        ASSERT_EQ(form->Panel4->color(), Named(386, 197));
        const TColor preview = form->Panel3->color();

        // The overview's corner brings the block 985..1023 x 739..767 under the zoom.
        QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(278, 208));
        // The whole block lies in the corner that no monitor shows, since 985 is beyond 640 and
        // 739 is beyond 600.
        EXPECT_EQ(form->Image2->bitmap().pixel(80, 60), NoMonitorPixel);
        hover(form->Image2, {80, 60});
        EXPECT_EQ(form->Panel3->color(), preview);
        QTest::mouseClick(form->Image2, Qt::LeftButton, {}, QPoint(80, 60));
        EXPECT_EQ(form->Panel4->color(), Named(386, 197));
        EXPECT_EQ(labels(form->Label4, form->Label5, form->Label6), labelsFor(Named(386, 197)));
        // Apply still works here and hands over the earlier valid choice.
        QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
    });
    EXPECT_EQ(current(), Named(386, 197));
}

// Whatever the area taken (one pixel, 3 x 3, 5 x 5), a drag past the zoom's edges neither
// previews nor picks anything new: the last pixel inside stays shown.
TEST_F(PickerTest, ADragLeavingTheZoomKeepsItsLastPixelShown)
{
    for (int area = 0; area < 3; ++area)
        pick([&] {
            form->AreaBox->setCurrentIndex(area);
            QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(100, 50));
            // Unlike hover(), the move carries a held left button, as in a drag. It is sent
            // straight to the zoom, so the position may lie outside the widget, as it does when
            // the mouse is dragged off it.
            const auto drag = [&](QPoint at) {
                QMouseEvent move(QEvent::MouseMove, at, form->Image2->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                                 Qt::NoModifier);
                QApplication::sendEvent(form->Image2, &move);
            };
            const Bitmap &zoom = form->Image2->bitmap();
            const int w = zoom.width(), h = zoom.height();
            // This press both starts the drag and makes the choice that must stay unchanged until
            // the end.
            QTest::mousePress(form->Image2, Qt::LeftButton, {}, QPoint(20, 20));
            const TColor picked = form->Panel4->color();
            drag({w - 1, h - 1}); // the zoom's last pixel
            const TColor last = form->Panel3->color();
            const QString lastPlace = form->PixelPlace->text();
            // Only the one-pixel area shows the screen pixel's own colour; the larger areas show a
            // mean, so for them just the staying of the value is checked.
            if (area == 0) {
                ASSERT_EQ(zoom.pixel(w - 1, h - 1), Named(368 + 18, 184 + 13));
                ASSERT_EQ(last, Named(368 + 18, 184 + 13));
            }
            // One pixel past the right and bottom edges, far to the right, then one pixel past the
            // left and top. With a width of 160, x = 159 is still inside and x = 160 is out.
            for (const QPoint off : {QPoint(w, h - 1), QPoint(w - 1, h), QPoint(w + 200, 60), QPoint(-1, 60), QPoint(80, -1)}) {
                drag(off);
                EXPECT_EQ(form->Panel3->color(), last) << "area " << area << " at " << off.x() << "," << off.y();
                EXPECT_EQ(labels(form->Label1, form->Label2, form->Label3).toStdString(), labelsFor(last).toStdString())
                    << "area " << area << " at " << off.x() << "," << off.y();
                EXPECT_EQ(form->PixelPlace->text(), lastPlace) << "area " << area;
                EXPECT_EQ(form->Panel4->color(), picked) << "area " << area << ": picked off the zoom";
            }
            QTest::mouseRelease(form->Image2, Qt::LeftButton, {}, QPoint(80, 60));
            form->AreaBox->setCurrentIndex(0);
        });
}

TEST_F(PickerTest, CancelAndTheCloseBoxChangeNothing)
{
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"cancel button", [&] { QTest::mouseClick(form->SpeedButton2, Qt::LeftButton); }},
        {"close box", [&] { form->close(); }},
    };
    for (const auto &[way, close] : ways) {
        const TColor before = current();
        const std::vector<TColor> history = swatches(hv->Image2);
        pick([&] {
            QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(150, 120));
            QTest::mouseClick(form->Image2, Qt::LeftButton, {}, QPoint(40, 40));
            // The choice must differ from the current colour, or a cancel that wrongly applied it
            // would go unnoticed.
            EXPECT_NE(form->Panel4->color(), before);
            close();
            // Both ways must close the picker by themselves; otherwise runModal() would reject it
            // afterwards and hide the failure.
            EXPECT_FALSE(form->isVisible()) << way;
        });
        EXPECT_EQ(current(), before) << way;
        EXPECT_EQ(swatches(hv->Image2), history) << way;
    }
}

TEST_F(PickerTest, ApplyBeforeAnySelectionTakesTheColourThePanelShows)
{
    // The panel holds a system colour, so the expected result is its resolved RGB value. Choosing
    // Button Face in the main window's list instead makes the low bytes current.
    const TColor face = ColorToRGB(clBtnFace);
    pick([&] {
        // Until the first selection the zoom is white.
        hover(form->Image2, {10, 10});
        EXPECT_EQ(labels(form->Label1, form->Label2, form->Label3), "R= 255 G= 255 B= 255");
        QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
    });
    EXPECT_EQ(current(), face);
    EXPECT_EQ(hv->RTrackBar->position(), redOf(face));
    EXPECT_EQ(hv->GTrackBar->position(), greenOf(face));
    EXPECT_EQ(hv->BTrackBar->position(), blueOf(face));
    // Resolved before comparing, so the check holds whether the sample keeps the system colour or
    // its RGB value.
    EXPECT_EQ(ColorToRGB(hv->Panel4->color()), face);
}

// A later opening shows the new screen whole, with the marker where it was left and the
// zoom drawn from the new copy there, so that a press on the zoom takes what the screen
// shows now; "Применить" before any new pick still applies the colour chosen before.
TEST_F(PickerTest, ReopeningShowsTheNewScreenAtTheKeptPlaceAndKeepsTheLastChoice)
{
    pick([&] {
        // Clamped to (273, 205): the marker reaches the last row and column.
        QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(278, 208));
        // The marker's centre stops 6 short of the width and 4 short of the height: 279 - 6 = 273
        // and 209 - 4 = 205.
        EXPECT_EQ(form->Mark(), (Point{273, 205}));
        QTest::mouseClick(form->Image2, Qt::LeftButton, {}, QPoint(80, 60));
    });
    const TColor chosen = form->Panel4->color();
    // The screen has changed since: all green now.
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            capture->screen->setPixel(x, y, rgb(0, 200, 0));
    pick([&] {
        EXPECT_EQ(form->Mark(), (Point{273, 205})) << "the marker moved";
        Bitmap fresh(279, 209);
        Canvas c(fresh);
        // Draws the overview of the changed screen without a marker, so the pixels that differ
        // from the form's picture are those of the marker.
        DrawOverview(c, *capture->screen);
        const Bitmap &o = form->Image1->bitmap();
        int changed = 0;
        for (int y = 0; y < 209; ++y)
            for (int x = 0; x < 279; ++x)
                changed += o.pixel(x, y) != fresh.pixel(x, y);
        EXPECT_EQ(changed, 32) << "not the new screen with one marker on it";
        // Nothing has been clicked in this opening, so the zoom must have been redrawn from the
        // new copy when the picker opened.
        for (const QPoint at : {QPoint(0, 0), QPoint(80, 60), QPoint(159, 119)})
            EXPECT_EQ(form->Image2->bitmap().pixel(at.x(), at.y()), rgb(0, 200, 0)) << "the zoom shows a screen that is gone";
        EXPECT_EQ(form->Panel4->color(), chosen);
        QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
    });
    EXPECT_EQ(current(), chosen);
    pick([&] {
        // Chooses without touching the overview first: the kept marker is enough for the zoom to
        // be usable at once.
        QTest::mouseClick(form->Image2, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_EQ(form->Panel4->color(), rgb(0, 200, 0));
        // A new click on the overview moves the one marker.
        QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(50, 50));
        EXPECT_EQ(form->Mark(), (Point{50, 50}));
    });
}

TEST_F(PickerTest, ArrowsMoveTheMarkerByTheStep)
{
    struct Step {
        const char *text;
        // A pointer to member, so the table can name an arrow button without needing a form; it is
        // resolved by form->*s.arrow below.
        SpeedButton *TForm4::*arrow;
        Point from, to;
    };
    // Text that is no number, empty text and 0 all count as a step of 1, and 31 is cut to 30, so
    // 100 becomes 130. At the edges the marker stops: row 4 is the topmost, and 272 + 3 ends at
    // 273.
    const Step steps[] = {
        {"3", &TForm4::SpeedButton6, {100, 100}, {103, 100}},   {"3", &TForm4::SpeedButton5, {100, 100}, {97, 100}},
        {"10", &TForm4::SpeedButton3, {100, 100}, {100, 90}},   {"10", &TForm4::SpeedButton4, {100, 100}, {100, 110}},
        {"abc", &TForm4::SpeedButton6, {100, 100}, {101, 100}}, {"", &TForm4::SpeedButton4, {100, 100}, {100, 101}},
        {"0", &TForm4::SpeedButton6, {100, 100}, {101, 100}},   {"31", &TForm4::SpeedButton6, {100, 100}, {130, 100}},
        {"3", &TForm4::SpeedButton3, {100, 4}, {100, 4}},       {"3", &TForm4::SpeedButton6, {272, 50}, {273, 50}},
    };
    pick([&] {
        auto *stepField = form->SpinEdit1->findChild<QLineEdit *>();
        ASSERT_NE(stepField, nullptr);
        for (const Step &s : steps) {
            QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(s.from.x, s.from.y));
            const Bitmap zoomBefore = form->Image2->bitmap();
            // The zoom is painted black after its picture has been saved, so an arrow that moves
            // nothing must still redraw it to bring the saved pixel back.
            form->Image2->canvas().brushColor = 0;
            form->Image2->canvas().fillRect({0, 0, 160, 120});
            stepField->setText(s.text);
            QTest::mouseClick(form->*s.arrow, Qt::LeftButton);
            EXPECT_EQ(form->Mark(), s.to) << "step \"" << s.text << "\" from " << s.from.x << "," << s.from.y;
            if (s.to == s.from) { // at an edge the zoom is drawn again, unchanged
                EXPECT_EQ(form->Image2->bitmap().pixel(80, 60), zoomBefore.pixel(80, 60));
            }
        }
    });
}

// The marker keeps clear of the overview's edges, but the arrows go on to the edge, and
// with them the zoom to the screen's outermost pixels.
TEST_F(PickerTest, ArrowsBringTheScreensEdgesUnderTheZoom)
{
    pick([&] {
        auto *stepField = form->SpinEdit1->findChild<QLineEdit *>();
        ASSERT_NE(stepField, nullptr);
        stepField->setText("1");
        QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(7, 7));
        // The marker reaches column 5 after two steps and row 4 after three, then stays. The
        // selected place goes on to (0, 0), which takes all seven.
        for (int i = 0; i < 7; ++i) {
            QTest::mouseClick(form->SpeedButton5, Qt::LeftButton);
            QTest::mouseClick(form->SpeedButton3, Qt::LeftButton);
        }
        EXPECT_EQ(form->Mark(), (Point{5, 4}));
        EXPECT_EQ(form->Selected(), (Point{0, 0}));
        EXPECT_EQ(form->Image2->bitmap().pixel(0, 0), Named(0, 0));
        // From 0 it takes 278 steps to the last column and 208 to the last row. The remaining
        // clicks check that going on at the edge changes nothing.
        for (int i = 0; i < 300; ++i) {
            QTest::mouseClick(form->SpeedButton6, Qt::LeftButton);
            QTest::mouseClick(form->SpeedButton4, Qt::LeftButton);
        }
        EXPECT_EQ(form->Mark(), (Point{279 - 6, 209 - 4}));
        EXPECT_EQ(form->Selected(), (Point{278, 208}));
        // The selected place (278, 208) maps to the screen's last pixel, 278 x 1023 / 278 = 1023
        // and 208 x 767 / 208 = 767, and the zoom's last pixel must show it.
        EXPECT_EQ(form->Image2->bitmap().pixel(159, 119), Named(1023, 767));
    });
}

TEST_F(PickerTest, AWindowHiddenWhileTheScreenIsCopiedOpensNoPicker)
{
    // Runs during the copy, so the window is already hidden by the time the picker would open.
    capture->meanwhile = [&] { hv->hide(); };
    bool shown = false;
    // Would close a picker that opened; goes with the dialog when none did.
    QTimer::singleShot(0, form, [&] {
        shown = form->isVisible();
        form->reject();
    });
    // A plain click instead of pick(), which fails a test when the dialog does not open.
    QTest::mouseClick(hv->Panel11, Qt::LeftButton);
    EXPECT_EQ(capture->captures, 1);
    EXPECT_FALSE(shown);
    // The button must come up again even though no dialog was there to close.
    EXPECT_EQ(hv->Panel11->outerBevel(), Bevel::Raised);
    EXPECT_EQ(hv->Image5->pos(), QPoint(7, 7));
}

TEST_F(PickerTest, WithoutAScreenCopyNothingCanBePickedOrApplied)
{
    // An earlier opening leaves its pixels in the zoom and its choice in the panel.
    pick([&] {
        QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(100, 50));
        QTest::mouseClick(form->Image2, Qt::LeftButton, {}, QPoint(40, 40));
        QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
    });
    const TColor earlierChoice = form->Panel4->color();
    // With no bitmap to give, the next opening has to manage without a copy of the screen.
    capture->screen.reset();
    const TColor before = current();
    const std::vector<TColor> history = swatches(hv->Image2);
    pick([&] {
        EXPECT_TRUE(form->CaptureMessage->isVisible());
        EXPECT_EQ(form->CaptureMessage->text(), QStringLiteral("Не удалось получить изображение экрана"));
        EXPECT_FALSE(form->Image1->isVisible());
        for (SpeedButton *b :
             {form->SpeedButton1, form->SpeedButton3, form->SpeedButton4, form->SpeedButton5, form->SpeedButton6})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(form->SpeedButton2->isEnabled());
        // Image1 is hidden and gets no mouse clicks, so its handler is called directly. The marker
        // left at (100, 50) by the earlier opening is gone and no new one is set.
        form->Image1MouseDown(100, 100);
        EXPECT_EQ(form->Mark(), NoMarker);
        // The zoom shows nothing of the earlier screen, and takes no preview or pick.
        const Bitmap &zoom = form->Image2->bitmap();
        // The empty zoom takes the resolved colour of the panel around it, not the white it shows
        // before a first selection.
        const TColor empty = ColorToRGB(form->Panel2->color());
        for (const auto &[x, y] : {std::pair{0, 0}, {40, 40}, {80, 60}, {159, 119}})
            EXPECT_EQ(zoom.pixel(x, y), empty) << x << "," << y;
        const TColor underBefore = form->Panel3->color();
        hover(form->Image2, {40, 40});
        QTest::mouseClick(form->Image2, Qt::LeftButton, {}, QPoint(40, 40));
        EXPECT_EQ(form->Panel3->color(), underBefore);
        // The earlier choice stays visible in the panel, which is why applying has to be refused
        // separately.
        EXPECT_EQ(form->Panel4->color(), earlierChoice);
        // "Применить", however it is reached, applies nothing.
        form->SpeedButton1Click();
        EXPECT_FALSE(form->isVisible());
    });
    EXPECT_EQ(current(), before);
    EXPECT_EQ(swatches(hv->Image2), history);
    // The next opening with a picture shows it again, and picks from it.
    capture->screen = Bitmap(1024, 768, rgb(1, 2, 3));
    pick([&] {
        EXPECT_TRUE(form->Image1->isVisible());
        EXPECT_FALSE(form->CaptureMessage->isVisible());
        EXPECT_TRUE(form->SpeedButton1->isEnabled());
        EXPECT_EQ(form->Image1->bitmap().pixel(10, 10), rgb(1, 2, 3));
        QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(100, 50));
        QTest::mouseClick(form->Image2, Qt::LeftButton, {}, QPoint(40, 40));
        QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
    });
    // The new screen has a single colour, so this holds wherever in the zoom the pick lands.
    EXPECT_EQ(current(), rgb(1, 2, 3));
}

// The keyboard does what the arrow buttons and "Применить" do.
TEST_F(PickerTest, ArrowKeysMoveTheSelectionAndReturnApplies)
{
    pick([&] {
        QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(100, 100));
        // Keys go where the desktop would send them: to the focus, if any.
        const auto target = [&]() -> QWidget * { return QApplication::focusWidget() ? QApplication::focusWidget() : form; };
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            Point selected;
        };
        // Each key starts from where the one before ended. A plain arrow moves by the step field's
        // 3, so 100 becomes 103 and then 100 again; with Shift it moves by 30, to x = 130 and then
        // to y = 100 - 30 = 70.
        const Key keys[] = {
            {Qt::Key_Right, Qt::NoModifier, {103, 100}},    {Qt::Key_Left, Qt::NoModifier, {100, 100}},
            {Qt::Key_Down, Qt::NoModifier, {100, 103}},     {Qt::Key_Up, Qt::NoModifier, {100, 100}},
            {Qt::Key_Right, Qt::ShiftModifier, {130, 100}}, {Qt::Key_Up, Qt::ShiftModifier, {130, 70}},
        };
        for (const Key &k : keys) {
            QTest::keyClick(target(), k.key, k.modifiers);
            EXPECT_EQ(form->Selected(), k.selected) << k.key;
        }
        QTest::mouseClick(form->Image2, Qt::LeftButton, {}, QPoint(80, 60));
        const TColor chosen = form->Panel4->color();
        // Return must close the form and apply the choice in one go, since the current colour is
        // read while still inside the callback.
        QTest::keyClick(target(), Qt::Key_Return);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(current(), chosen);
    });
}

// On a desktop much wider or taller than the overview's shape one overview point stands for
// more rows than the zoom shows, and some rows come under it from no point: Ctrl with the
// arrows moves the zoom by screen pixels (ten with Shift), so that those are picked too.
TEST_F(PickerTest, CtrlAndTheArrowsBringEveryRowOfAVeryWideDesktopUnderTheZoom)
{
    const struct {
        int w, h;
        const char *name;
    } layouts[] = {{11520, 2160, "three 4K side by side"}, {10240, 2160, "4K, 4K and 1440p"}, {3840, 6480, "three 4K stacked"}};
    for (const auto &l : layouts) {
        // A row that no overview point brings under the zoom.
        const OverviewPlace o = OverviewGeometry(l.w, l.h);
        std::vector<bool> shown(static_cast<std::size_t>(l.h));
        for (int py = 0; py < o.height; ++py) {
            const Rect r = ZoomSource(ZoomCentre({0, py}, l.w, l.h, o.width, o.height), l.w, l.h);
            for (int y = r.top; y < r.bottom; ++y)
                shown[static_cast<std::size_t>(y)] = true;
        }
        const auto missing = std::find(shown.begin(), shown.end(), false);
        ASSERT_NE(missing, shown.end()) << l.name << ": every row is in reach without Ctrl";
        const int row = static_cast<int>(missing - shown.begin());
        capture->screen = NamedScreen(l.w, l.h);
        pick([&] {
            // From the point above it, by tens and then by ones.
            const Point point{o.width / 2, OverviewPointOf({0, row}, l.w, l.h, o.width, o.height).y};
            QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(point.x, point.y));
            const Point centre = ZoomCentre(point, l.w, l.h, o.width, o.height);
            int apart = row - centre.y;
            for (; std::abs(apart) >= 10; apart -= apart > 0 ? 10 : -10)
                QTest::keyClick(form, apart > 0 ? Qt::Key_Down : Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
            for (; apart != 0; apart -= apart > 0 ? 1 : -1)
                QTest::keyClick(form, apart > 0 ? Qt::Key_Down : Qt::Key_Up, Qt::ControlModifier);
            QTest::keyClick(form, Qt::Key_Right, Qt::ControlModifier);
            // The zoom shows the row, one column on, and a press there picks it.
            const TColor wanted = capture->screen->pixel(centre.x + 1, row);
            const Bitmap &zoom = form->Image2->bitmap();
            std::optional<QPoint> at;
            for (int y = 0; y < zoom.height() && !at; ++y)
                for (int x = 0; x < zoom.width() && !at; ++x)
                    if (zoom.pixel(x, y) == wanted)
                        at = QPoint(x, y);
            ASSERT_TRUE(at) << l.name << ": row " << row << " is not under the zoom";
            QTest::mouseClick(form->Image2, Qt::LeftButton, {}, *at);
            EXPECT_EQ(form->Panel4->color(), wanted) << l.name << ", row " << row;
        });
    }
}

// 3 x 3 and 5 x 5 take the mean of the screen pixels around the one under the pointer,
// whose outline the zoom shows; the keyboard reaches the choice; the selected pixel's place
// on the desktop shows beside its colour. One pixel stays as it was.
TEST_F(PickerTest, AnAveragedPickTakesTheMeanAroundThePixelAndShowsWhereItIs)
{
    // Black and white squares around (386, 197), which is white: five whites in its 3 x 3,
    // thirteen in its 5 x 5.
    for (int y = 197 - 2; y <= 197 + 2; ++y)
        for (int x = 386 - 2; x <= 386 + 2; ++x)
            capture->screen->setPixel(x, y, (x + y) % 2 ? rgb(255, 255, 255) : rgb(0, 0, 0));
    pick([&] {
        form->SetDesktopLayout({{0, 0, 1024, 768}, {{0, 0, 512, 768}, {512, 0, 1024, 768}}});
        QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(100, 50)); // zoom (159, 119) shows (386, 197)
        // Copied while one pixel is the chosen area, so it has no outline and can serve for
        // comparison when that choice returns.
        const Bitmap plain = form->Image2->bitmap();
        EXPECT_EQ(form->AreaBox->currentIndex(), 0);

        // The dialog's own focus: the test's windows are never the active one.
        QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, Qt::Key_Tab);
        ASSERT_EQ(form->focusWidget(), form->AreaBox) << "the keyboard does not reach the choice";
        QTest::keyClick(form->AreaBox, Qt::Key_Down);
        ASSERT_EQ(form->AreaBox->currentIndex(), 1);

        hover(form->Image2, {159, 119});
        EXPECT_EQ(form->Panel3->color(), rgb(142, 142, 142)); // 5 x 255 / 9 = 141.7
        EXPECT_NE(form->Image2->bitmap().pixel(159, 119), plain.pixel(159, 119)) << "no outline";
        QTest::mouseClick(form->Image2, Qt::LeftButton, {}, QPoint(159, 119));
        EXPECT_EQ(form->Panel4->color(), rgb(142, 142, 142));
        // The place is that of the pixel in the middle of the averaged area. Its x of 386 is below
        // 512, where the second monitor begins, so it is on monitor 1.
        EXPECT_EQ(form->PixelPlace->text(), QStringLiteral("x=386 y=197, монитор 1"));

        QTest::keyClick(form->AreaBox, Qt::Key_Down);
        QTest::mouseClick(form->Image2, Qt::LeftButton, {}, QPoint(159, 119));
        EXPECT_EQ(form->Panel4->color(), rgb(133, 133, 133)); // 13 x 255 / 25 = 132.6

        form->AreaBox->setCurrentIndex(0);
        // Going back to one pixel must remove the outline, so the whole zoom is compared with the
        // copy taken before any was drawn.
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x)
                ASSERT_EQ(form->Image2->bitmap().pixel(x, y), plain.pixel(x, y)) << "the outline stayed at " << x << "," << y;
        QTest::mouseClick(form->Image2, Qt::LeftButton, {}, QPoint(1, 1)); // (0, 0) would be QTest's "the middle"
        EXPECT_EQ(form->Panel4->color(), Named(348, 169));
        EXPECT_EQ(form->PixelPlace->text(), QStringLiteral("x=348 y=169, монитор 1"));
        // Changing the area after a pick does not work the choice out again: the colour applied
        // below is still that of the single pixel.
        form->AreaBox->setCurrentIndex(1);
        QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
    });
    EXPECT_EQ(current(), Named(348, 169));
    // The choice is kept for the run.
    pick([&] { EXPECT_EQ(form->AreaBox->currentIndex(), 1); });
}

} // namespace
} // namespace hv
