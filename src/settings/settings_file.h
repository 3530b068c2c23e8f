#pragma once
// Where the settings file lives and how it is read and written.
#include <QByteArray>
#include <QString>

namespace hv {

inline constexpr char SettingsFileName[] = "HV.cnf";

// The file beside the program while its folder takes files, so a portable copy keeps its
// settings with it; otherwise in the user's configuration folder. An older file left
// beside a program whose folder no longer takes files is read until one is written in
// the configuration folder.
struct SettingsPlace {
    QString readPath;
    QString writePath;
};
SettingsPlace FindSettingsPlace(const QString &programFolder, bool programFolderTakesFiles, const QString &configFolder);

// The place for this program, looked up afresh on every call.
SettingsPlace ProgramSettingsPlace();
// Tests keep their settings in a folder of their own; an empty folder restores the
// program's place.
void SetSettingsFolder(const QString &folder);

struct SettingsRead {
    bool exists = false;
    QByteArray bytes;
    QString error; // why an existing file could not be read
};
SettingsRead ReadSettingsFile(const QString &path);

// Replaces the file in one step: a temporary file beside it, flushed to disk, then
// renamed over it, so an interrupted or failed write leaves the previous file whole.
// Returns the reason of a failure, or an empty text.
QString WriteSettingsFile(const QString &path, const QByteArray &bytes);

} // namespace hv
