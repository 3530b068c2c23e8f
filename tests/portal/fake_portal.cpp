// A stand-in for the desktop's screenshot portal on a private session bus: just the
// Screenshot method and its Response, as xdg-desktop-portal speaks them.
//   fake_portal ok FOLDER   answers with a PNG of the known pattern written into FOLDER
//   fake_portal refuse      answers that the user refused
//   fake_portal name PATH   answers with PATH as the picture, whatever is there
//   fake_portal silent      never answers, as a permission prompt nobody answers
//   fake_portal late FOLDER MS   answers as "ok" but only after MS milliseconds, even
//                                when the request was closed meanwhile
// Prints "ready" once it owns its bus name, then one line per event: "asked", "closed"
// (a request's Close was called) and "answered FILE".
#include "support/screenshot_pattern.h"

#include <QCoreApplication>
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
    ScreenshotPortal(bool grant, QString folder, QString named, int answerAfterMs)
        : grant_(grant), folder_(std::move(folder)), named_(std::move(named)), answerAfterMs_(answerAfterMs)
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
        uint code = 1;
        QVariantMap results;
        if (!named_.isEmpty()) {
            code = 0;
            results.insert(QStringLiteral("uri"), QUrl::fromLocalFile(named_).toString());
        } else if (grant_) {
            QImage picture(hvtest::PortalScreenWidth, hvtest::PortalScreenHeight, QImage::Format_RGB32);
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    picture.setPixel(x, y, 0xFF000000u | hvtest::PortalPixel(x, y));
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

    bool grant_;
    QString folder_;
    QString named_;
    int answerAfterMs_;
    int count_ = 0;
};

int main(int argc, char **argv)
{
    // Whoever started it may stop reading after "ready".
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    const bool bare = mode == QLatin1String("refuse") || mode == QLatin1String("silent");
    if (args.size() < 2 || (!bare && args.size() < 3) || (mode == QLatin1String("late") && args.size() < 4)) {
        std::fprintf(stderr, "usage: fake_portal ok FOLDER | refuse | name PATH | silent | late FOLDER MS\n");
        return 2;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    const bool named = mode == QLatin1String("name");
    const bool late = mode == QLatin1String("late");
    const int answerAfterMs = mode == QLatin1String("silent") ? -1 : late ? args.value(3).toInt() : 0;
    ScreenshotPortal portal(mode == QLatin1String("ok") || late, named ? QString() : args.value(2),
                            named ? args.value(2) : QString(), answerAfterMs);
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
