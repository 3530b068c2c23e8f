// A stand-in for the desktop's screenshot portal on a private session bus: just the
// Screenshot method and its Response, as xdg-desktop-portal speaks them.
//   fake_portal ok FOLDER   answers with a PNG of the known pattern written into FOLDER
//   fake_portal refuse      answers that the user refused
//   fake_portal name PATH   answers with PATH as the picture, whatever is there
// Prints "ready" once it owns its bus name.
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

#include <cstdio>

class ScreenshotPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
public:
    ScreenshotPortal(bool grant, QString folder, QString named)
        : grant_(grant), folder_(std::move(folder)), named_(std::move(named))
    {
    }

public slots:
    QDBusObjectPath Screenshot(const QString &, const QVariantMap &options)
    {
        QString sender = message().service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                 .arg(sender, options.value(QStringLiteral("handle_token")).toString());
        // The answer follows the reply, as the real portal's does.
        QTimer::singleShot(0, this, [this, path] { respond(path); });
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
    int count_ = 0;
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || (args[1] != QLatin1String("refuse") && args.size() < 3)) {
        std::fprintf(stderr, "usage: fake_portal ok FOLDER | refuse | name PATH\n");
        return 2;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    const bool named = args[1] == QLatin1String("name");
    ScreenshotPortal portal(args[1] == QLatin1String("ok"), named ? QString() : args.value(2), named ? args.value(2) : QString());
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
