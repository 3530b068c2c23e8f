// A desktop that must be asked for its screen copy (and may ask the user first): the main
// window waits, and the picker shows only once the copy has come.
#include "picker_fixture.h"

#include "controls/picture_control.h"
#include "controls/status_bar.h"

#include <QMouseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QTimer>

namespace hv {
namespace {

// A desktop that must ask the user first copies the screen as it is when it gets round to
// it: the main window says that it waits, and the picker shows only once the copy came.
class WaitingPickerTest : public PickerTest {
protected:
    void SetUp() override
    {
        PickerTest::SetUp();
        capture->held = true;
        hv->StatusBar1->setText(QStringLiteral("before"));
    }

    // Presses the screen-pick button and runs `meanwhile` while the desktop is asked.
    void pressAndWait(const std::function<void()> &meanwhile)
    {
        bool ran = false;
        QTimer::singleShot(0, hv.get(), [&] {
            ran = true;
            meanwhile();
        });
        QTest::mouseClick(hv->Panel11, Qt::LeftButton);
        EXPECT_TRUE(ran);
    }

    // Everything the wait changed is as before.
    void expectWaitOver(const char *way)
    {
        EXPECT_FALSE(hv->WaitingForScreenCopy()) << way;
        EXPECT_EQ(hv->StatusBar1->text(), QStringLiteral("before")) << way;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << way;
        EXPECT_EQ(hv->Panel11->outerBevel(), Bevel::Raised) << way;
        EXPECT_EQ(hv->Image5->pos(), QPoint(7, 7)) << way;
        EXPECT_FALSE(capture->pending) << way << ": the request outlived the wait";
    }

    static Bitmap NamedScreen()
    {
        Bitmap screen(1024, 768);
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x)
                screen.setPixel(x, y, Named(x, y));
        return screen;
    }
};

TEST_F(WaitingPickerTest, TheMainWindowWaitsAndThePickerOpensOnTheCopy)
{
    bool picked = false;
    pressAndWait([&] {
        ASSERT_TRUE(capture->pending);
        EXPECT_TRUE(hv->WaitingForScreenCopy());
        EXPECT_FALSE(form->isVisible()) << "the picker would be in the desktop's copy";
        EXPECT_EQ(hv->Panel11->outerBevel(), Bevel::Lowered);
        EXPECT_EQ(hv->StatusBar1->text(), QStringLiteral("Ожидание снимка экрана…"));
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        hv->ShowApplicationHint(QStringLiteral("a hint")); // the pointer passing over a control
        EXPECT_EQ(hv->StatusBar1->text(), QStringLiteral("Ожидание снимка экрана…"));

        QTimer::singleShot(0, form, [&] {
            picked = form->isVisible();
            EXPECT_TRUE(form->Image1->isVisible());
            EXPECT_EQ(form->Image1->geometry(), QRect(45, 16, 279, 209));
            QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(100, 50));
            QTest::mouseClick(form->Image2, Qt::LeftButton, {}, QPoint(159, 119));
            QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
        });
        capture->pending->Answer(NamedScreen());
    });
    EXPECT_TRUE(picked) << "the picker did not open on the copy";
    EXPECT_EQ(current(), Named(368 + 18, 184 + 13));
    EXPECT_EQ(capture->asked, 1);
    EXPECT_EQ(capture->cancels, 0) << "an answered request was cancelled";
    expectWaitOver("answered");
}

// Each way the desktop can fail says what happened, in place of the overview.
TEST_F(WaitingPickerTest, ARefusalOrSilenceIsToldApartFromOtherFailures)
{
    const std::pair<CaptureFailure, QString> cases[] = {
        {CaptureFailure::Refused, QStringLiteral("Рабочий стол не разрешил снимок экрана.")},
        {CaptureFailure::NoAnswer, QStringLiteral("Рабочий стол не ответил на запрос снимка экрана.")},
        {CaptureFailure::Failed, QStringLiteral("Не удалось получить изображение экрана")},
    };
    for (const auto &[why, says] : cases) {
        bool told = false;
        pressAndWait([&] {
            QTimer::singleShot(0, form, [&] {
                told = form->isVisible() && form->CaptureMessage->isVisible() && form->CaptureMessage->text().startsWith(says);
                EXPECT_FALSE(form->Image1->isVisible());
                EXPECT_FALSE(form->SpeedButton1->isEnabled());
                QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
            });
            capture->pending->Answer(std::nullopt, why);
        });
        EXPECT_TRUE(told) << says.toStdString();
        EXPECT_EQ(capture->cancels, 0);
        expectWaitOver("refused");
    }
}

TEST_F(WaitingPickerTest, ASecondPressEscapeOrHidingWithdrawsTheRequest)
{
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"second press", [&] { QTest::mouseClick(hv->Panel11, Qt::LeftButton); }},
        {"its picture", [&] { QTest::mouseClick(hv->Image5, Qt::LeftButton); }},
        {"its picture, pressed again at once",
         [&] {
             // The second press of a double click comes as a double click of its own.
             QMouseEvent press(QEvent::MouseButtonDblClick, QPointF(12, 12), hv->Image5->mapToGlobal(QPointF(12, 12)),
                               Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(hv->Image5, &press);
         }},
        {"Escape", [&] { QTest::keyClick(hv.get(), Qt::Key_Escape); }},
        {"hidden to the tray", [&] { hv->xTrayIcon1Click(); }},
    };
    for (const auto &[way, withdraw] : ways) {
        WindowShown = true;
        hv->show();
        const TColor before = current();
        const std::vector<TColor> history = swatches(hv->Image2);
        const int cancels = capture->cancels;
        bool opened = false;
        QTimer::singleShot(0, form, [&] { opened = true; });
        pressAndWait([&] {
            ASSERT_TRUE(capture->pending) << way;
            withdraw();
        });
        EXPECT_EQ(capture->cancels, cancels + 1) << way;
        EXPECT_FALSE(form->isVisible()) << way;
        EXPECT_EQ(current(), before) << way;
        EXPECT_EQ(swatches(hv->Image2), history) << way;
        expectWaitOver(way);
        QCoreApplication::processEvents();
        EXPECT_FALSE(opened && form->isVisible()) << way;
    }
    // The next press asks again.
    const int asked = capture->asked;
    pressAndWait([&] { hv->WithdrawScreenCopy(); });
    EXPECT_EQ(capture->asked, asked + 1);
}

TEST_F(WaitingPickerTest, AnotherAskForThePickerWhileWaitingKeepsTheOneRequest)
{
    pressAndWait([&] {
        hv->PickOnRequest();
        QCoreApplication::processEvents();
        EXPECT_TRUE(hv->WaitingForScreenCopy());
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(capture->asked, 1);
        hv->WithdrawScreenCopy();
    });
    EXPECT_EQ(capture->asked, 1);
}

} // namespace
} // namespace hv
