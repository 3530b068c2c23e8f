#include "settings_file.h"

#include "settings_codec.h"

#include "desktop/secure_folder.h"
#include "desktop/terminal_text.h"

#include <QCoreApplication>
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
// A dot and a marker: no one names a backup of their own so, and file managers hide it.
constexpr char TemporaryPrefix[] = ".HV.cnf.tmp-";

QString ErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The writer's temporary files, and nothing else: ".HV.cnf.tmp-" and six letters or
// digits. The form earlier versions used ("HV.cnf." and six of them) is not swept:
// "HV.cnf.backup" has that form too, and may be a person's own copy.
bool OurTemporary(const char *name)
{
    const std::size_t prefix = std::strlen(TemporaryPrefix);
    if (std::strncmp(name, TemporaryPrefix, prefix) != 0 || std::strlen(name) != prefix + TemporarySuffix)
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
    std::string name = TemporaryPrefix;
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

QString ShownPath(const QString &path)
{
    return QString::fromStdString(Quoted(QFile::encodeName(QDir::toNativeSeparators(path)).toStdString()));
}

FolderTrust TrustOf(unsigned user, unsigned owner, unsigned mode, bool userCanWrite)
{
    if ((owner != user && owner != 0) || (mode & (S_IWGRP | S_IWOTH)))
        return FolderTrust::Shared;
    return userCanWrite ? FolderTrust::Own : FolderTrust::ReadOnly;
}

bool IsProgramFolder(const QString &canonicalPath, const QString &searchPath)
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
    if (canonicalPath.startsWith(QLatin1String("/usr/")) && canonicalPath != QLatin1String("/usr/local") &&
        !canonicalPath.startsWith(QLatin1String("/usr/local/")))
        return true;
    // Any folder of programs many share: one named so (~/.local/bin, ~/bin) or one that the
    // search path lists.
    const QString name = canonicalPath.section(u'/', -1);
    if (name == QLatin1String("bin") || name == QLatin1String("sbin"))
        return true;
    for (const QString &entry : searchPath.split(u':', Qt::SkipEmptyParts)) {
        if (!QDir::isAbsolutePath(entry))
            continue;
        const QString real = QFileInfo(entry).canonicalFilePath();
        if ((real.isEmpty() ? QDir::cleanPath(entry) : real) == canonicalPath)
            return true;
    }
    return false;
}

SettingsFolder::SettingsFolder(int fd, QString path, bool ownedByUser, FolderTrust trust)
    : fd_(fd)
    , path_(std::move(path))
    , ownedByUser_(ownedByUser)
    , trust_(trust)
{
}

SettingsFolder::~SettingsFolder() { ::close(fd_); }

std::unique_ptr<SettingsFolder> SettingsFolder::Adopt(int fd, const QString &path)
{
    struct stat st { };
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return nullptr;
    }
    const bool writable = ::faccessat(fd, ".", W_OK | X_OK, AT_EACCESS) == 0;
    const FolderTrust trust = TrustOf(::geteuid(), st.st_uid, st.st_mode, writable);
    return std::unique_ptr<SettingsFolder>(new SettingsFolder(fd, path, st.st_uid == ::geteuid(), trust));
}

std::unique_ptr<SettingsFolder> SettingsFolder::OpenProgramFolder(const QString &path, const std::optional<ProgramFile> &program,
                                                                  QString *why)
{
    const auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        return std::unique_ptr<SettingsFolder>();
    };
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return fail(QCoreApplication::translate("SettingsFolder", "нет такой папки"));
    const QByteArray name = QFile::encodeName(QDir::cleanPath(path));
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return fail(errno == ELOOP ? QCoreApplication::translate("SettingsFolder", "на её месте ссылка") : ErrorText(errno));
    // A folder swapped into the path since the program started holds another file or none.
    struct stat st { };
    if (program &&
        (::fstatat(fd, program->name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_dev != program->device ||
         st.st_ino != program->inode)) {
        ::close(fd);
        return fail(QCoreApplication::translate("SettingsFolder", "в ней нет файла этой программы: папку подменили"));
    }
    auto folder = Adopt(fd, QFile::decodeName(name));
    return folder ? std::move(folder) : fail(ErrorText(errno));
}

std::unique_ptr<SettingsFolder> SettingsFolder::OpenFromRoot(const QString &path, bool create, QString *why, bool *couldBeMade)
{
    if (couldBeMade)
        *couldBeMade = false;
    const QString clean = QDir::cleanPath(path);
    SecureFolder opened = SecureFolder::Open(QFile::encodeName(clean).toStdString(), create);
    if (opened.IsOpen()) {
        auto folder = Adopt(opened.Release(), clean);
        if (!folder && why)
            *why = ErrorText(errno);
        return folder;
    }
    if (couldBeMade)
        *couldBeMade = opened.Problem() == FolderProblem::Missing && opened.CouldBeMade();
    if (why)
        *why = FolderProblemText(opened);
    return nullptr;
}

QString FolderProblemText(const SecureFolder &folder)
{
    const QString where = ShownPath(QFile::decodeName(QByteArray::fromStdString(folder.Where())));
    switch (folder.Problem()) {
    case FolderProblem::None:
        break;
    case FolderProblem::Missing:
        return QCoreApplication::translate("SettingsFolder", "папки %1 нет, а создать её можно только в своей папке").arg(where);
    case FolderProblem::NotAFolder:
        return QCoreApplication::translate("SettingsFolder", "%1 — не папка").arg(where);
    case FolderProblem::LinkInItsPlace:
        return QCoreApplication::translate("SettingsFolder", "на её месте ссылка");
    case FolderProblem::UnsafeAbove:
        return QCoreApplication::translate("SettingsFolder", "%1 может изменить другой пользователь").arg(where);
    case FolderProblem::SystemError:
        return QStringLiteral("%1: %2").arg(where, ErrorText(folder.Error()));
    }
    return {};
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
            read.error = QCoreApplication::translate("SettingsFolder", "это ссылка в чужой папке");
        else if (errno == ENOENT) // the entry is there: a link to nothing
            read.error = QCoreApplication::translate("SettingsFolder", "ссылка ведёт в никуда");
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
        return fail(QCoreApplication::translate("SettingsFolder", "это не обычный файл"));
    if (st.st_size > SettingsFileLimit)
        return fail(QCoreApplication::translate("SettingsFolder", "файл слишком велик (%1 байт)").arg(st.st_size));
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
                return QCoreApplication::translate("SettingsFolder", "ссылка ведёт в никуда");
            if (!S_ISREG(st.st_mode))
                return QCoreApplication::translate("SettingsFolder", "ссылка ведёт не на обычный файл");
        } else if (S_ISDIR(st.st_mode)) {
            return QCoreApplication::translate("SettingsFolder", "на его месте папка");
        } else if (!S_ISREG(st.st_mode)) {
            return QCoreApplication::translate("SettingsFolder", "на его месте не обычный файл");
        } else if (::faccessat(fd_, SettingsFileName, W_OK, 0) != 0 && errno == EACCES) {
            return QCoreApplication::translate("SettingsFolder", "файл закрыт для записи");
        }
    }
    // The new file is made beside the one it replaces.
    if (::faccessat(fd_, ".", W_OK | X_OK, 0) != 0)
        return QCoreApplication::translate("SettingsFolder", "папка %1 закрыта для записи").arg(ShownPath(path_));
    return {};
}

QString SettingsFolder::Write(const QByteArray &bytes) const
{
    if (const QString problem = SettingsSizeProblem(bytes); !problem.isEmpty())
        return QCoreApplication::translate("SettingsFolder", "настройки не уместились бы в файле: %1").arg(problem);
    // Never over what is not a file of ours: a pipe, a device, a folder stays as it is.
    if (const QString problem = WriteProblem(); !problem.isEmpty())
        return problem;
    // The file keeps the permissions it had, taken from a file of the user's own only (never
    // through a link, never another user's), and without any write for group or others or
    // the set-id bits: whatever stood there, the new file is the user's alone to change.
    struct stat old { };
    const bool keepMode =
        ::fstatat(fd_, SettingsFileName, &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode) && old.st_uid == ::geteuid();
    const mode_t mode = keepMode ? (old.st_mode & 0755) : 0644;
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
    // A kept mode holds whatever the umask says; a new file's follows the umask.
    if (keepMode && ::fchmod(fd, mode) != 0)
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
