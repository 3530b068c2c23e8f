#include "desktop/single_instance.h"

#include "desktop/secure_folder.h"
#include "desktop/terminal_text.h"
#include "desktop/xdg_dirs.h"

#include <QSocketNotifier>
#include <QDeadlineTimer>
#include <QTimer>
#include <QVariant>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace hv {

namespace {

constexpr int AnswerMs = 500;
constexpr int Attempts = 4;
constexpr int LockMs = 2000;
// A whole start, handed over or not, ends within this.
constexpr int HandOverMs = 3000;
constexpr int LongestRequest = 320; // a verb and a startup id
// Connections that have not yet said their line: one line takes no time at all.
constexpr int MostPending = 16;
constexpr int PendingMs = 1000;

// The socket's address; false when the path does not fit.
bool Address(const std::string &path, sockaddr_un &address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.data(), path.size());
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

// A folder that only this user can enter or change, held open: everything of ours in
// it is reached through the handle, so no link swapped into its path later can send the
// lock or the socket into another user's folder.
bool PrivateFolder(const SecureFolder &folder)
{
    struct stat st { };
    return folder.IsOpen() && ::fstat(folder.Fd(), &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// The session's runtime folder where it is the user's alone; otherwise one of our own in
// the user's cache folder, never one that another user made or can reach, and never made
// inside another user's folder.
SecureFolder RuntimeFolder()
{
    if (const std::string session = RuntimeFolderFromSession(); !session.empty())
        if (SecureFolder folder = SecureFolder::Open(session, false); PrivateFolder(folder))
            return folder;
    const std::string cache = CacheHome();
    if (cache.empty())
        return {};
    SecureFolder own = SecureFolder::Open(cache + "/huvelo-runtime", true);
    return PrivateFolder(own) ? std::move(own) : SecureFolder();
}

int RemainingMs(QDeadlineTimer deadline) { return static_cast<int>(std::max<qint64>(0, deadline.remainingTime())); }

} // namespace

std::string SingleInstance::SocketName()
{
    QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("WAYLAND_DISPLAY");
    for (QChar &c : display)
        if (!c.isLetterOrNumber() && c != u'.' && c != u'-')
            c = u'_';
    return QStringLiteral("huvelo-%1-%2").arg(::getuid()).arg(display).toStdString();
}

SingleInstance::SingleInstance() : SingleInstance(RuntimeFolder().Release(), SocketName()) { }

SingleInstance::SingleInstance(int folder, std::string name) : folder_(folder), name_(std::move(name))
{
    if (folder_ < 0)
        return;
    // Sockets are bound and reached by a path; this one leads through the held handle
    // itself. Without /proc to lead there, the program simply runs on its own.
    path_ = "/proc/self/fd/" + std::to_string(folder_) + "/" + name_;
    struct stat held {
    }, through{};
    const std::string way = "/proc/self/fd/" + std::to_string(folder_);
    if (::fstat(folder_, &held) != 0 || ::stat(way.c_str(), &through) != 0 || held.st_dev != through.st_dev ||
        held.st_ino != through.st_ino)
        path_.clear();
}

SingleInstance::~SingleInstance()
{
    Stop();
    Unlock();
    if (folder_ >= 0)
        ::close(folder_);
}

void SingleInstance::Stop()
{
    while (!pending_.empty())
        Finish(pending_.front());
    if (listener_ < 0)
        return;
    delete notifier_;
    notifier_ = nullptr;
    ::close(listener_);
    listener_ = -1;
    ::unlinkat(folder_, name_.c_str(), 0);
}

bool SingleInstance::Lock(QDeadlineTimer deadline)
{
    // Never through a link, never waiting on a pipe; released by the system whatever
    // way the process ends.
    const std::string name = name_ + ".lock";
    lockFd_ = ::openat(folder_, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
    struct stat st { };
    if (lockFd_ >= 0 && (::fstat(lockFd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid())) {
        ::close(lockFd_);
        lockFd_ = -1;
    }
    if (lockFd_ < 0)
        return false;
    while (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (deadline.hasExpired())
            return false;
        ::usleep(10000);
    }
    return true;
}

void SingleInstance::Unlock()
{
    if (lockFd_ < 0)
        return;
    ::close(lockFd_); // the lock goes with the descriptor
    lockFd_ = -1;
}

bool SingleInstance::HandOver(const QByteArray &request)
{
    if (path_.empty())
        return false; // no private place: this start runs by itself
    const QDeadlineTimer deadline(HandOverMs);
    // Starts racing each other take turns from here until the winner listens.
    if (!Lock(QDeadlineTimer(std::min(LockMs, RemainingMs(deadline)))))
        qWarning("huvelo: %s",
                 qPrintable(tr("блокировка %1 недоступна; программа запускается сама по себе")
                                .arg(QString::fromStdString(Quoted(name_ + ".lock")))));
    sockaddr_un address;
    if (!Address(path_, address))
        return false;
    const QByteArray line = request + '\n';
    // A copy that is just ending may still hold the socket without answering; it lets
    // go within moments. One that stays silent longer is hung: this start runs instead.
    for (int silent = 0; silent < Attempts && !deadline.hasExpired();) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            return false;
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EAGAIN) { // its queue is full: busy for a moment, or hung
                ::usleep(20000);
                continue;
            }
            // Nobody listens: what is there is a socket of a copy that did not end normally
            // (a socket of the user's own; anything else stays).
            struct stat st { };
            if (error == ECONNREFUSED && ::fstatat(folder_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid())
                ::unlinkat(folder_, name_.c_str(), 0);
            return false;
        }
        // An answer counts only from a process of this user.
        char answer[4];
        const bool heard = SameUser(fd) &&
            ::send(fd, line.constData(), static_cast<std::size_t>(line.size()), MSG_NOSIGNAL) == line.size() &&
            WaitFor(fd, POLLIN, std::min(AnswerMs, RemainingMs(deadline))) && ::read(fd, answer, sizeof answer) > 0;
        ::close(fd);
        if (heard)
            return true;
        ++silent;
    }
    return false;
}

bool SingleInstance::Listen()
{
    sockaddr_un address;
    if (!path_.empty() && Address(path_, address))
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener_ >= 0) {
        // Reachable by this user only, whatever the folder allows.
        const mode_t before = ::umask(077);
        const bool bound = ::bind(listener_, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
        ::umask(before);
        if (!bound || ::listen(listener_, 8) != 0) {
            const int error = errno;
            qWarning("huvelo: %s",
                     qPrintable(tr("не удаётся принимать запросы через %1: %2")
                                    .arg(QString::fromStdString(Quoted(name_)), QString::fromLocal8Bit(std::strerror(error)))));
            ::close(listener_);
            listener_ = -1;
        }
    }
    Unlock();
    if (listener_ < 0)
        return false;
    notifier_ = new QSocketNotifier(listener_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SingleInstance::accept);
    return true;
}

void SingleInstance::accept()
{
    // A bounded number per wake-up, so that a flood cannot hold up the window.
    for (int k = 0; k < 4 * MostPending; ++k) {
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0) {
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // Out of descriptors: pause instead of being woken for the same failure
                // again and again.
                notifier_->setEnabled(false);
                QTimer::singleShot(PendingMs, this, [this] {
                    if (notifier_)
                        notifier_->setEnabled(true);
                });
            }
            return;
        }
        if (!SameUser(connection)) {
            ::close(connection);
            continue;
        }
        auto *notifier = new QSocketNotifier(connection, QSocketNotifier::Read, this);
        pending_.push_back(notifier);
        // A start says its line at once: it is usually here already.
        Read(notifier);
        if (notifier->property("finished").toBool())
            continue;
        connect(notifier, &QSocketNotifier::activated, this, [this, notifier] { Read(notifier); });
        // One that says nothing is dropped after a while, or as soon as too many wait.
        QTimer::singleShot(PendingMs, notifier, [this, notifier] { Finish(notifier); });
        if (pending_.size() > MostPending)
            Finish(pending_.front());
    }
}

void SingleInstance::Finish(QSocketNotifier *notifier)
{
    // Its time-out may come due before the deferred deletion of its notifier.
    if (notifier->property("finished").toBool())
        return;
    notifier->setProperty("finished", true);
    notifier->setEnabled(false);
    notifier->deleteLater();
    ::close(static_cast<int>(notifier->socket()));
    pending_.erase(std::remove(pending_.begin(), pending_.end(), notifier), pending_.end());
}

void SingleInstance::Read(QSocketNotifier *notifier)
{
    const int connection = static_cast<int>(notifier->socket());
    char buffer[LongestRequest + 1];
    const ssize_t n = ::recv(connection, buffer, sizeof buffer, MSG_PEEK);
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    const QByteArray seen(buffer, n > 0 ? n : 0);
    const qsizetype end = seen.indexOf('\n');
    if (n > 0 && end < 0 && n <= LongestRequest)
        return; // the rest of the line is on its way
    if (ending_ && ending_()) {
        Finish(notifier); // unanswered: the start runs itself
        return;
    }
    if (end >= 0) {
        [[maybe_unused]] const ssize_t taken = ::recv(connection, buffer, static_cast<std::size_t>(end + 1), 0);
        [[maybe_unused]] const ssize_t said = ::send(connection, "ok\n", 3, MSG_NOSIGNAL);
    }
    Finish(notifier);
    if (end >= 0)
        emit requested(seen.left(end));
}

} // namespace hv
