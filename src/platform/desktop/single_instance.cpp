#include "platform/desktop/single_instance.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace hv {

namespace {

constexpr int AnswerMs = 500;
constexpr int Attempts = 6;
constexpr int LockMs = 5000;
constexpr int LongestRequest = 64;

// The socket's address; false when the path does not fit.
bool Address(const QString &path, sockaddr_un &address)
{
    const QByteArray bytes = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (bytes.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

bool WaitFor(int fd, short events, int ms)
{
    pollfd p{fd, events, 0};
    int n;
    do
        n = ::poll(&p, 1, ms);
    while (n < 0 && errno == EINTR);
    return n > 0;
}

// Whether the process at the other end runs as this user.
bool SameUser(int fd)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

} // namespace

QString SingleInstance::SocketPath()
{
    // The runtime folder belongs to the user alone (Qt makes one with mode 0700 where
    // the session has none).
    QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("WAYLAND_DISPLAY");
    for (QChar &c : display)
        if (!c.isLetterOrNumber() && c != u'.' && c != u'-')
            c = u'_';
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(folder).filePath(QStringLiteral("huvelo-%1-%2").arg(::getuid()).arg(display));
}

SingleInstance::SingleInstance(const QString &socketPath)
    : path_(socketPath)
    , lock_(socketPath + QStringLiteral(".lock"))
{
}

SingleInstance::~SingleInstance() { Stop(); }

void SingleInstance::Stop()
{
    if (listener_ < 0)
        return;
    delete notifier_;
    notifier_ = nullptr;
    ::close(listener_);
    listener_ = -1;
    ::unlink(QFile::encodeName(path_).constData());
}

bool SingleInstance::HandOver(const QByteArray &request)
{
    // Starts racing each other take turns from here until the winner listens.
    lock_.setStaleLockTime(0);
    if (!lock_.tryLock(LockMs))
        qWarning("huvelo: %s is held too long; starting on its own", qPrintable(lock_.fileName()));
    sockaddr_un address;
    if (!Address(path_, address))
        return false;
    const QByteArray line = request + '\n';
    // A copy that is just ending may still hold the socket without answering; it lets
    // go within moments. One that stays silent longer is hung: this start runs instead.
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
            ::close(fd);
            // Nobody listens: what is there is a socket of a copy that did not end normally.
            ::unlink(address.sun_path);
            return false;
        }
        char answer[4];
        const bool heard = ::write(fd, line.constData(), static_cast<std::size_t>(line.size())) == line.size() &&
                           WaitFor(fd, POLLIN, AnswerMs) && ::read(fd, answer, sizeof answer) > 0;
        ::close(fd);
        if (heard)
            return true;
    }
    return false;
}

bool SingleInstance::Listen()
{
    sockaddr_un address;
    if (Address(path_, address))
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener_ >= 0) {
        // Reachable by this user only, whatever the folder allows.
        const mode_t before = ::umask(077);
        const bool bound = ::bind(listener_, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
        ::umask(before);
        if (!bound || ::listen(listener_, 8) != 0) {
            qWarning("huvelo: cannot listen on %s: %s", qPrintable(path_), std::strerror(errno));
            ::close(listener_);
            listener_ = -1;
        }
    }
    if (lock_.isLocked())
        lock_.unlock();
    if (listener_ < 0)
        return false;
    notifier_ = new QSocketNotifier(listener_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SingleInstance::accept);
    return true;
}

void SingleInstance::accept()
{
    int connection;
    while ((connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0) {
        if (!SameUser(connection)) {
            ::close(connection);
            continue;
        }
        auto *notifier = new QSocketNotifier(connection, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, connection, notifier] { read(connection, notifier); });
    }
}

void SingleInstance::read(int connection, QSocketNotifier *notifier)
{
    char buffer[LongestRequest + 1];
    const ssize_t n = ::recv(connection, buffer, sizeof buffer, MSG_PEEK);
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    const QByteArray seen(buffer, n > 0 ? n : 0);
    const qsizetype end = seen.indexOf('\n');
    if (n > 0 && end < 0 && n <= LongestRequest)
        return; // the rest of the line is on its way
    notifier->setEnabled(false);
    notifier->deleteLater();
    if (end >= 0) {
        [[maybe_unused]] const ssize_t taken = ::recv(connection, buffer, static_cast<std::size_t>(end + 1), 0);
        [[maybe_unused]] const ssize_t said = ::send(connection, "ok\n", 3, MSG_NOSIGNAL);
    }
    ::close(connection);
    if (end >= 0)
        emit requested(seen.left(end));
}

} // namespace hv
