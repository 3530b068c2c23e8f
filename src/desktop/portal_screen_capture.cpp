// The screenshot portal: one request, answered by a Response signal on the request's own
// object, whose results name a file with the picture.
#include "desktop/screen_capture.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <utility>

namespace hv {

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");

// A permission prompt may stand between the request and its answer; some portals give up
// on GNOME's question after 25 s without ever answering.
constexpr int AnswerTimeoutMs = 30000;
// How long a request given up on still listens, to remove the picture of a late answer.
constexpr int LateAnswerMs = 60000;
// xdg-desktop-portal-wlr has every picture written to this one place, and never answers a
// request closed while the picture is taken: the picture would stay there, readable by
// all and in the way of every other user's.
const QString WlrBackend = QStringLiteral("org.freedesktop.impl.portal.desktop.wlr");
const QString WlrPicture = QStringLiteral("/tmp/out.png");
// How long the bus may take to say whether that backend runs.
constexpr int NameQueryMs = 1000;
// The permission store, where GNOME's portal keeps the user's answer to its question; a
// stored "no" is answered as an ending other than the user's (2), with no word of why.
const QString PermissionStoreService = QStringLiteral("org.freedesktop.impl.portal.PermissionStore");
constexpr int PermissionQueryMs = 1000;

// Requests whose asker still waits: their picture is theirs to read.
int &RequestsAwaited()
{
    static int awaited = 0;
    return awaited;
}

QString NextToken()
{
    static int serial = 0;
    return QStringLiteral("huvelo_%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
}

// A screen of 16K x 16K in a PNG stays far below this.
constexpr qint64 LargestPicture = 512ll * 1024 * 1024;

// The largest screen the picker takes (16K x 16K, four bytes a pixel), in MiB: Qt's
// reader refuses more than 128 MiB unless told, two 8K screens included.
constexpr int LargestDecodedMiB = 16384 * 16384 * 4 / (1024 * 1024);

// The picture the portal left in a file, which is ours to remove. Whoever owns the
// portal's name on the bus names the file: only a regular file of this user at an
// absolute path, with no other name, made since the request, is read, and it is removed
// only when it is a picture; never a link, a pipe or a file the user had before.
class PortalFile {
public:
    PortalFile(const QVariantMap &results, qint64 askedAtSeconds)
    {
        const QUrl uri(results.value(QStringLiteral("uri")).toString());
        if (!uri.isLocalFile() || !QDir::isAbsolutePath(uri.toLocalFile()))
            return;
        path_ = QFile::encodeName(uri.toLocalFile());
        fd_ = ::open(path_.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd_ < 0)
            return;
        if (::fstat(fd_, &st_) != 0 || !S_ISREG(st_.st_mode) || st_.st_uid != ::geteuid() || st_.st_nlink != 1 ||
            st_.st_mtime < askedAtSeconds || st_.st_size > LargestPicture) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~PortalFile()
    {
        if (fd_ < 0)
            return;
        ::close(fd_);
        // Only the very file that was opened, and only a picture.
        struct stat now { };
        if (picture_ && ::lstat(path_.constData(), &now) == 0 && now.st_dev == st_.st_dev && now.st_ino == st_.st_ino)
            ::unlink(path_.constData());
    }
    PortalFile(const PortalFile &) = delete;
    PortalFile &operator=(const PortalFile &) = delete;

    std::optional<Bitmap> Read()
    {
        QFile file;
        if (fd_ < 0 || !file.open(fd_, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            return std::nullopt;
        if (QImageReader::allocationLimit() < LargestDecodedMiB)
            QImageReader::setAllocationLimit(LargestDecodedMiB);
        QImageReader reader(&file);
        const QImage picture = reader.read();
        if (picture.isNull())
            return std::nullopt;
        picture_ = true;
        Bitmap copy = BitmapFromImage(picture);
        BlankUnshownInPicture(copy, DesktopDeviceGeometry(), MonitorDeviceGeometries());
        return copy;
    }

    // Whether it is a picture by what it starts with, without reading it.
    void Recognise()
    {
        QFile file;
        picture_ = fd_ >= 0 && file.open(fd_, QIODevice::ReadOnly, QFileDevice::DontCloseHandle) && QImageReader(&file).canRead();
    }

private:
    QByteArray path_;
    int fd_ = -1;
    struct stat st_ { };
    bool picture_ = false;
};

std::optional<Bitmap> TakePicture(const QVariantMap &results, qint64 askedAtSeconds)
{
    return PortalFile(results, askedAtSeconds).Read();
}

void DropPicture(const QVariantMap &results, qint64 askedAtSeconds) { PortalFile(results, askedAtSeconds).Recognise(); }

// One Screenshot request to the portal, from the call to its Response. It outlives the
// capture that asked when that one gives up, so that a late answer's file is still
// removed; it deletes itself once it has nothing more to wait for.
class PortalRequest : public QObject {
    Q_OBJECT
public:
    explicit PortalRequest(QDBusConnection bus) : bus_(std::move(bus)) { }
    ~PortalRequest() override
    {
        Settle();
        for (const QString &path : std::as_const(paths_))
            bus_.disconnect(PortalService, path, RequestInterface, QStringLiteral("Response"), this,
                            SLOT(Response(uint, QVariantMap)));
    }

    // Sends the request; false when it could not be sent at all.
    bool Send()
    {
        if (!bus_.isConnected())
            return false;
        askedAt_ = QDateTime::currentSecsSinceEpoch();
        // Listen on the request's object before asking, so that a quick answer is not missed.
        const QString token = NextToken();
        QString sender = bus_.baseService().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        handle_ = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
        if (!Listen(handle_))
            return false;

        QDBusMessage call = QDBusMessage::createMethodCall(
            PortalService, PortalPath, QStringLiteral("org.freedesktop.portal.Screenshot"), QStringLiteral("Screenshot"));
        const QVariantMap options{
            {QStringLiteral("handle_token"), token}, {QStringLiteral("interactive"), false}, {QStringLiteral("modal"), true}};
        call << QString() << options;
        auto *reply = new QDBusPendingCallWatcher(bus_.asyncCall(call, AnswerTimeoutMs), this);
        connect(reply, &QDBusPendingCallWatcher::finished, this, &PortalRequest::Sent);
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, &PortalRequest::TimedOut);
        timer_.start(AnswerTimeoutMs);
        awaited_ = true;
        ++RequestsAwaited();
        return true;
    }

    // The asker is gone: the portal is told to drop the request, and whatever still comes
    // is thrown away.
    void Abandon()
    {
        if (abandoned_)
            return;
        abandoned_ = true;
        answered = nullptr;
        Settle();
        Close();
        timer_.start(LateAnswerMs);
        connect(qApp, &QCoreApplication::aboutToQuit, this, &PortalRequest::LateWaitEnded);
    }

    // Called with the picture (or nothing, and why) once, unless abandoned before.
    std::function<void(std::optional<Bitmap>, CaptureFailure)> answered;

public slots:
    void Response(uint response, const QVariantMap &results)
    {
        if (finishedAnswer_)
            return;
        finishedAnswer_ = true;
        timer_.stop();
        if (abandoned_) {
            DropPicture(results, askedAt_);
        } else {
            // Response 1: the user refused; 2: ended some other way, a stored refusal too.
            if (response == 2) {
                AnswerAfterStoredAnswer();
                return;
            }
            std::optional<Bitmap> copy;
            if (response == 0)
                copy = TakePicture(results, askedAt_);
            Answer(std::move(copy), response == 1 ? CaptureFailure::Refused : CaptureFailure::Failed);
        }
        deleteLater();
    }

private:
    // Tells a refusal the user stored (for programs outside a sandbox) from any other end.
    void AnswerAfterStoredAnswer()
    {
        QDBusMessage lookup =
            QDBusMessage::createMethodCall(PermissionStoreService, QStringLiteral("/org/freedesktop/impl/portal/PermissionStore"),
                                           PermissionStoreService, QStringLiteral("Lookup"));
        lookup << QStringLiteral("screenshot") << QStringLiteral("screenshot");
        auto *reply = new QDBusPendingCallWatcher(bus_.asyncCall(lookup, PermissionQueryMs), this);
        connect(reply, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
            call->deleteLater();
            const QDBusMessage message = call->reply();
            bool refused = false;
            if (message.type() == QDBusMessage::ReplyMessage && message.signature() == QLatin1String("a{sas}v")) {
                QMap<QString, QStringList> answers;
                message.arguments().at(0).value<QDBusArgument>() >> answers;
                refused = answers.value(QString()).contains(QStringLiteral("no"));
            }
            if (!abandoned_)
                Answer(std::nullopt, refused ? CaptureFailure::Refused : CaptureFailure::Failed);
            deleteLater();
        });
    }

    // Only the portal itself may answer: the signal is taken from its bus name alone.
    bool Listen(const QString &path)
    {
        if (paths_.contains(path))
            return true;
        if (!bus_.connect(PortalService, path, RequestInterface, QStringLiteral("Response"), this,
                          SLOT(Response(uint, QVariantMap))))
            return false;
        paths_ << path;
        return true;
    }

    void Sent(QDBusPendingCallWatcher *call)
    {
        call->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *call;
        if (reply.isError()) {
            if (!finishedAnswer_) {
                finishedAnswer_ = true;
                Answer(std::nullopt);
                deleteLater();
            }
            return;
        }
        // Older portals choose the request's object themselves.
        const QString handle = reply.value().path();
        if (!handle.isEmpty() && handle != handle_) {
            handle_ = handle;
            if (!Listen(handle_)) {
                Close();
                finishedAnswer_ = true;
                Answer(std::nullopt);
                deleteLater();
                return;
            }
        }
        if (abandoned_)
            Close();
    }

    void TimedOut()
    {
        if (!abandoned_) {
            Answer(std::nullopt, CaptureFailure::NoAnswer);
            Abandon();
            return;
        }
        LateWaitEnded();
    }

    // No answer came for the request given up on. Where the backend that never answers
    // one runs, its picture is removed, unless another request may be reading it.
    void LateWaitEnded()
    {
        if (!finishedAnswer_ && RequestsAwaited() == 0 && WlrBackendRuns())
            DropPicture({{QStringLiteral("uri"), QUrl::fromLocalFile(WlrPicture).toString()}}, askedAt_);
        finishedAnswer_ = true;
        deleteLater();
    }

    bool WlrBackendRuns() const
    {
        QDBusMessage ask =
            QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                           QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
        ask << WlrBackend;
        const QDBusMessage reply = bus_.call(ask, QDBus::Block, NameQueryMs);
        return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
            reply.arguments().constFirst().toBool();
    }

    void Answer(std::optional<Bitmap> copy, CaptureFailure failure = CaptureFailure::Failed)
    {
        Settle();
        if (auto done = std::exchange(answered, nullptr))
            done(std::move(copy), failure);
    }

    // The asker waits no more.
    void Settle()
    {
        if (std::exchange(awaited_, false))
            --RequestsAwaited();
    }

    void Close()
    {
        bus_.call(QDBusMessage::createMethodCall(PortalService, handle_, RequestInterface, QStringLiteral("Close")),
                  QDBus::NoBlock);
    }

    QDBusConnection bus_;
    QStringList paths_;
    QString handle_;
    QTimer timer_;
    qint64 askedAt_ = 0;
    bool abandoned_ = false;
    bool finishedAnswer_ = false;
    bool awaited_ = false;
};

// The capture's side of a request: ends the request when it goes.
class PortalPendingCapture : public PendingCapture {
public:
    explicit PortalPendingCapture(PortalRequest *request) : request_(request)
    {
        request_->answered = [this](std::optional<Bitmap> copy, CaptureFailure failure) {
            request_.clear();
            Finish(std::move(copy), failure);
        };
    }
    ~PortalPendingCapture() override { PortalPendingCapture::Cancel(); }

    void Cancel() override
    {
        if (request_)
            request_->Abandon();
        request_.clear();
    }

private:
    QPointer<PortalRequest> request_;
};

} // namespace

std::unique_ptr<PendingCapture> PortalScreenCapture::Ask()
{
    auto *request = new PortalRequest(QDBusConnection::sessionBus());
    if (!request->Send()) {
        delete request;
        return nullptr;
    }
    return std::make_unique<PortalPendingCapture>(request);
}

std::optional<Bitmap> PortalScreenCapture::Capture()
{
    const std::unique_ptr<PendingCapture> pending = Ask();
    if (!pending)
        return std::nullopt;
    QEventLoop loop;
    QObject::connect(pending.get(), &PendingCapture::finished, &loop, &QEventLoop::quit);
    if (!pending->Done())
        loop.exec();
    return std::move(pending->Copy());
}

} // namespace hv

#include "portal_screen_capture.moc"
