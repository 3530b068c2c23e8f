/*
 * Checks how the main window's palettes, swatches, named-colour list and Win page set the current
 * colour, and how its pictures look at other screen depths. Tests act through mouse events or the
 * list's own signal, then read the result from current(), the sample Panel4 or the history strip.
 * The colour chooser is swapped for a recorder, so a test sets the answer before the step that
 * opens it and reads the starting colour afterwards. Many expectations rest on the window starting
 * in maroon, rgb(128, 0, 0).
 */
#include "main_window_fixture.h"
#include "recording_colour_dialog.h"

#include "palettes/generated_palettes.h"
#include "controls/page_control.h"
#include "controls/image_control.h"

#include <QImage>
#include <QTabBar>

#include <cstdlib>

namespace hv {
namespace {

class PalettesTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // Must run first: it creates the window that recordColourDialog() puts the recorder into.
        MainWindowTest::SetUp();
        colourDialog = recordColourDialog();
    }

    // Chooses an entry of the named-colour list as the user would.
    void choose(int index)
    {
        // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the signal
        // is sent by hand. The index is set first, so that the list already shows the entry when
        // the signal arrives.
        hv->ColorBox1->setCurrentIndex(index);
        emit hv->ColorBox1->activated(index);
    }

    void clickTab(int index)
    {
        // Going through the tab bar makes this a user's click; setActivePageIndex would be a
        // change from code, which the Win page treats differently.
        QTabBar *tabs = hv->PageControl1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }

    // Owned by the window, so it is valid until TearDown destroys hv.
    RecordingColourDialog *colourDialog = nullptr;
};

TEST_F(PalettesTest, EveryButtonPicksThePixelUnderItOnEveryPalette)
{
    struct Place {
        const char *image;
        QPoint at;
    };
    const Place places[] = {{"aPalImage1", {31, 0}},   {"aPalImage1", {200, 100}}, {"cPalImage1", {6, 0}},
                            {"cPalImage1", {11, 127}}, {"aPalImage4", {14, 0}},    {"aPalImage4", {251, 119}},
                            {"aPalImage2", {63, 8}},   {"cPalImage2", {60, 64}},   {"Image6", {5, 20}},
                            {"bPalImage2", {40, 90}}};
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        for (const Place &p : places) {
            // Image6 and bPalImage2 are painted around the current colour, so a fixed start gives
            // every probe the same pictures. It also keeps the previous pick from passing for this
            // one.
            hv->SetCurrentColor(rgb(128, 0, 0));
            auto *image = hv->findChild<ImageControl *>(QLatin1String(p.image));
            ASSERT_NE(image, nullptr) << p.image;
            // Read before the press, because a pick repaints the following palettes and may change
            // this very pixel.
            const TColor under = image->bitmap().pixel(p.at.x(), p.at.y());
            QTest::mousePress(image, button, {}, p.at);
            // Checked while the button is still down: the pick belongs to the press, not to the
            // release.
            EXPECT_EQ(current(), under) << p.image << " button " << button;
            QTest::mouseRelease(image, button, {}, p.at);
        }
    }
}

// Every picture shows its colours on a screen of any depth: drawn on a 10-bit surface, as
// an X screen of depth 30 gives the window, each holds what it holds on a 24-bit one, and
// on a 16-bit one what 16 bits can hold of it.
TEST_F(PalettesTest, EveryPictureShowsItsColoursOnScreensOfAnyDepth)
{
    const auto drawn = [&](QImage::Format format) {
        QImage image(hv->size(), format);
        // Gives a defined colour to whatever the window leaves unpainted.
        image.fill(Qt::white);
        hv->render(&image);
        return image.convertToFormat(QImage::Format_RGB32);
    };
    const QImage plain = drawn(QImage::Format_RGB32);
    const struct {
        QImage::Format format;
        const char *name;
        // Allowed difference per channel, tripled below for the sum over red, green and blue. Ten
        // bits hold any 8-bit value exactly, hence 0; a 5-bit channel of RGB16 moves in steps of
        // about 8, so the sum may differ by 24.
        int tolerance;
    } depths[] = {{QImage::Format_RGB30, "RGB30", 0}, {QImage::Format_BGR30, "BGR30", 0}, {QImage::Format_RGB16, "RGB16", 8}};
    int seen = 0;
    for (const auto &depth : depths) {
        const QImage deep = drawn(depth.format);
        for (ImageControl *picture : hv->findChildren<ImageControl *>()) {
            // Pictures on hidden pages are not drawn, so their place would show something else.
            if (!picture->isVisibleTo(hv.get()) || picture->width() < 4 || picture->height() < 4)
                continue;
            const QPoint at = picture->mapTo(hv.get(), QPoint(picture->width() / 2, picture->height() / 2));
            const QRgb want = plain.pixel(at), got = deep.pixel(at);
            EXPECT_LE(std::abs(qRed(got) - qRed(want)) + std::abs(qGreen(got) - qGreen(want)) +
                          std::abs(qBlue(got) - qBlue(want)),
                      3 * depth.tolerance)
                << picture->objectName().toStdString() << " on " << depth.name << ": " << std::hex << got << " for " << want;
            ++seen;
        }
    }
    // Keeps the test from passing on an empty loop: three depths with at least four pictures each.
    EXPECT_GE(seen, 3 * 4) << "too few pictures looked at";
}

TEST_F(PalettesTest, HuePaletteProbesBecomeCurrent)
{
    // (QTest takes the point (0, 0) for "the middle", so the corner is probed at (0, 1).)
    const std::pair<QPoint, TColor> probes[] = {
        {{0, 1}, rgb(7, 15, 7)}, {{31, 0}, rgb(255, 7, 7)}, {{32, 32}, rgb(7, 7, 31)}, {{255, 127}, rgb(255, 255, 255)}};
    for (const auto &[at, colour] : probes) {
        QTest::mouseClick(hv->aPalImage1, Qt::LeftButton, {}, at);
        EXPECT_EQ(current(), colour);
        // RadioButton2 is not checked here, so the pick goes to the sample's background and not to
        // its font.
        EXPECT_EQ(hv->Panel4->color(), colour);
    }
}

TEST_F(PalettesTest, StartUpPaintsTheFollowingPalettesForMaroon)
{
    // Nothing has been picked yet, so these pixels come from the painting done at start-up.
    EXPECT_EQ(hv->bPalImage2->bitmap().pixel(0, 0), rgb(121, 0, 0));
    EXPECT_EQ(hv->bPalImage2->bitmap().pixel(63, 127), rgb(153, 25, 9));
    EXPECT_EQ(hv->Image6->bitmap().pixel(0, 63), rgb(128, 0, 0));
    EXPECT_EQ(hv->Image6->bitmap().pixel(11, 0), rgb(254, 126, 126));
}

TEST_F(PalettesTest, PickingFromTheFollowingPalettesRepaintsBothAroundTheNewColour)
{
    // The second round starts from the colour picked in the first, so its pixel is read from a
    // repainted picture.
    for (ImageControl *image : {hv->Image6, hv->bPalImage2}) {
        const QPoint at(5, 30);
        const TColor picked = image->bitmap().pixel(at.x(), at.y());
        QTest::mouseClick(image, Qt::LeftButton, {}, at);
        ASSERT_EQ(current(), picked);

        // The expected pictures come from calling the generators directly with the picked colour.
        // This tests that the window repaints both palettes for that colour, whichever one was
        // clicked, not that the generators are right.
        Bitmap expectRefine(64, 128), expectStrip(12, 128);
        Canvas refine(expectRefine), strip(expectStrip);
        DrawRefinePalette(refine, picked);
        DrawSaturationStrip(strip, picked);
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 64; ++x)
                ASSERT_EQ(hv->bPalImage2->bitmap().pixel(x, y), expectRefine.pixel(x, y)) << x << "," << y;
            for (int x = 0; x < 12; ++x)
                ASSERT_EQ(hv->Image6->bitmap().pixel(x, y), expectStrip.pixel(x, y)) << x << "," << y;
        }
        EXPECT_NE(image->bitmap().pixel(at.x(), at.y()), picked); // the pixel under the mouse moved on
    }
}

TEST_F(PalettesTest, NamedColoursPickOnUserChoiceOnly)
{
    EXPECT_EQ(hv->ColorBox1->currentText(), "Maroon");
    EXPECT_EQ(hv->ColorBox1->itemText(0), "Custom...");
    const int navy = hv->ColorBox1->findText("Navy");
    const int money = hv->ColorBox1->findText("Money Green");
    hv->ColorBox1->setCurrentIndex(navy); // from code: nothing happens
    EXPECT_EQ(current(), rgb(128, 0, 0));
    choose(navy);
    EXPECT_EQ(current(), rgb(0, 0, 128));
    choose(money);
    EXPECT_EQ(current(), rgb(192, 220, 192));

    // System colours reach the sample as they are; the other views use their low bytes.
    choose(hv->ColorBox1->findText("Button Face"));
    EXPECT_EQ(hv->Panel4->color(), clBtnFace);
    // Red is the lowest byte of a TColor, so the low bytes 0x00000F read as red 15, green 0, blue
    // 0.
    EXPECT_EQ(current(), rgb(0x0F, 0, 0));
    EXPECT_TRUE(colourDialog->started.empty());
}

TEST_F(PalettesTest, CustomEntryAsksTheDialogFirst)
{
    // No value stands for a cancelled dialog.
    colourDialog->answer = std::nullopt;
    choose(0);
    ASSERT_EQ(colourDialog->started.size(), 1u);
    EXPECT_EQ(colourDialog->started[0], rgb(0, 0, 0)); // black until defined
    EXPECT_EQ(current(), rgb(128, 0, 0));

    colourDialog->answer = rgb(12, 34, 56);
    choose(0);
    EXPECT_EQ(current(), rgb(12, 34, 56));
    // The confirmed colour is kept as the entry's data.
    EXPECT_EQ(hv->ColorBox1->itemData(0).toUInt(), rgb(12, 34, 56));
    choose(0);
    EXPECT_EQ(colourDialog->started.back(), rgb(12, 34, 56)); // starts from the defined colour
}

TEST_F(PalettesTest, SwatchesPickOnLeftClickOnly)
{
    auto swatch = [&](int n) { return hv->findChild<Panel *>(QStringLiteral("Panel%1").arg(n)); };
    QTest::mouseClick(swatch(20), Qt::LeftButton);
    EXPECT_EQ(current(), rgb(192, 192, 192));
    QTest::mouseClick(swatch(21), Qt::LeftButton);
    EXPECT_EQ(current(), rgb(128, 128, 128));
    QTest::mouseClick(swatch(22), Qt::RightButton);
    EXPECT_EQ(current(), rgb(128, 128, 128));
    // A press that ends outside the swatch is no click.
    QTest::mousePress(swatch(23), Qt::LeftButton, {}, QPoint(5, 5));
    // x = 80 lies beyond the swatch's edge.
    QTest::mouseRelease(swatch(23), Qt::LeftButton, {}, QPoint(80, 5));
    EXPECT_EQ(current(), rgb(128, 128, 128));
    for (int n = 13; n <= 28; ++n) {
        QTest::mouseClick(swatch(n), Qt::LeftButton);
        EXPECT_EQ(current(), swatch(n)->color()) << n;
    }
}

TEST_F(PalettesTest, WinPageOpensTheDialogOnTheSampleBackgroundAndCancelChangesNothing)
{
    // Taken beforehand to show that a cancelled dialog adds no swatch.
    const auto history = swatches(hv->Image2);
    colourDialog->answer = std::nullopt;
    clickTab(4);
    ASSERT_EQ(colourDialog->started.size(), 1u);
    EXPECT_EQ(colourDialog->started[0], hv->Panel4->color());
    EXPECT_EQ(current(), rgb(128, 0, 0));
    EXPECT_EQ(swatches(hv->Image2), history);
    // Tab 4 works like a button: after the dialog the first page is active again.
    EXPECT_EQ(hv->PageControl1->activePageIndex(), 0);
}

TEST_F(PalettesTest, WinPageOpensOnTheFontColourForTextAndConfirmPicks)
{
    // Must precede SetCurrentColor, so that the green goes to the font and the dialog then starts
    // from it.
    hv->RadioButton2->setChecked(true);
    hv->SetCurrentColor(rgb(0, 200, 0));
    colourDialog->answer = rgb(1, 2, 3);
    clickTab(4);
    ASSERT_EQ(colourDialog->started.size(), 1u);
    EXPECT_EQ(colourDialog->started[0], rgb(0, 200, 0));
    EXPECT_EQ(current(), rgb(1, 2, 3));
    EXPECT_EQ(hv->Panel4->fontColor(), rgb(1, 2, 3));
    EXPECT_EQ(hv->PageControl1->activePageIndex(), 0);
}

TEST_F(PalettesTest, WinPageSetFromCodeOpensNothingAndOtherPagesNeverDo)
{
    // Set from code, page 4 does stay active, and the clicks below leave from it.
    hv->PageControl1->setActivePageIndex(4);
    EXPECT_EQ(hv->PageControl1->activePageIndex(), 4);
    clickTab(1);
    clickTab(3);
    EXPECT_TRUE(colourDialog->started.empty());
}

TEST_F(PalettesTest, RightHandPalettesShowOnEveryPage)
{
    for (int page = 0; page < 4; ++page) {
        hv->PageControl1->setActivePageIndex(page);
        for (ImageControl *image : {hv->bPalImage2, hv->Image6, hv->cPalImage1}) {
            const QPoint centre = image->mapTo(hv.get(), image->rect().center());
            // childAt gives the topmost visible widget at the point, so a match proves the picture
            // is both shown and not covered by the page.
            EXPECT_EQ(hv->childAt(centre), image) << "page " << page << " " << image->objectName().toStdString();
        }
    }
}

} // namespace
} // namespace hv
