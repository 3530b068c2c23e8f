#include "single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStandardPaths>

#include <sys/socket.h>
#include <unistd.h>

namespace hv {

namespace {

constexpr int ConnectMs = 1000;
constexpr int LockMs = 5000;

// Whether the process at the other end runs as this user.
bool SameUser(qintptr socket)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(static_cast<int>(socket), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

} // namespace

QString SingleInstance::SocketPath()
{
    // The runtime folder belongs to the user alone (Qt makes one with mode 0700 where
    // the session has none).
    QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("WAYLAND_DISPLAY");
    display.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(folder).filePath(QStringLiteral("huvelo-%1-%2").arg(getuid()).arg(display));
}

SingleInstance::SingleInstance(const QString &socketPath)
    : path_(socketPath)
    , lock_(socketPath + QStringLiteral(".lock"))
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::HandOver(const QByteArray &request)
{
    // Starts racing each other take turns from here until the winner listens.
    lock_.setStaleLockTime(0);
    if (!lock_.tryLock(LockMs))
        qWarning("huvelo: %s is held too long; starting on its own", qPrintable(lock_.fileName()));
    QLocalSocket socket;
    socket.connectToServer(path_);
    if (!socket.waitForConnected(ConnectMs)) {
        // Nobody listens: what is left is a socket of a copy that did not end normally.
        QLocalServer::removeServer(path_);
        return false;
    }
    socket.write(request + '\n');
    socket.waitForBytesWritten(ConnectMs);
    // The running copy answers once it has the request.
    socket.waitForReadyRead(ConnectMs);
    return true;
}

bool SingleInstance::Listen()
{
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
    const bool listening = server_->listen(path_);
    if (!listening)
        qWarning("huvelo: cannot listen on %s: %s", qPrintable(path_), qPrintable(server_->errorString()));
    if (lock_.isLocked())
        lock_.unlock();
    return listening;
}

void SingleInstance::accept()
{
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!SameUser(socket->socketDescriptor())) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            const QByteArray request = socket->readLine().trimmed();
            socket->write("ok\n");
            socket->flush();
            emit requested(request);
        });
    }
}

} // namespace hv
