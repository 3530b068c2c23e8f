/*
 * Moves the pointer over the main window's controls and checks what the status line then says.
 * Every test goes through moveTo(), which sends a mouse move, runs the hint tracker's idle step
 * and returns the line. Several expected read-outs rest on the start colour (128, 0, 0), so the
 * order of steps matters once a test clicks or sets a colour.
 */
#include "main_window_fixture.h"

#include "controls/hint_tracker.h"
#include "controls/picture_control.h"
#include "controls/status_bar.h"
#include "controls/ui_support.h"

namespace hv {
namespace {

class HintsTest : public MainWindowTest {
protected:
    // Moves the pointer over a control and lets the program become idle.
    QString moveTo(QWidget *w, QPoint at)
    {
        QTest::mouseMove(w, at);
        // Run by hand, so the line is up to date when it is read and no test has to wait for the
        // event loop.
        hv->Hints->idle();
        return hv->StatusBar1->text();
    }

    const QString switchedOff = QStringLiteral("Для активизации подсказки включите галочку справа");
};

TEST_F(HintsTest, PicturesReadOutThePixelUnderThePointer)
{
    EXPECT_EQ(moveTo(hv->aPalImage1, {31, 1}), QStringLiteral("Цветовые оттенки ( r=255 g=15 b=7 )"));
    EXPECT_EQ(moveTo(hv->cPalImage1, {6, 0}), QStringLiteral("Оттенки серого ( r=255 g=255 b=255 )"));
    EXPECT_EQ(moveTo(hv->Image6, {3, 63}), QStringLiteral("Насыщенность цвета ( r=128 g=0 b=0 )"));
    EXPECT_EQ(moveTo(hv->bPalImage2, {1, 1}), QStringLiteral("Уточнение цвета ( r=121 g=0 b=0 )"));
    // Called directly, without a pointer move or an idle step: the read-out lands in the control's
    // own hint, so HintOf() is checked instead of the line.
    hv->ShowPixelHint(hv->aPalImage1, 0, 0, QStringLiteral("Цветовые оттенки"));
    EXPECT_EQ(HintOf(hv->aPalImage1), QStringLiteral("Цветовые оттенки ( r=7 g=7 b=7 )"));
}

TEST_F(HintsTest, StripsReadOutSwatchesAndEmptyCellsEmptyTheLine)
{
    EXPECT_EQ(moveTo(hv->Image2, {3, 3}), QStringLiteral("Предыдущие и смежные цвета ( r=128 g=0 b=0 )"));
    EXPECT_EQ(moveTo(hv->Image2, {14, 3}), QString()); // the gap
    EXPECT_EQ(HintOf(hv->Image2), QString());
    EXPECT_EQ(moveTo(hv->Image1, {100, 3}), QString()); // empty palette
    QTest::mouseClick(hv->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(moveTo(hv->Image1, {4, 3}), QStringLiteral("Пользовательская палитра ( r=128 g=0 b=0 )"));
}

TEST_F(HintsTest, FixedHintsOfControlsAndTheirInnerParts)
{
    // These pictures are 24 by 24 and start at (-5, -5) in 14 by 14 panels, so (12, 12) is the
    // panel's (7, 7), the middle of the part that shows.
    EXPECT_EQ(moveTo(hv->Image10, {12, 12}), QStringLiteral("Закрыть"));
    EXPECT_EQ(moveTo(hv->Image11, {12, 12}), QStringLiteral("Свернуть"));
    EXPECT_EQ(moveTo(hv->Image12, {12, 12}), QStringLiteral("Уменьшить"));
    EXPECT_EQ(moveTo(hv->Image13, {12, 12}), QStringLiteral("Включение/отключение режима \"поверх всех\""));
    EXPECT_EQ(moveTo(hv->RTrackBar, {100, 10}), QStringLiteral("Красная компонента в базисе RGB"));
    EXPECT_EQ(moveTo(hv->Panel12, {5, 5}), QStringLiteral("Дополнительный цвет ( r=127 g=255 b=255 )"));
    EXPECT_EQ(moveTo(hv->Panel5, {150, 60}), QStringLiteral("Синяя компонента в базисе RGB")); // over a slider's groove
    EXPECT_EQ(moveTo(hv->Panel6, {5, 45}), QString());                                         // an unhinted spot
}

TEST_F(HintsTest, TheSameTextTwiceChangesNothing)
{
    moveTo(hv->aPalImage1, {10, 1});
    // The marker survives only if the tracker leaves the line alone when the hint equals the last
    // one it showed.
    hv->StatusBar1->setText("marker");
    // Another pixel of the same colour: the hint text stays the same.
    hv->SetCurrentColor(rgb(1, 1, 1));
    EXPECT_EQ(moveTo(hv->aPalImage1, {10, 1}), QStringLiteral("marker"));
}

TEST_F(HintsTest, SwitchingOffFreezesTheLineAndOnAgainWaitsForANewHint)
{
    moveTo(hv->aPalImage1, {40, 40});
    QTest::mouseClick(hv->CheckBox1, Qt::LeftButton, {}, QPoint(5, 8));
    ASSERT_FALSE(hv->CheckBox1->isChecked());
    EXPECT_EQ(hv->StatusBar1->text(), switchedOff);
    EXPECT_EQ(moveTo(hv->CheckBox1, {5, 8}), switchedOff);
    const QString pictureHint = HintOf(hv->aPalImage1);
    EXPECT_EQ(moveTo(hv->aPalImage1, {80, 80}), switchedOff);
    EXPECT_EQ(HintOf(hv->aPalImage1), pictureHint); // pictures keep what they had
    EXPECT_EQ(moveTo(hv->Image2, {100, 3}), switchedOff);

    // Back to the switch, which the program sees while idle before the click turns it on.
    EXPECT_EQ(moveTo(hv->CheckBox1, {5, 8}), switchedOff);
    QTest::mouseClick(hv->CheckBox1, Qt::LeftButton, {}, QPoint(5, 8));
    ASSERT_TRUE(hv->CheckBox1->isChecked());
    // The switch has a hint of its own, but the tracker already met it while hints were off, so
    // the notice stays until a control with another hint is reached.
    EXPECT_EQ(moveTo(hv->CheckBox1, {6, 8}), switchedOff);
    EXPECT_EQ(moveTo(hv->RPanel, {5, 5}), QStringLiteral("Красная компонента в базисе RGB"));
}

TEST_F(HintsTest, DialogsCountAsUnhintedPlaces)
{
    // Puts a hint in the line first, so the empty result below shows that the dialog cleared it.
    moveTo(hv->RPanel, {5, 5});
    Form2->show();
    EXPECT_EQ(moveTo(Form2, {100, 200}), QString());
    Form2->hide();
}

} // namespace
} // namespace hv
