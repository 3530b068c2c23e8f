#include "settings_file.h"

#include "settings_codec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QDateTime>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hv {

namespace {

QString &FolderOverride()
{
    static QString folder;
    return folder;
}

QString PathIn(const QString &folder) { return QDir(folder).filePath(QLatin1String(SettingsFileName)); }

} // namespace

FolderTrust TrustOf(unsigned user, unsigned owner, unsigned mode, bool userCanWrite)
{
    if ((owner != user && owner != 0) || (mode & (S_IWGRP | S_IWOTH)))
        return FolderTrust::Shared;
    return userCanWrite ? FolderTrust::Own : FolderTrust::ReadOnly;
}

FolderTrust FolderTrustOf(const QString &folder)
{
    struct stat st {};
    const QByteArray name = QFile::encodeName(folder);
    if (::stat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return FolderTrust::Shared;
    return TrustOf(::geteuid(), st.st_uid, st.st_mode, ::access(name.constData(), W_OK | X_OK) == 0);
}

SettingsPlace FindSettingsPlace(const QString &programFolder, FolderTrust trust, const QString &configFolder)
{
    const QString beside = PathIn(programFolder);
    const QString config = PathIn(configFolder);
    switch (trust) {
    case FolderTrust::Own:
        return {beside, beside, true, config};
    case FolderTrust::ReadOnly:
        if (!QFileInfo::exists(config) && QFileInfo(beside).isFile())
            return {beside, config, QFileInfo(programFolder).ownerId() == ::geteuid(), {}};
        return {config, config, true, {}};
    case FolderTrust::Shared:
        break;
    }
    return {config, config, true, {}};
}

SettingsPlace ProgramSettingsPlace()
{
    if (!FolderOverride().isEmpty())
        return {PathIn(FolderOverride()), PathIn(FolderOverride()), true, {}};
    const QString program = QCoreApplication::applicationDirPath();
    return FindSettingsPlace(program, FolderTrustOf(program),
                             QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

void SetSettingsFolder(const QString &folder) { FolderOverride() = folder; }

SettingsRead ReadSettingsFile(const QString &path, bool followLinks)
{
    SettingsRead read;
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // A broken link or a folder in the file's place exists for the user as well.
    read.exists = ::lstat(name.constData(), &st) == 0;
    if (!read.exists)
        return read;
    // Non-blocking: a pipe in the file's place must not hold up the start.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        read.error = errno == ELOOP && !followLinks ? QStringLiteral("это ссылка в чужой папке") : qt_error_string(errno);
        return read;
    }
    const auto fail = [&](const QString &why) {
        read.error = why;
        read.bytes.clear();
        ::close(fd);
        return read;
    };
    if (::fstat(fd, &st) != 0)
        return fail(qt_error_string(errno));
    if (!S_ISREG(st.st_mode))
        return fail(QStringLiteral("это не обычный файл"));
    if (st.st_size > SettingsFileLimit)
        return fail(QStringLiteral("файл слишком велик (%1 байт)").arg(st.st_size));
    // As large as it was when opened: a file still growing is not read without end.
    read.bytes.resize(static_cast<qsizetype>(st.st_size));
    qsizetype done = 0;
    while (done < read.bytes.size()) {
        const ssize_t n = ::read(fd, read.bytes.data() + done, static_cast<std::size_t>(read.bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(qt_error_string(errno));
        if (n == 0)
            break;
        done += n;
    }
    read.bytes.truncate(done);
    ::close(fd);
    if (SettingsLineCount(read.bytes) > SettingsLineCountLimit) {
        read.bytes.clear();
        read.error = QStringLiteral("слишком много строк");
    }
    return read;
}

QString SettingsWriteProblem(const QString &path)
{
    const QFileInfo info(path);
    QString target = path;
    if (info.isSymLink()) {
        target = info.symLinkTarget();
        if (!QFileInfo::exists(target))
            return QStringLiteral("ссылка ведёт в никуда");
    }
    const QFileInfo file(target);
    if (file.isDir())
        return QStringLiteral("на его месте папка");
    if (file.exists() && !file.isWritable())
        return QStringLiteral("файл закрыт для записи");
    // The new file is made beside the one it replaces.
    const QFileInfo folder(file.absolutePath());
    if (folder.exists() && !QFileInfo(folder.absoluteFilePath()).isWritable())
        return QStringLiteral("папка %1 закрыта для записи").arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    return {};
}

void RemoveLeftoverTemporaries(const QString &folder)
{
    // "HV.cnf." and six letters or digits, as the writer's temporary files are named
    // (no regular expression: its engine costs memory at every start).
    const QString prefix = QLatin1String(SettingsFileName) + u'.';
    const auto ours = [&prefix](const QString &name) {
        if (name.size() != prefix.size() + 6 || !name.startsWith(prefix))
            return false;
        for (qsizetype i = prefix.size(); i < name.size(); ++i)
            if (name[i].unicode() > 0x7F || !name[i].isLetterOrNumber())
                return false;
        return true;
    };
    const QDateTime aMinuteAgo = QDateTime::currentDateTime().addSecs(-60);
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!ours(name))
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        struct stat st {};
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            st.st_nlink == 1 && QDateTime::fromSecsSinceEpoch(st.st_mtime) < aMinuteAgo)
            ::unlink(path.constData());
    }
}

QString WriteSettingsFile(const QString &path, const QByteArray &bytes)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot create the folder %1").arg(folder);
    QSaveFile file(path);
    // Unbuffered: a buffered write reports every byte as written, and a flush that then
    // stops short on a full disk still lets the commit succeed with a cut file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return reason;
        }
        done += n;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace hv
