#pragma once
// The settings file in a folder held open for the whole run: its trust is taken from the
// folder that was opened, and every read and write happens inside that folder, so that
// no link and no folder swapped in its path in the meantime can send them elsewhere.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <sys/types.h>

namespace hv {

inline constexpr char SettingsFileName[] = "HV.cnf";

// What a folder is to this user. Only a folder of the user's own (or root's) that no one
// else can write may hold the settings: in any other, another user could put a link
// there and have the program write over whatever it points at.
enum class FolderTrust {
    Own,      // the user's or root's, written by no one else, and the user can write it
    ReadOnly, // the user's or root's, written by no one else, but the user cannot write it
    Shared,   // someone else's, or one that others can write
};
FolderTrust TrustOf(unsigned user, unsigned owner, unsigned mode, bool userCanWrite);
// Whether a folder (its path with every link resolved) is one that programs share: the
// FHS program folders, everything the package manager keeps under /usr, any folder named
// bin or sbin (~/.local/bin) and any folder on the search path (`searchPath`, as PATH
// holds it). An installed program's settings never go there, whoever runs it; root owns
// the system's, and would otherwise count them as its own.
bool IsProgramFolder(const QString &canonicalPath, const QString &searchPath);

struct SettingsRead {
    bool exists = false; // something is there, a broken link or a folder included
    QByteArray bytes;
    QString error; // why what is there cannot be read; such a file is never written over

    bool Refused() const { return exists && !error.isEmpty(); }
};

// The program file, as the folder that holds it must show it: a folder swapped into the
// program's path holds another file or none.
struct ProgramFile {
    dev_t device = 0;
    ino_t inode = 0;
    QByteArray name;
};

class SecureFolder;

// A path as messages show it: in quotes, with control characters and broken UTF-8 written
// out, so that a name can neither drive a terminal nor pass for other text.
QString ShownPath(const QString &path);
// Why a folder could not be had, for a message.
QString FolderProblemText(const SecureFolder &folder);

class SettingsFolder {
public:
    // The program's folder, by its path, never a link in its place; where `program` is
    // given, only the folder that really holds that file. Null, with the reason in `why`,
    // when it cannot be had.
    static std::unique_ptr<SettingsFolder> OpenProgramFolder(const QString &path, const std::optional<ProgramFile> &program,
                                                             QString *why = nullptr);
    // A folder reached from the root through folders no other user can change (see
    // SecureFolder); `create` makes what is missing, for the user alone, inside folders of
    // the user's own only. Where it is missing and not made, `couldBeMade` says whether
    // `create` would make it.
    static std::unique_ptr<SettingsFolder> OpenFromRoot(const QString &path, bool create, QString *why = nullptr,
                                                        bool *couldBeMade = nullptr);
    ~SettingsFolder();
    SettingsFolder(const SettingsFolder &) = delete;
    SettingsFolder &operator=(const SettingsFolder &) = delete;

    QString Path() const { return path_; }
    QString FilePath() const;
    FolderTrust Trust() const { return trust_; }
    bool OwnedByUser() const { return ownedByUser_; }

    // Reads a regular file only (never waits on a pipe or a device), as large as it was
    // when opened, within the reader's limits. A link is followed only where asked.
    SettingsRead Read(bool followLinks) const;
    // When the file was last changed; none when there is none.
    std::optional<QDateTime> Modified() const;
    // Why the file cannot be replaced here (a folder, a pipe or a device in its place, a
    // link to nothing, a file or folder closed for writing); empty when it can.
    QString WriteProblem() const;
    // Replaces the file in one step: a temporary file beside it, flushed to disk, then
    // renamed over it, so an interrupted or failed write leaves the previous file whole.
    // A link in its place is replaced, never written through. Bytes the reader would
    // refuse are not written. Returns the reason of a failure, or an empty text.
    QString Write(const QByteArray &bytes) const;
    // Temporary files that a write cut short by a kill left: ".HV.cnf.tmp-" and six
    // letters or digits, regular files of this user with no other link, older than a
    // minute (a copy on another display may be writing its own right now).
    void RemoveLeftoverTemporaries() const;

private:
    SettingsFolder(int fd, QString path, bool ownedByUser, FolderTrust trust);
    static std::unique_ptr<SettingsFolder> Adopt(int fd, const QString &path);

    int fd_;
    QString path_;
    bool ownedByUser_;
    FolderTrust trust_;
};

} // namespace hv
