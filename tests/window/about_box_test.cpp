/*
 * Drives the about box through the main window that opens it. A recording desktop stands in for
 * the real one and writes beeps and opened links into a shared list, which the tests compare in
 * order. Because the box is modal, the checks made while it is open are passed as a callback and
 * run inside it. Other tests build the content without showing the box, or look at the recorded
 * calls after it has closed.
 */
#include "main_window_fixture.h"
#include "recording_desktop.h"

#include "about/about_box.h"
#include "about/contacts.h"
#include "controls/picture_control.h"

#include <QAction>
#include <QLabel>
#include <QTimer>

namespace hv {
namespace {

class AboutBoxTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        form = new TForm5(hv.get());
        auto desktop = std::make_unique<RecordingDesktop>(&calls);
        // Captures whether the box was already on screen at the moment of the sound, which the
        // list of calls alone could not tell.
        desktop->onBeep = [this] { visibleAtBeep = form->isVisible(); };
        SetDesktop(std::move(desktop));
    }
    void TearDown() override
    {
        // The recording desktop points at calls and reads form, so it is taken out before the base
        // class tears the window down.
        SetDesktop(nullptr);
        MainWindowTest::TearDown();
    }

    // Opens the box through `open` and lets `inside` work in it; closes it if left open.
    void about(const std::function<void()> &open, const std::function<void()> &inside) { runModal(form, open, inside); }

    TForm5 *form = nullptr;
    std::vector<QString> calls;
    // Starts true so that a beep that never comes fails the test expecting false.
    bool visibleAtBeep = true;
};

TEST_F(AboutBoxTest, BuiltAtTheFirstOpeningAndShownWithIt)
{
    // The labels are still null here: the form object exists from SetUp, but its content does not.
    EXPECT_EQ(form->Label1, nullptr) << "built before anyone opened it";
    about([&] { hv->Image3Click(); },
          [&] {
              for (QWidget *w : std::initializer_list<QWidget *>{form->Image1, form->Label1, form->Label2, form->Label3,
                                                                 form->Label4, form->Label5, form->Label6, form->SpeedButton1})
                  EXPECT_TRUE(w && w->isVisible()) << (w ? w->objectName().toStdString() : "missing");
          });
}

TEST_F(AboutBoxTest, ShowsNameVersionAndLinksInTheirPlaces)
{
    // Builds the content without opening the box, so the geometry can be read outside a modal
    // loop.
    form->ensureContent();
    EXPECT_EQ(form->size(), QSize(305, 185));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("О программе Huvelo"));
    EXPECT_EQ(form->Image1->geometry(), QRect(8, 8, 161, 160));
    const std::tuple<QLabel *, QPoint, QString> labels[] = {
        {form->Label1, {184, 8}, "Huvelo"},
        {form->Label2, {184, 32}, QStringLiteral("версия 3.1")},
        {form->Label4, {184, 80}, QStringLiteral("бесплатный продукт")},
        {form->Label6, {184, 104}, QString::fromLatin1(WebHost)},
        {form->Label5, {184, 120}, QString::fromLatin1(MailAddress)},
    };
    for (const auto &[label, at, text] : labels) {
        EXPECT_EQ(label->pos(), at) << text.toStdString();
        EXPECT_EQ(label->text(), text);
    }
    // Label3 is left out of the table because only its position is compared, not its text.
    EXPECT_EQ(form->Label3->pos(), QPoint(184, 56));
    EXPECT_TRUE(form->Label1->font().bold());
    EXPECT_TRUE(form->Label6->font().underline());
    EXPECT_EQ(form->Label6->palette().color(QPalette::WindowText), QColor(85, 85, 255));
    EXPECT_EQ(form->Label5->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(form->SpeedButton1->geometry(), QRect(208, 152, 73, 25));
    EXPECT_EQ(form->SpeedButton1->text(), QStringLiteral("  OK  "));
    // The host is shown without the prefix, which is added when the link is opened.
    EXPECT_FALSE(QString::fromLatin1(WebHost).startsWith("www."));
    EXPECT_TRUE(QString::fromLatin1(WebHost).endsWith(".example.org"));
    EXPECT_TRUE(QString::fromLatin1(MailAddress).endsWith("@example.org"));
}

TEST_F(AboutBoxTest, OpensFromThePictureAndTheMenuAlikeAfterTheSound)
{
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"Image3", [&] { QTest::mouseClick(hv->Image3, Qt::LeftButton); }},
        {"N12", [&] { hv->N12->trigger(); }},
    };
    for (const auto &[way, open] : ways) {
        // Both ways share one list and one flag. Without the reset, the second opening would see
        // two beeps, and a false left by the first could hide a missing sound.
        calls.clear();
        visibleAtBeep = true;
        about(open, [&] {
            EXPECT_EQ(calls, (std::vector<QString>{"beep"})) << way;
            QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
        });
        EXPECT_FALSE(visibleAtBeep) << way << ": the sound comes before the box";
    }
}

TEST_F(AboutBoxTest, LinksOpenThroughTheDesktopAndTheBoxStays)
{
    about([&] { hv->Image3Click(); },
          [&] {
              QTest::mouseClick(form->Label6, Qt::LeftButton);
              QTest::mouseClick(form->Label5, Qt::LeftButton);
              EXPECT_TRUE(form->isVisible());
              // Moves the box so that the second opening below can show that the position is kept.
              form->move(40, 50);
          });
    EXPECT_EQ(calls,
              (std::vector<QString>{"beep", QStringLiteral("http://www.") + QLatin1String(WebHost),
                                    QStringLiteral("mailto:") + QLatin1String(MailAddress)}));
    about([&] { hv->Image3Click(); }, [&] { EXPECT_EQ(form->pos(), QPoint(40, 50)); });
}

} // namespace
} // namespace hv
