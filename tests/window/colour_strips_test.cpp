/*
 * Tests the two swatch strips under the colour controls: Image1 holds the palette the user fills
 * by hand, Image2 the history that grows as the current colour changes. The tests add colours,
 * click on computed positions, and read the strips back as lists with the newest swatch first.
 * Clicking a swatch makes its colour current, and that change may itself add to the history, so
 * the history is saved before such a click.
 */
#include "main_window_fixture.h"

#include "graphics/system_colours.h"

#include <QAction>

namespace hv {
namespace {

constexpr TColor Maroon = rgb(128, 0, 0);
constexpr TColor Black = rgb(0, 0, 0);

using ColourStripsTest = MainWindowTest;

// Cells repeat every 15 pixels, so the centres lie at 7, 22, 37 and so on; the last pixel of each
// step, such as 14 or 29, is the gap.
QPoint SwatchCentre(int k) { return {15 * k + 7, 8}; }

TEST_F(ColourStripsTest, AddButtonAndMenuAddTheCurrentColourEveryTime)
{
    QTest::mouseClick(hv->SpeedButton1, Qt::LeftButton);
    hv->N1->trigger();
    // From maroon all three channels change, so the history gains (1,0,0), (1,2,0) and (1,2,3), in
    // that order.
    hv->SetCurrentColor(rgb(1, 2, 3));
    QTest::mouseClick(hv->SpeedButton1, Qt::LeftButton);
    // Maroon appears twice: adding the same colour again is not suppressed.
    EXPECT_EQ(swatches(hv->Image1), (std::vector<TColor>{rgb(1, 2, 3), Maroon, Maroon}));
    // Adding to the palette records nothing on the history strip.
    EXPECT_EQ(swatches(hv->Image2), (std::vector<TColor>{rgb(1, 2, 3), rgb(1, 2, 0), rgb(1, 0, 0), Maroon, Black}));
}

TEST_F(ColourStripsTest, EveryMouseButtonPicksFromBothStrips)
{
    hv->SetCurrentColor(rgb(50, 60, 70));
    QTest::mouseClick(hv->SpeedButton1, Qt::LeftButton);
    hv->SetCurrentColor(rgb(200, 0, 0));

    QTest::mouseClick(hv->Image1, Qt::RightButton, {}, SwatchCentre(0));
    EXPECT_EQ(current(), rgb(50, 60, 70));

    // Taken before the click, because the pick pushes new swatches and moves the others along.
    const auto history = swatches(hv->Image2);
    const int last = static_cast<int>(history.size()) - 1;
    QTest::mouseClick(hv->Image2, Qt::MiddleButton, {}, SwatchCentre(last));
    EXPECT_EQ(current(), history[static_cast<std::size_t>(last)]);
}

TEST_F(ColourStripsTest, GapsAndEmptyCellsDoNotPick)
{
    hv->SetCurrentColor(rgb(9, 9, 9));
    QTest::mouseClick(hv->SpeedButton1, Qt::LeftButton);
    hv->SetCurrentColor(rgb(40, 40, 40));
    const auto before = swatches(hv->Image2);
    // Two gaps, the centre of cell 10, which is still empty on both strips, and a point at the far
    // right edge.
    for (QPoint p : {QPoint(14, 8), QPoint(29, 3), QPoint(15 * 10 + 7, 8), QPoint(253, 16)}) {
        QTest::mouseClick(hv->Image1, Qt::LeftButton, {}, p);
        QTest::mouseClick(hv->Image2, Qt::LeftButton, {}, p);
        EXPECT_EQ(current(), rgb(40, 40, 40)) << p.x() << "," << p.y();
    }
    EXPECT_EQ(swatches(hv->Image2), before);
}

TEST_F(ColourStripsTest, ClearingThePaletteMakesButtonFacePickable)
{
    QTest::mouseClick(hv->SpeedButton1, Qt::LeftButton);
    hv->N3->trigger();
    const TColor face = ColorToRGB(clBtnFace);
    // Clearing fills the whole bitmap, gaps included, which is why the click on a former gap below
    // now picks.
    const Bitmap &b = hv->Image1->bitmap();
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            ASSERT_EQ(b.pixel(x, y), face) << x << "," << y;

    QTest::mouseClick(hv->Image1, Qt::LeftButton, {}, QPoint(14, 8)); // a former separator
    EXPECT_EQ(current(), face);
}

TEST_F(ColourStripsTest, SwatchColoursSurviveBeingPushedAlongAndOutOfSight)
{
    const TColor white = rgb(255, 255, 255);
    hv->SetCurrentColor(white);
    QTest::mouseClick(hv->SpeedButton1, Qt::LeftButton);
    // White and these sixteen make 17 swatches, which fill the strip: 17 cells of 14 pixels and 16
    // gaps are 254 pixels.
    for (int i = 1; i <= 16; ++i) {
        hv->SetCurrentColor(rgb(i, 0, 0));
        QTest::mouseClick(hv->SpeedButton1, Qt::LeftButton);
    }
    const auto full = swatches(hv->Image1);
    ASSERT_EQ(full.size(), 17u);
    EXPECT_EQ(full.back(), white);
    hv->SetCurrentColor(rgb(17, 0, 0));
    QTest::mouseClick(hv->SpeedButton1, Qt::LeftButton);
    const auto after = swatches(hv->Image1);
    ASSERT_EQ(after.size(), 17u);
    EXPECT_EQ(after.front(), rgb(17, 0, 0));
    // The eighteenth colour pushes white out, and the oldest one left is the first of the loop.
    EXPECT_EQ(after.back(), rgb(1, 0, 0));
    // Scans the whole row, gaps too, so that no sliver of the dropped swatch remains at the edge.
    for (int x = 0; x < 254; ++x)
        EXPECT_NE(hv->Image1->bitmap().pixel(x, 8), white) << x;
}

} // namespace
} // namespace hv
