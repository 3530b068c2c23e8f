// The main window's keyboard focus, sliders, lists, tabs and double presses as a desktop
// user expects them.
#include "main_window_fixture.h"
#include "recording_colour_dialog.h"

#include "controls/page_control.h"

#include <QApplication>
#include <QStyleOptionSlider>
#include <QTabBar>

namespace hv {
namespace {

class FocusAndInputTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        colourDialog = recordColourDialog();
        QApplication::setActiveWindow(hv.get());
    }

    RecordingColourDialog *colourDialog = nullptr;
};

TEST_F(FocusAndInputTest, AllFiveTabsShowWhole)
{
    QTabBar *tabs = hv->PageControl1->tabBar();
    ASSERT_EQ(tabs->count(), 5);
    const QRect inside = QRect(QPoint(0, 0), hv->PageControl1->size());
    for (int i = 0; i < tabs->count(); ++i) {
        const QRect r(tabs->mapTo(hv->PageControl1, tabs->tabRect(i).topLeft()), tabs->tabRect(i).size());
        EXPECT_TRUE(inside.contains(r)) << "tab " << i << " reaches " << r.right();
        EXPECT_LE(tabs->tabRect(i).right(), tabs->width() - 1) << "tab " << i;
    }
}

TEST_F(FocusAndInputTest, ActivatingTheWindowOrClickingASliderNeverFocusesTheRadioButtons)
{
    EXPECT_NE(QApplication::focusWidget(), hv->RadioButton1);
    QTest::mouseClick(hv->Panel5, Qt::LeftButton, {}, QPoint(100, 5)); // a bare spot
    EXPECT_NE(QApplication::focusWidget(), hv->RadioButton1);

    const TColor before = current();
    QTest::mouseClick(hv->GTrackBar, Qt::LeftButton, {}, QPoint(2, 10));
    EXPECT_EQ(QApplication::focusWidget(), hv->GTrackBar);
    const int g = hv->GTrackBar->position();
    QTest::keyClick(hv->GTrackBar, Qt::Key_Right);
    EXPECT_EQ(hv->GTrackBar->position(), g + 1);
    QTest::keyClick(hv->GTrackBar, Qt::Key_Left);
    QTest::keyClick(hv->GTrackBar, Qt::Key_Left);
    EXPECT_EQ(hv->GTrackBar->position(), g - 1 < 0 ? 0 : g - 1);
    EXPECT_TRUE(hv->RadioButton1->isChecked());
    EXPECT_EQ(redOf(current()), redOf(before));
    QTest::mouseClick(hv->Panel5, Qt::LeftButton, {}, QPoint(100, 5));
    EXPECT_EQ(QApplication::focusWidget(), hv->GTrackBar) << "a bare spot took the focus";
    EXPECT_FALSE(hv->GTrackBar->focusPolicy() & Qt::TabFocus);
}

TEST_F(FocusAndInputTest, SliderThumbIsTenLongAndTheMiddleButtonDoesNothing)
{
    QStyleOptionSlider opt;
    opt.initFrom(hv->RTrackBar);
    opt.orientation = Qt::Horizontal;
    opt.minimum = 0;
    opt.maximum = 255;
    opt.sliderPosition = opt.sliderValue = 128;
    const QRect thumb = hv->RTrackBar->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, hv->RTrackBar);
    EXPECT_EQ(thumb.height(), 10);
    EXPECT_LT(thumb.width(), thumb.height());

    const int r = hv->RTrackBar->position();
    QTest::mouseClick(hv->RTrackBar, Qt::MiddleButton, {}, QPoint(250, 10));
    QTest::mouseClick(hv->RTrackBar, Qt::MiddleButton, {}, QPoint(3, 10));
    EXPECT_EQ(hv->RTrackBar->position(), r);
}

TEST_F(FocusAndInputTest, TemplateListShowsTheFieldColour)
{
    const QImage img = hv->ComboBox1->grab().toImage();
    for (const QPoint p : {QPoint(2, 2), QPoint(img.width() / 2, img.height() - 3)})
        EXPECT_EQ(img.pixelColor(p), QColor(255, 255, 221)) << p.x() << "," << p.y();
}

TEST_F(FocusAndInputTest, EveryPressOfADoubleClickRunsTheMouseDownHandler)
{
    // A double click as the window system delivers it: a press and release, then the
    // second press as a double click. Each press makes the complementary colour
    // current, so two come back.
    const auto doubleClick = [](QWidget *w) {
        QTest::mouseClick(w, Qt::LeftButton);
        QTest::mouseDClick(w, Qt::LeftButton);
    };
    const TColor start = current();
    doubleClick(hv->Panel12);
    EXPECT_EQ(current(), start);
    QTest::mouseClick(hv->Panel12, Qt::LeftButton);
    EXPECT_EQ(current(), start ^ 0x00FFFFFFu);
    // The channel swatches too: two presses of the red swatch give red twice.
    int presses = 0;
    QObject::connect(hv->RPanel, &Panel::mouseDown, [&] { ++presses; });
    doubleClick(hv->RPanel);
    EXPECT_EQ(presses, 2);
}

TEST_F(FocusAndInputTest, NamedColourListChangesOnlyForAnotherEntryAndKeysNeverOpenTheDialog)
{
    ComboList *list = hv->ColorBox1;
    // The entry already shown, chosen again from the opened list: nothing happens.
    hv->SetCurrentColor(rgb(1, 2, 3));
    list->showPopup();
    emit list->activated(list->currentIndex());
    list->hidePopup();
    EXPECT_EQ(current(), rgb(1, 2, 3));

    // Keys on the closed list: colours change as the entries pass, "Custom..." included,
    // without the colour dialog.
    list->setFocus();
    ASSERT_EQ(list->currentText(), "Maroon");
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(current(), rgb(0, 0, 0));
    hv->SetCurrentColor(rgb(9, 9, 9));
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(current(), rgb(0, 0, 0)) << "the custom entry's own colour";
    EXPECT_TRUE(colourDialog->started.empty()) << "keys opened the colour dialog";
}

TEST_F(FocusAndInputTest, PagesTurnWithTheKeyboardFromAnywhereInTheWindow)
{
    colourDialog->answer.reset();
    const std::pair<QKeyCombination, int> turns[] = {
        {Qt::CTRL | Qt::Key_PageDown, 1},
        {Qt::CTRL | Qt::Key_Tab, 2},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, 1},
        {Qt::CTRL | Qt::Key_PageUp, 0},
    };
    for (const auto &[key, page] : turns) {
        QTest::keyClick(hv->RdEdit, key.key(), key.keyboardModifiers());
        EXPECT_EQ(hv->PageControl1->activePageIndex(), page) << QKeySequence(key).toString().toStdString();
    }
    // Back past the first page: the "Win" page, which runs its change handler (the colour
    // dialog) like a click on its tab, and returns to the first page.
    QTest::keyClick(hv->RdEdit, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(colourDialog->started.size(), 1u);
    EXPECT_EQ(hv->PageControl1->activePageIndex(), 0);
}

} // namespace
} // namespace hv
