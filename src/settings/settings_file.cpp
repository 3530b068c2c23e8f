#include "settings_file.h"

#include "settings_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace hv {

namespace {

constexpr int TemporarySuffix = 6;

QString ErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// "HV.cnf." and six letters or digits, as the writer names its temporary files.
bool OurTemporary(const char *name)
{
    const std::size_t prefix = std::strlen(SettingsFileName) + 1;
    if (std::strncmp(name, SettingsFileName, prefix - 1) != 0 || name[prefix - 1] != '.' ||
        std::strlen(name) != prefix + TemporarySuffix)
        return false;
    for (const char *c = name + prefix; *c; ++c)
        if (!((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9')))
            return false;
    return true;
}

std::string TemporaryName()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::string name = std::string(SettingsFileName) + '.';
    for (int i = 0; i < TemporarySuffix; ++i)
        name += letters[random() % (sizeof letters - 1)];
    return name;
}

bool WriteAll(int fd, const QByteArray &bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

FolderTrust TrustOf(unsigned user, unsigned owner, unsigned mode, bool userCanWrite)
{
    if ((owner != user && owner != 0) || (mode & (S_IWGRP | S_IWOTH)))
        return FolderTrust::Shared;
    return userCanWrite ? FolderTrust::Own : FolderTrust::ReadOnly;
}

bool IsSystemProgramFolder(const QString &canonicalPath)
{
    static const QStringList programFolders = {QStringLiteral("/bin"),
                                               QStringLiteral("/sbin"),
                                               QStringLiteral("/usr/local/bin"),
                                               QStringLiteral("/usr/local/sbin"),
                                               QStringLiteral("/usr/local/games"),
                                               QStringLiteral("/usr/local/libexec")};
    if (programFolders.contains(canonicalPath) || canonicalPath == QLatin1String("/usr"))
        return true;
    // /usr/local is the administrator's own, where a portable copy may keep its folder.
    return canonicalPath.startsWith(QLatin1String("/usr/")) && canonicalPath != QLatin1String("/usr/local") &&
        !canonicalPath.startsWith(QLatin1String("/usr/local/"));
}

SettingsFolder::SettingsFolder(int fd, QString path, bool ownedByUser, FolderTrust trust)
    : fd_(fd)
    , path_(std::move(path))
    , ownedByUser_(ownedByUser)
    , trust_(trust)
{
}

SettingsFolder::~SettingsFolder() { ::close(fd_); }

std::unique_ptr<SettingsFolder> SettingsFolder::Open(const QString &path, bool create, QString *why)
{
    const auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        return std::unique_ptr<SettingsFolder>();
    };
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return fail(QStringLiteral("нет такой папки"));
    const QByteArray name = QFile::encodeName(QDir::cleanPath(path));
    if (create) {
        // The folders above are the user's own business; ours is made for the user alone.
        QDir().mkpath(QFileInfo(QFile::decodeName(name)).absolutePath());
        if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
            return fail(ErrorText(errno));
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return fail(errno == ELOOP ? QStringLiteral("на её месте ссылка") : ErrorText(errno));
    struct stat st { };
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(ErrorText(error));
    }
    const bool writable = ::faccessat(fd, ".", W_OK | X_OK, 0) == 0;
    const FolderTrust trust = TrustOf(::geteuid(), st.st_uid, st.st_mode, writable);
    return std::unique_ptr<SettingsFolder>(new SettingsFolder(fd, QFile::decodeName(name), st.st_uid == ::geteuid(), trust));
}

QString SettingsFolder::FilePath() const { return QDir(path_).filePath(QLatin1String(SettingsFileName)); }

SettingsRead SettingsFolder::Read(bool followLinks) const
{
    SettingsRead read;
    struct stat st { };
    // A broken link or a folder in the file's place exists for the user as well.
    read.exists = ::fstatat(fd_, SettingsFileName, &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (!read.exists)
        return read;
    // Non-blocking: a pipe in the file's place must not hold up the start.
    const int fd = ::openat(fd_, SettingsFileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        if (errno == ELOOP && !followLinks)
            read.error = QStringLiteral("это ссылка в чужой папке");
        else if (errno == ENOENT) // the entry is there: a link to nothing
            read.error = QStringLiteral("ссылка ведёт в никуда");
        else
            read.error = ErrorText(errno);
        return read;
    }
    const auto fail = [&](const QString &why) {
        read.error = why;
        read.bytes.clear();
        ::close(fd);
        return read;
    };
    if (::fstat(fd, &st) != 0)
        return fail(ErrorText(errno));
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
            return fail(ErrorText(errno));
        if (n == 0)
            break;
        done += n;
    }
    read.bytes.truncate(done);
    ::close(fd);
    if (const QString problem = SettingsSizeProblem(read.bytes); !problem.isEmpty()) {
        read.bytes.clear();
        read.error = problem;
    }
    return read;
}

std::optional<QDateTime> SettingsFolder::Modified() const
{
    struct stat st { };
    if (::fstatat(fd_, SettingsFileName, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
}

QString SettingsFolder::WriteProblem() const
{
    struct stat st { };
    if (::fstatat(fd_, SettingsFileName, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode)) {
            // Only looked at, never written through: the new file takes the link's place.
            if (::fstatat(fd_, SettingsFileName, &st, 0) != 0)
                return QStringLiteral("ссылка ведёт в никуда");
            if (!S_ISREG(st.st_mode))
                return QStringLiteral("ссылка ведёт не на обычный файл");
        } else if (S_ISDIR(st.st_mode)) {
            return QStringLiteral("на его месте папка");
        } else if (!S_ISREG(st.st_mode)) {
            return QStringLiteral("на его месте не обычный файл");
        } else if (::faccessat(fd_, SettingsFileName, W_OK, 0) != 0 && errno == EACCES) {
            return QStringLiteral("файл закрыт для записи");
        }
    }
    // The new file is made beside the one it replaces.
    if (::faccessat(fd_, ".", W_OK | X_OK, 0) != 0)
        return QStringLiteral("папка %1 закрыта для записи").arg(QDir::toNativeSeparators(path_));
    return {};
}

QString SettingsFolder::Write(const QByteArray &bytes) const
{
    if (const QString problem = SettingsSizeProblem(bytes); !problem.isEmpty())
        return QStringLiteral("настройки не уместились бы в файле: %1").arg(problem);
    // Never over what is not a file of ours: a pipe, a device, a folder stays as it is.
    if (const QString problem = WriteProblem(); !problem.isEmpty())
        return problem;
    struct stat old { };
    const mode_t mode = ::fstatat(fd_, SettingsFileName, &old, 0) == 0 && S_ISREG(old.st_mode) ? (old.st_mode & 07777) : 0666;
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryName();
        fd = ::openat(fd_, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return ErrorText(errno);
    const auto fail = [&](int error) {
        ::close(fd);
        ::unlinkat(fd_, temporary.c_str(), 0);
        return ErrorText(error);
    };
    // The file keeps the permissions it had, whatever the umask says.
    if (mode != 0666 && ::fchmod(fd, mode) != 0)
        return fail(errno);
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0)
        return fail(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlinkat(fd_, temporary.c_str(), 0);
        return ErrorText(error);
    }
    if (::renameat(fd_, temporary.c_str(), fd_, SettingsFileName) != 0) {
        const int error = errno;
        ::unlinkat(fd_, temporary.c_str(), 0);
        return ErrorText(error);
    }
    ::fsync(fd_);
    return {};
}

void SettingsFolder::RemoveLeftoverTemporaries() const
{
    const int copy = ::dup(fd_);
    DIR *dir = copy >= 0 ? ::fdopendir(copy) : nullptr;
    if (!dir) {
        if (copy >= 0)
            ::close(copy);
        return;
    }
    const time_t aMinuteAgo = ::time(nullptr) - 60;
    while (const dirent *entry = ::readdir(dir)) {
        struct stat st { };
        if (OurTemporary(entry->d_name) && ::fstatat(fd_, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid() && st.st_nlink == 1 && st.st_mtime < aMinuteAgo)
            ::unlinkat(fd_, entry->d_name, 0);
    }
    ::closedir(dir);
}

} // namespace hv
