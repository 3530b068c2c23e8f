// A stand-in for the desktop's screenshot portal on a private session bus: just the
// Screenshot method and its Response, as xdg-desktop-portal speaks them.
//   fake_portal ok FOLDER   answers with a PNG of the known pattern written into FOLDER
//   fake_portal refuse      answers that the user refused
//   fake_portal stored-no   answers as GNOME's portal does once the user has said no: an
//                           ending other than the user's, the "no" in the permission store
//   fake_portal name PATH   answers with PATH as the picture, whatever is there
//   fake_portal uri TEXT    answers with TEXT as the picture's address, as it stands
//   fake_portal big FOLDER  answers with a PNG of two 8K screens side by side (15360 x 4320),
//                           black but for its four corner pixels: red, green, blue, white
//   fake_portal screen FOLDER   answers a second after the request with a PNG of the X
//                               display as it is then, as a desktop copies its screen
//   fake_portal silent      never answers, as a permission prompt nobody answers
//   fake_portal late FOLDER MS   answers as "ok" but only after MS milliseconds, even
//                                when the request was closed meanwhile
// Prints "ready" once it owns its bus name, then one line per event: "asked", "closed"
// (a request's Close was called) and "answered FILE".
#include "support/screenshot_pattern.h"
#include "x_session.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QImage>
#include <QTimer>
#include <QUrl>

#include <csignal>
#include <cstdio>

void Say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// The request's own object, through which the caller may close it.
class PortalRequest : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")
public:
    using QObject::QObject;
public slots:
    void Close() { Say(QStringLiteral("closed")); }
};

class ScreenshotPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
public:
    // answerAfterMs < 0: never answers.
    ScreenshotPortal(bool grant, QString folder, QString named, int answerAfterMs, bool big = false, bool screen = false)
        : grant_(grant)
        , folder_(std::move(folder))
        , named_(std::move(named))
        , answerAfterMs_(answerAfterMs)
        , big_(big)
        , screen_(screen)
    {
    }

public slots:
    QDBusObjectPath Screenshot(const QString &, const QVariantMap &options)
    {
        QString sender = message().service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                 .arg(sender, options.value(QStringLiteral("handle_token")).toString());
        Say(QStringLiteral("asked"));
        QDBusConnection::sessionBus().registerObject(path, new PortalRequest(this), QDBusConnection::ExportAllSlots);
        // The answer follows the reply, as the real portal's does.
        if (answerAfterMs_ >= 0)
            QTimer::singleShot(answerAfterMs_, this, [this, path] { respond(path); });
        return QDBusObjectPath(path);
    }

private:
    void respond(const QString &path)
    {
        uint code = refusal;
        QVariantMap results;
        if (!named_.isEmpty()) {
            code = 0;
            results.insert(QStringLiteral("uri"),
                           named_.startsWith(QLatin1String("file:")) ? named_ : QUrl::fromLocalFile(named_).toString());
        } else if (grant_) {
            QImage picture(hvtest::PortalScreenWidth, hvtest::PortalScreenHeight, QImage::Format_RGB32);
            if (screen_) {
                const hvx::XSession x;
                const hvx::Image shot = x.grab(0, 0, x.screenWidth(), x.screenHeight());
                picture = QImage(shot.width, shot.height, QImage::Format_RGB32);
                for (int y = 0; y < shot.height; ++y)
                    for (int x = 0; x < shot.width; ++x)
                        picture.setPixel(x, y, 0xFF000000u | shot.at(x, y));
            } else if (big_) {
                picture = QImage(15360, 4320, QImage::Format_RGB32);
                picture.fill(Qt::black);
                const int right = picture.width() - 1, bottom = picture.height() - 1;
                picture.setPixel(0, 0, 0xFFFF0000u);
                picture.setPixel(right, 0, 0xFF00FF00u);
                picture.setPixel(0, bottom, 0xFF0000FFu);
                picture.setPixel(right, bottom, 0xFFFFFFFFu);
            } else {
                for (int y = 0; y < picture.height(); ++y)
                    for (int x = 0; x < picture.width(); ++x)
                        picture.setPixel(x, y, 0xFF000000u | hvtest::PortalPixel(x, y));
            }
            const QString file = QDir(folder_).filePath(QStringLiteral("Screenshot %1.png").arg(++count_));
            if (picture.save(file, "PNG")) {
                Say(QStringLiteral("answered ") + file);
                code = 0;
                results.insert(QStringLiteral("uri"), QUrl::fromLocalFile(file).toString());
            } else {
                code = 2;
            }
        }
        QDBusMessage signal =
            QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        signal << code << results;
        QDBusConnection::sessionBus().send(signal);
    }

public:
    // What a request that is not granted answers: 1 the user refused, 2 another end.
    uint refusal = 1;

private:
    bool grant_;
    QString folder_;
    QString named_;
    int answerAfterMs_;
    bool big_;
    bool screen_;
    int count_ = 0;
};

// The permission store's Lookup, with the one answer stored for programs outside a sandbox.
class PermissionStore : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.impl.portal.PermissionStore")
public:
    explicit PermissionStore(QStringList answer) : answer_(std::move(answer)) { }

public slots:
    QMap<QString, QStringList> Lookup(const QString &table, const QString &id, QDBusVariant &data)
    {
        data = QDBusVariant(QVariant::fromValue(QByteArray()));
        if (table == QLatin1String("screenshot") && id == QLatin1String("screenshot"))
            return {{QString(), answer_}};
        return {};
    }

private:
    QStringList answer_;
};

int main(int argc, char **argv)
{
    // Whoever started it may stop reading after "ready".
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    const bool storedNo = mode == QLatin1String("stored-no");
    const bool bare =
        mode == QLatin1String("refuse") || mode == QLatin1String("fail") || mode == QLatin1String("silent") || storedNo;
    if (args.size() < 2 || (!bare && args.size() < 3) || (mode == QLatin1String("late") && args.size() < 4)) {
        std::fprintf(
            stderr,
            "usage: fake_portal ok FOLDER | refuse | stored-no | fail | name PATH | uri TEXT | silent | late FOLDER MS | "
            "big FOLDER | screen FOLDER\n");
        return 2;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    const bool named = mode == QLatin1String("name") || mode == QLatin1String("uri");
    const bool late = mode == QLatin1String("late");
    const bool big = mode == QLatin1String("big");
    const bool screen = mode == QLatin1String("screen");
    const int answerAfterMs = mode == QLatin1String("silent") ? -1 : late ? args.value(3).toInt() : screen ? 1000 : 0;
    ScreenshotPortal portal(mode == QLatin1String("ok") || late || big || screen, named ? QString() : args.value(2),
                            named ? args.value(2) : QString(), answerAfterMs, big, screen);
    if (mode == QLatin1String("fail") || storedNo)
        portal.refusal = 2;
    qDBusRegisterMetaType<QMap<QString, QStringList>>();
    PermissionStore store(storedNo ? QStringList{QStringLiteral("no")} : QStringList{QStringLiteral("yes")});
    if (storedNo &&
        (!bus.registerObject(QStringLiteral("/org/freedesktop/impl/portal/PermissionStore"), &store,
                             QDBusConnection::ExportAllSlots) ||
         !bus.registerService(QStringLiteral("org.freedesktop.impl.portal.PermissionStore")))) {
        std::fprintf(stderr, "fake_portal: cannot take the permission store's name\n");
        return 1;
    }
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal, QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "fake_portal: cannot take the portal's name\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

#include "fake_portal.moc"
