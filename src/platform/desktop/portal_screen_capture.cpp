// The screenshot portal: one request, answered by a Response signal on the request's own
// object, whose results name a file with the picture.
#include "platform/desktop/screen_capture.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTimer>
#include <QUrl>

namespace hv {

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");

// A permission prompt may stand between the request and its answer.
constexpr int AnswerTimeoutMs = 60000;

// Waits for the Response of one request.
class PortalRequest : public QObject {
    Q_OBJECT
public:
    explicit PortalRequest(QDBusConnection bus) : bus_(std::move(bus)) {}
    ~PortalRequest() override
    {
        for (const QString &path : std::as_const(paths_))
            bus_.disconnect(PortalService, path, RequestInterface, QStringLiteral("Response"), this,
                            SLOT(Response(uint, QVariantMap)));
    }

    // Only the portal itself may answer: the signal is taken from its bus name alone.
    bool listen(const QString &path)
    {
        if (paths_.contains(path))
            return true;
        if (!bus_.connect(PortalService, path, RequestInterface, QStringLiteral("Response"), this,
                          SLOT(Response(uint, QVariantMap))))
            return false;
        paths_ << path;
        return true;
    }

    // Runs the event loop until the answer comes or the time runs out.
    bool wait()
    {
        if (!answered_) {
            QTimer::singleShot(AnswerTimeoutMs, &loop_, &QEventLoop::quit);
            loop_.exec();
        }
        return answered_;
    }

    uint code = 2;
    QVariantMap results;

public slots:
    void Response(uint response, const QVariantMap &answer)
    {
        answered_ = true;
        code = response;
        results = answer;
        loop_.quit();
    }

private:
    QDBusConnection bus_;
    QStringList paths_;
    QEventLoop loop_;
    bool answered_ = false;
};

QString NextToken()
{
    static int serial = 0;
    return QStringLiteral("huvelo_%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
}

// The picture the portal left in a file, which is ours to remove once read.
std::optional<Bitmap> TakePicture(const QVariantMap &results)
{
    const QUrl uri(results.value(QStringLiteral("uri")).toString());
    if (!uri.isLocalFile())
        return std::nullopt;
    const QString path = uri.toLocalFile();
    std::optional<Bitmap> copy;
    {
        const QImage picture(path);
        if (picture.isNull())
            return std::nullopt;
        copy = BitmapFromImage(picture);
    }
    if (QFileInfo(path).isFile())
        QFile::remove(path);
    return copy;
}

} // namespace

std::optional<Bitmap> PortalScreenCapture::Capture()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;

    // Listen on the request's object before asking, so that a quick answer is not missed.
    const QString token = NextToken();
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    PortalRequest request(bus);
    if (!request.listen(QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token)))
        return std::nullopt;

    QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath,
                                                       QStringLiteral("org.freedesktop.portal.Screenshot"),
                                                       QStringLiteral("Screenshot"));
    const QVariantMap options{{QStringLiteral("handle_token"), token},
                              {QStringLiteral("interactive"), false},
                              {QStringLiteral("modal"), true}};
    call << QString() << options;
    const QDBusMessage reply = bus.call(call, QDBus::Block);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    // Older portals choose the request's object themselves.
    const QString handle = reply.arguments().constFirst().value<QDBusObjectPath>().path();
    if (!handle.isEmpty() && !request.listen(handle))
        return std::nullopt;

    if (!request.wait()) {
        if (!handle.isEmpty())
            bus.call(QDBusMessage::createMethodCall(PortalService, handle, RequestInterface, QStringLiteral("Close")),
                     QDBus::NoBlock);
        return std::nullopt;
    }
    if (request.code != 0)
        return std::nullopt;
    return TakePicture(request.results);
}

} // namespace hv

#include "portal_screen_capture.moc"
