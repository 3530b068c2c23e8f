// The full-screen loupe on Qt's offscreen platform: what it shows and takes, its keys, the
// window's routes to it (Ctrl+P's, a start's with --pick) and the setting it shares with the
// picker.
#include "picker_fixture.h"
#include "recording_desktop.h"

#include "picker/loupe.h"
#include "shell/loupe_route.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenu>
#include <QTimer>
#include <QWheelEvent>

namespace hv {
namespace {

// A loupe over a named screen of 1024 x 768 on two monitors side by side, run or not.
class LoupeTest : public ::testing::Test {
protected:
    LoupeTest()
        : frozen(FrozenScreen::FromCopy(NamedScreen(1024, 768), QRect(0, 0, 1024, 768)))
        , layout{{0, 0, 1024, 768}, {{0, 0, 512, 768}, {512, 0, 1024, 768}}}
    {
    }

    std::unique_ptr<Loupe> make(LoupeOptions options = {})
    {
        return std::make_unique<Loupe>(*frozen, layout, std::move(options));
    }

    // Runs the loupe while `inside` works in it; what it took.
    static std::optional<TColor> run(Loupe &loupe, const std::function<void()> &inside)
    {
        bool ran = false;
        QTimer::singleShot(0, &loupe, [&] {
            ran = true;
            inside();
        });
        const std::optional<TColor> taken = loupe.Run();
        EXPECT_TRUE(ran);
        EXPECT_FALSE(loupe.isVisible()) << "the loupe stayed up";
        return taken;
    }

    std::unique_ptr<FrozenScreen> frozen;
    DesktopLayout layout;
};

TEST_F(LoupeTest, ShowsThePixelsColourAsTheTemplateSaysAndWhereItIs)
{
    LoupeOptions options;
    options.describe = [](TColor c) { return QStringLiteral("rgb(%1 %2 %3)").arg(redOf(c)).arg(greenOf(c)).arg(blueOf(c)); };
    auto loupe = make(options);
    loupe->LookAt({600, 300});
    EXPECT_EQ(loupe->Colour(), Named(600, 300));
    EXPECT_EQ(loupe->ColourText().toStdString(), "rgb(88 44 18)");
    EXPECT_EQ(loupe->PlaceText(), QStringLiteral("x=600 y=300, монитор 2"));
    // Without a template, #RRGGBB.
    auto plain = make();
    plain->LookAt({600, 300});
    EXPECT_EQ(plain->ColourText(), QStringLiteral("#582C12"));
    // Outside the copy, nothing to take and nothing to say.
    plain->LookAt({1100, 300});
    EXPECT_EQ(plain->Colour(), std::nullopt);
    EXPECT_EQ(plain->ColourText(), QStringLiteral("—"));
}

TEST_F(LoupeTest, KeysMoveByOnePixelOrTenChooseTheAreaAndTheWheelTheMagnification)
{
    auto loupe = make();
    loupe->LookAt({510, 100});
    QTest::keyClick(loupe.get(), Qt::Key_Right);
    QTest::keyClick(loupe.get(), Qt::Key_Right);
    EXPECT_EQ(loupe->Pixel(), (Point{512, 100})) << "onto the second monitor";
    QTest::keyClick(loupe.get(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(loupe.get(), Qt::Key_Left);
    EXPECT_EQ(loupe->Pixel(), (Point{511, 110}));
    QTest::keyClick(loupe.get(), Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(loupe.get(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(loupe->Pixel(), (Point{511, 90}));

    // 3 and 5 take the mean around the pixel, as the picker's list does; 1 the pixel.
    EXPECT_EQ(loupe->Radius(), 0);
    QTest::keyClick(loupe.get(), Qt::Key_3);
    EXPECT_EQ(loupe->Radius(), 1);
    EXPECT_EQ(loupe->Colour(), AverageAround(frozen->Copy(), {511, 90}, 1));
    QTest::keyClick(loupe.get(), Qt::Key_5);
    EXPECT_EQ(loupe->Radius(), 2);
    QTest::keyClick(loupe.get(), Qt::Key_1);
    EXPECT_EQ(loupe->Colour(), Named(511, 90));

    EXPECT_EQ(loupe->Zoom(), 8);
    const auto wheel = [&](int delta) {
        QWheelEvent e(QPointF(10, 10), loupe->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(loupe.get(), &e);
    };
    wheel(120);
    EXPECT_EQ(loupe->Zoom(), 12);
    for (int k = 0; k < 10; ++k)
        wheel(120);
    EXPECT_EQ(loupe->Zoom(), 32);
    for (int k = 0; k < 10; ++k)
        wheel(-120);
    EXPECT_EQ(loupe->Zoom(), 4);
}

TEST_F(LoupeTest, ReturnOrAClickTakesEscapeOrTheRightButtonGivesUp)
{
    auto loupe = make();
    EXPECT_EQ(run(*loupe,
                  [&] {
                      loupe->LookAt({40, 50});
                      QTest::keyClick(loupe.get(), Qt::Key_Return);
                  }),
              Named(40, 50));
    EXPECT_EQ(run(*loupe, [&] { QTest::keyClick(loupe.get(), Qt::Key_Escape); }), std::nullopt);
    EXPECT_EQ(run(*loupe, [&] { QTest::mouseClick(loupe.get(), Qt::RightButton); }), std::nullopt);
    // A place no monitor shows takes nothing: the loupe stays until given up.
    EXPECT_EQ(run(*loupe,
                  [&] {
                      loupe->LookAt({1100, 900});
                      QTest::keyClick(loupe.get(), Qt::Key_Return);
                      EXPECT_TRUE(loupe->isVisible());
                      loupe->Cancel();
                  }),
              std::nullopt);
}

// The window's route: what the loupe takes becomes current as a pick through the picker
// does; from a start with --pick its text goes to the clipboard too. The area taken is the
// picker's own choice, both ways.
class WindowLoupeTest : public PickerTest {
protected:
    void openAndTake(bool toClipboard, const std::function<void(Loupe &)> &inside)
    {
        bool ran = false;
        QTimer::singleShot(0, hv.get(), [&] {
            ASSERT_NE(hv->ActiveLoupe, nullptr) << "no loupe";
            ran = true;
            inside(*hv->ActiveLoupe);
        });
        hv->OpenLoupe(toClipboard);
        EXPECT_TRUE(ran);
        EXPECT_EQ(hv->ActiveLoupe, nullptr);
    }
};

TEST_F(WindowLoupeTest, TheColourTakenBecomesCurrentAndGoesToTheClipboardFromAStart)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    const TColor before = current();
    openAndTake(false, [](Loupe &loupe) {
        loupe.LookAt({300, 200});
        QTest::keyClick(&loupe, Qt::Key_Return);
    });
    EXPECT_EQ(current(), Named(300, 200));
    const std::vector<TColor> history = swatches(hv->Image2);
    EXPECT_NE(std::find(history.begin(), history.end(), before), history.end()) << "the colour left is not on the history strip";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before")) << "Ctrl+P copies nothing";

    openAndTake(true, [](Loupe &loupe) {
        loupe.LookAt({7, 9});
        QTest::keyClick(&loupe, Qt::Key_Return);
    });
    EXPECT_EQ(current(), Named(7, 9));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), hv->Edit1->text()) << "a start with --pick copies the text";

    // Given up: nothing changes.
    openAndTake(true, [](Loupe &loupe) { QTest::keyClick(&loupe, Qt::Key_Escape); });
    EXPECT_EQ(current(), Named(7, 9));
}

TEST_F(WindowLoupeTest, TheAreaIsThePickersChoiceBothWays)
{
    form->AreaBox->setCurrentIndex(2);
    openAndTake(false, [](Loupe &loupe) {
        EXPECT_EQ(loupe.Radius(), 2);
        QTest::keyClick(&loupe, Qt::Key_3);
        loupe.LookAt({100, 100});
        QTest::keyClick(&loupe, Qt::Key_Return);
    });
    EXPECT_EQ(form->AreaBox->currentIndex(), 1);
    EXPECT_EQ(current(), AverageAround(*capture->screen, {100, 100}, 1));
}

TEST_F(WindowLoupeTest, WithoutACopyOfTheScreenItSaysWhyAndChangesNothing)
{
    std::vector<QString> calls;
    SetDesktop(std::make_unique<RecordingDesktop>(&calls));
    capture->screen.reset();
    const TColor before = current();
    hv->OpenLoupe();
    EXPECT_EQ(hv->ActiveLoupe, nullptr);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].contains(TForm4::FailureText(CaptureFailure::Failed))) << calls[0].toStdString();
    EXPECT_EQ(current(), before);
    SetDesktop(nullptr);
}

// The window menu (which the tray shows too) offers it first, with Ctrl+P, the key the
// window takes for it (tried by real keys in the end-to-end tests).
TEST_F(WindowLoupeTest, TheWindowMenuOpensItWithCtrlPBeside)
{
    bool opened = false;
    QTimer::singleShot(50, hv.get(), [&] {
        opened = hv->ActiveLoupe != nullptr;
        if (hv->ActiveLoupe)
            hv->ActiveLoupe->Cancel();
    });
    hv->N18->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened; }, 5000)) << "the window menu's entry opened no loupe";
    EXPECT_EQ(hv->N18->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(hv->PopupMenu4->actions().first(), hv->N18);
}

} // namespace
} // namespace hv
