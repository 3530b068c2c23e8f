// The screenshot portal: one request, answered by a Response signal on the request's own
// object, whose results name a file with the picture.
#include "platform/desktop/screen_capture.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTimer>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A screen of 16K x 16K in a PNG stays far below this.
constexpr qint64 LargestPicture = 512ll * 1024 * 1024;

// The picture the portal left in a file, which is ours to remove once read. Whoever owns
// the portal's name on the bus names the file: only a regular file of this user, with no
// other name, made since the request, is read and removed; never a link, a pipe or a
// file the user had before.
std::optional<Bitmap> TakePicture(const QVariantMap &results, qint64 askedAtSeconds)
{
    const QUrl uri(results.value(QStringLiteral("uri")).toString());
    if (!uri.isLocalFile())
        return std::nullopt;
    const QByteArray path = QFile::encodeName(uri.toLocalFile());
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1 ||
        st.st_mtime < askedAtSeconds || st.st_size > LargestPicture) {
        ::close(fd);
        return std::nullopt;
    }
    std::optional<Bitmap> copy;
    {
        QFile file;
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            const QImage picture = QImage::fromData(file.read(st.st_size));
            if (!picture.isNull())
                copy = BitmapFromImage(picture);
        } else {
            ::close(fd);
        }
    }
    // Only the very file that was read.
    struct stat now {};
    if (::lstat(path.constData(), &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino)
        ::unlink(path.constData());
    return copy;
}

} // namespace

std::optional<Bitmap> PortalScreenCapture::Capture()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    const qint64 askedAt = QDateTime::currentSecsSinceEpoch();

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
    return TakePicture(request.results, askedAt);
}

} // namespace hv

#include "portal_screen_capture.moc"
