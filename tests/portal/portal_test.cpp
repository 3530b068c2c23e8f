// Screen copies through the desktop portal, against a stand-in portal on a private bus.
#include "support/quiet_stderr.h"
#include "support/screenshot_pattern.h"
#include "window/main_window_fixture.h"

#include "picker/picker_dialog.h"
#include "controls/status_bar.h"
#include "controls/qt_colours.h"
#include "desktop/screen_capture.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QEventLoop>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hvtest {
QString g_fakePortal;
}

namespace hv {
namespace {

const QString PortalName = QStringLiteral("org.freedesktop.portal.Desktop");
const QString Waiting = QStringLiteral("Ожидание снимка экрана…");

TColor PortalColour(int x, int y)
{
    const std::uint32_t p = hvtest::PortalPixel(x, y);
    return rgb(static_cast<int>(p >> 16), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF));
}

// Starts the stand-in portal in one mode and stops it again, waiting until its bus name
// is free for the next test.
class FakePortal {
public:
    explicit FakePortal(const QStringList &args)
    {
        process_.start(hvtest::g_fakePortal, args);
        ready_ = process_.waitForReadyRead(10000) && process_.readLine().trimmed() == "ready";
    }
    ~FakePortal()
    {
        QDBusServiceWatcher gone(PortalName, QDBusConnection::sessionBus(), QDBusServiceWatcher::WatchForUnregistration);
        QEventLoop loop;
        QObject::connect(&gone, &QDBusServiceWatcher::serviceUnregistered, &loop, &QEventLoop::quit);
        process_.terminate();
        process_.waitForFinished(5000);
        if (QDBusConnection::sessionBus().interface()->isServiceRegistered(PortalName)) {
            QTimer::singleShot(5000, &loop, &QEventLoop::quit);
            loop.exec();
        }
    }
    bool ready() const { return ready_; }

    // The next event line that starts with `prefix`, read within `ms`; empty if none.
    QString waitForLine(const QString &prefix, int ms = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            while (process_.canReadLine()) {
                const QString line = QString::fromUtf8(process_.readLine()).trimmed();
                if (line.startsWith(prefix))
                    return line;
            }
            const qint64 left = ms - clock.elapsed();
            if (left <= 0)
                return {};
            QTest::qWait(1);
            process_.waitForReadyRead(static_cast<int>(std::min<qint64>(left, 50)));
        }
    }

private:
    QProcess process_;
    bool ready_ = false;
};

TEST(PortalScreenCapture, TakesThePortalsPixelsExactlyAndRemovesItsFile)
{
    QTemporaryDir folder;
    FakePortal portal({QStringLiteral("ok"), folder.path()});
    ASSERT_TRUE(portal.ready());
    PortalScreenCapture capture;
    for (int round = 0; round < 2; ++round) {
        const std::optional<Bitmap> copy = capture.Capture();
        ASSERT_TRUE(copy.has_value()) << "round " << round;
        ASSERT_EQ(copy->width(), hvtest::PortalScreenWidth);
        ASSERT_EQ(copy->height(), hvtest::PortalScreenHeight);
        for (int y = 0; y < copy->height(); ++y)
            for (int x = 0; x < copy->width(); ++x)
                ASSERT_EQ(copy->pixel(x, y), PortalColour(x, y)) << x << "," << y;
        EXPECT_TRUE(QDir(folder.path()).isEmpty()) << "the screenshot file was left behind";
    }
}

TEST(PortalScreenCapture, RefusalOrNoPortalGivesNothing)
{
    {
        FakePortal portal({QStringLiteral("refuse")});
        ASSERT_TRUE(portal.ready());
        EXPECT_FALSE(PortalScreenCapture().Capture().has_value()) << "refused";
    }
    // Why: the user's refusal apart from any other end.    // GNOME's portal answers a refusal the user stored as any other end, and the store
    // tells which.
    for (const auto &[mode, why] : {std::pair{"refuse", CaptureFailure::Refused}, std::pair{"fail", CaptureFailure::Failed},
                                    std::pair{"stored-no", CaptureFailure::Refused}}) {
        FakePortal portal({QString::fromLatin1(mode)});
        ASSERT_TRUE(portal.ready());
        const std::unique_ptr<PendingCapture> pending = PortalScreenCapture().Ask();
        ASSERT_TRUE(pending);
        QEventLoop loop;
        QObject::connect(pending.get(), &PendingCapture::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        if (!pending->Done())
            loop.exec();
        ASSERT_TRUE(pending->Done()) << mode;
        EXPECT_FALSE(pending->Copy().has_value()) << mode;
        EXPECT_EQ(pending->Failure(), why) << mode;
    }
    ASSERT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered(PortalName));
    EXPECT_FALSE(PortalScreenCapture().Capture().has_value()) << "no portal";
}

// Whoever owns the portal's name names the file: nothing but a fresh regular file of the
// user's own, with no other name, is read or deleted, and nothing there can stall us.
TEST(PortalScreenCapture, AFileThePortalMustNotHaveMadeIsNeitherReadNorDeleted)
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    const auto picture = [&](const QString &name) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        return image.save(dir.filePath(name), "PNG");
    };
    ASSERT_TRUE(picture("important.png"));
    const timespec anHourAgo{time(nullptr) - 3600, 0};
    const timespec times[2] = {anHourAgo, anHourAgo};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(dir.filePath("important.png")).constData(), times, 0), 0);
    ASSERT_TRUE(picture("fresh.png"));
    ASSERT_EQ(symlink("fresh.png", QFile::encodeName(dir.filePath("link.png")).constData()), 0);
    ASSERT_TRUE(picture("twice.png"));
    ASSERT_EQ(link(QFile::encodeName(dir.filePath("twice.png")).constData(),
                   QFile::encodeName(dir.filePath("twice-other.png")).constData()),
              0);
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("pipe.png")).constData(), 0600), 0);

    for (const char *name : {"important.png", "link.png", "twice.png", "pipe.png"}) {
        FakePortal portal({QStringLiteral("name"), dir.filePath(QString::fromLatin1(name))});
        ASSERT_TRUE(portal.ready());
        EXPECT_FALSE(PortalScreenCapture().Capture().has_value()) << name; // a pipe would stall here
    }
    QStringList left = dir.entryList(QDir::Files | QDir::System);
    left.sort();
    EXPECT_EQ(left, (QStringList{"fresh.png", "important.png", "link.png", "pipe.png", "twice-other.png", "twice.png"}));
}

// Only an absolute path names the picture (a relative one would be taken from wherever the
// program happens to stand), and a file is removed only once it was read as a picture.
TEST(PortalScreenCapture, OnlyAPictureAtAnAbsolutePathIsReadAndRemoved)
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(dir.filePath("shot.png"), "PNG"));
    {
        QFile notes(dir.filePath("notes.txt"));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("the user's own words\n");
    }
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    for (const QString &uri : {QStringLiteral("file:shot.png"), QStringLiteral("file:./shot.png")}) {
        FakePortal portal({QStringLiteral("uri"), uri});
        ASSERT_TRUE(portal.ready());
        EXPECT_FALSE(PortalScreenCapture().Capture().has_value()) << uri.toStdString();
    }
    QDir::setCurrent(before);
    {
        FakePortal portal({QStringLiteral("name"), dir.filePath("notes.txt")});
        ASSERT_TRUE(portal.ready());
        EXPECT_FALSE(PortalScreenCapture().Capture().has_value()) << "not a picture";
    }
    QStringList left = dir.entryList(QDir::Files);
    left.sort();
    EXPECT_EQ(left.join(u' ').toStdString(), "notes.txt shot.png");
}

// Two 8K screens side by side: more pixels than Qt's reader takes unless told.
TEST(PortalScreenCapture, APictureOfTwo8KScreensIsTakenWhole)
{
    QTemporaryDir folder;
    FakePortal portal({QStringLiteral("big"), folder.path()});
    ASSERT_TRUE(portal.ready());
    const std::optional<Bitmap> copy = PortalScreenCapture().Capture();
    ASSERT_TRUE(copy.has_value());
    ASSERT_EQ(copy->width(), 15360);
    ASSERT_EQ(copy->height(), 4320);
    EXPECT_EQ(copy->pixel(0, 0), rgb(255, 0, 0));
    EXPECT_EQ(copy->pixel(15359, 0), rgb(0, 255, 0));
    EXPECT_EQ(copy->pixel(0, 4319), rgb(0, 0, 255));
    EXPECT_EQ(copy->pixel(15359, 4319), rgb(255, 255, 255));
    EXPECT_EQ(copy->pixel(7680, 2160), rgb(0, 0, 0));
    EXPECT_TRUE(QDir(folder.path()).isEmpty()) << "the screenshot file was left behind";
}

// The picker of the real main window, whose capture picks the portal where the X server
// cannot hand out the screen (here: the offscreen platform).
class PortalPickerTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        new TForm4(hv.get());
    }

    // Opens the picker and, once the portal's answer has come, lets `inside` work in it.
    void pick(const std::function<void()> &inside)
    {
        bool ran = false;
        WhenShown shown(Form4, [&] {
            ran = true;
            inside();
            if (Form4->isVisible())
                Form4->reject();
        });
        QTest::mouseClick(hv->Panel11, Qt::LeftButton);
        EXPECT_TRUE(ran) << "the picker did not open";
    }

    // Presses the screen-pick button and lets `inside` work while the main window waits
    // for the portal.
    void pickWhileWaiting(const std::function<void()> &inside)
    {
        bool ran = false;
        QTimer::singleShot(0, hv.get(), [&] {
            ran = true;
            inside();
        });
        QTest::mouseClick(hv->Panel11, Qt::LeftButton);
        EXPECT_TRUE(ran);
    }

    class WhenShown : public QObject {
    public:
        WhenShown(QWidget *w, std::function<void()> work) : work_(std::move(work)) { w->installEventFilter(this); }
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Show)
                QTimer::singleShot(0, this, work_);
            return false;
        }

    private:
        std::function<void()> work_;
    };
};

TEST_F(PortalPickerTest, ShowsAndPicksThePortalsPixels)
{
    QTemporaryDir folder;
    FakePortal portal({QStringLiteral("ok"), folder.path()});
    ASSERT_TRUE(portal.ready());
    pick([&] {
        // 800 x 600 gives the overview 279 x 209; its scale is 800 / 279.
        EXPECT_EQ(Form4->Image1->geometry(), QRect(45, 16, 279, 209));
        EXPECT_EQ(Form4->Image1->bitmap().pixel(0, 0), PortalColour(0, 0));
        // 100 x 799 / 278 = 287.4 and 50 x 599 / 208 = 144.0: the block's first pixel, which
        // fills the zoom's first 4 x 4 pixels, is (267, 129).
        QTest::mouseClick(Form4->Image1, Qt::LeftButton, {}, QPoint(100, 50));
        QTest::mouseClick(Form4->Image2, Qt::LeftButton, {}, QPoint(1, 1)); // (0, 0) would mean the centre
        EXPECT_EQ(Form4->Panel4->color(), PortalColour(267, 129));
        QTest::mouseClick(Form4->SpeedButton1, Qt::LeftButton);
    });
    EXPECT_EQ(current(), PortalColour(267, 129));
}

// The user's refusal is told as such, with where to read how to allow it again; any other
// failure keeps the plain message.
TEST_F(PortalPickerTest, RefusedScreenshotOpensWithAMessageAndChangesNothing)
{
    struct Case {
        const char *mode;
        QString says;
    };
    const Case cases[] = {
        {"refuse", QStringLiteral("Рабочий стол не разрешил снимок экрана.")},
        {"fail", QStringLiteral("Не удалось получить изображение экрана")},
    };
    for (const Case &c : cases) {
        FakePortal portal({QString::fromLatin1(c.mode)});
        ASSERT_TRUE(portal.ready());
        pick([&] {
            EXPECT_TRUE(Form4->CaptureMessage->isVisible()) << c.mode;
            EXPECT_TRUE(Form4->CaptureMessage->text().startsWith(c.says))
                << c.mode << ": " << Form4->CaptureMessage->text().toStdString();
            EXPECT_FALSE(Form4->Image1->isVisible());
            QTest::mouseClick(Form4->SpeedButton2, Qt::LeftButton);
        });
        EXPECT_EQ(current(), rgb(128, 0, 0)) << c.mode;
    }
}

// A permission prompt nobody answers: the main window waits with a note, and Escape ends
// the wait at once and withdraws the request.
TEST_F(PortalPickerTest, EscapeEndsTheWaitAndClosesThePortalsRequest)
{
    FakePortal portal({QStringLiteral("silent")});
    ASSERT_TRUE(portal.ready());
    const TColor before = current();
    QElapsedTimer sinceEscape;
    pickWhileWaiting([&] {
        ASSERT_FALSE(portal.waitForLine(QStringLiteral("asked")).isEmpty());
        EXPECT_EQ(hv->StatusBar1->text(), Waiting);
        EXPECT_FALSE(Form4->isVisible());
        sinceEscape.start();
        QTest::keyClick(hv.get(), Qt::Key_Escape);
    });
    EXPECT_FALSE(Form4->isVisible());
    EXPECT_FALSE(portal.waitForLine(QStringLiteral("closed")).isEmpty()) << "the request was not closed";
    std::printf("from Escape to the portal's Close: %lld ms\n", static_cast<long long>(sinceEscape.elapsed()));
    EXPECT_EQ(current(), before);
    EXPECT_FALSE(hv->Picking);
}

// An answer that comes after the user gave up (a second press on the button) opens
// nothing, changes nothing and leaves no picture behind.
TEST_F(PortalPickerTest, AnAnswerAfterCancelIsDroppedAndItsPictureRemovedUnread)
{
    QTemporaryDir folder;
    FakePortal portal({QStringLiteral("late"), folder.path(), QStringLiteral("300")});
    ASSERT_TRUE(portal.ready());
    const TColor before = current();
    pickWhileWaiting([&] {
        ASSERT_FALSE(portal.waitForLine(QStringLiteral("asked")).isEmpty());
        QTest::mouseClick(hv->Panel11, Qt::LeftButton);
    });
    const QString answered = portal.waitForLine(QStringLiteral("answered "));
    ASSERT_FALSE(answered.isEmpty()) << "the stand-in portal did not answer";
    const QString file = answered.mid(QStringLiteral("answered ").size());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(file); }, 10000)) << "the late picture was left behind";
    EXPECT_FALSE(Form4->isVisible());
    EXPECT_EQ(current(), before);

    // The next pick asks afresh and gets its own answer.
    pick([&] { EXPECT_TRUE(Form4->Image1->isVisible()); });
}

} // namespace
} // namespace hv

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    hv::LoadSystemColours(QApplication::palette());
    ::testing::InitGoogleTest(&argc, argv);
    hvtest::QuietStderr::Install();
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FAKE_PORTAL\n", argv[0]);
        return 2;
    }
    hvtest::g_fakePortal = QString::fromLocal8Bit(argv[1]);
    return RUN_ALL_TESTS();
}
