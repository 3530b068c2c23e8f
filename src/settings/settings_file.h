#pragma once
// Where the settings file lives and how it is read and written.
#include <QByteArray>
#include <QString>

namespace hv {

inline constexpr char SettingsFileName[] = "HV.cnf";

// What the program's folder is to this user. Only a folder of the user's own (or root's)
// that no one else can write may hold the settings: in any other, another user could put
// a link there and have the program write over whatever it points at.
enum class FolderTrust {
    Own,      // the user's or root's, written by no one else, and the user can write it
    ReadOnly, // the user's or root's, written by no one else, but the user cannot write it
    Shared,   // someone else's, or one that others can write
};
FolderTrust TrustOf(unsigned user, unsigned owner, unsigned mode, bool userCanWrite);
FolderTrust FolderTrustOf(const QString &folder);

// The file beside the program in a folder of its own, so a portable copy keeps its
// settings with it; otherwise in the user's configuration folder. An older file left
// beside a program whose folder takes no files is read until one is written in the
// configuration folder.
struct SettingsPlace {
    QString readPath;
    QString writePath;
    // Whether a link in the read place may be followed: only in a folder of the user's.
    bool followLinks = true;
    // Where the settings go when the write place cannot take them; empty: nowhere else.
    QString fallbackPath;
};
SettingsPlace FindSettingsPlace(const QString &programFolder, FolderTrust trust, const QString &configFolder);

// The place for this program, looked up afresh on every call.
SettingsPlace ProgramSettingsPlace();
// Tests keep their settings in a folder of their own; an empty folder restores the
// program's place.
void SetSettingsFolder(const QString &folder);

// Far above anything the format holds (73 lines and a few hundred templates of at most
// 4,096 characters): a larger file is no settings file, and reading it would only cost
// time and memory.
inline constexpr qint64 SettingsFileLimit = 8 * 1024 * 1024;
inline constexpr int SettingsLineCountLimit = 20000;

struct SettingsRead {
    bool exists = false;
    QByteArray bytes;
    QString error; // why an existing file could not be read
};
// Reads a regular file only (never waits on a pipe or a device), as large as it was when
// opened, up to the limits above.
SettingsRead ReadSettingsFile(const QString &path, bool followLinks = true);

// Why the file at path could not be replaced by a write (a folder in its place, a link to
// nothing or into a folder that takes no files); empty when it can.
QString SettingsWriteProblem(const QString &path);

// Temporary files that a write cut short by a kill left in the folder: ours by their
// name, regular files of this user, older than a minute (a copy on another display
// may be writing its own right now).
void RemoveLeftoverTemporaries(const QString &folder);

// Replaces the file in one step: a temporary file beside it, flushed to disk, then
// renamed over it, so an interrupted or failed write leaves the previous file whole.
// Returns the reason of a failure, or an empty text.
QString WriteSettingsFile(const QString &path, const QByteArray &bytes);

} // namespace hv
