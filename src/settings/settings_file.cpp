#include "settings_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace hv {

namespace {

QString &FolderOverride()
{
    static QString folder;
    return folder;
}

QString PathIn(const QString &folder) { return QDir(folder).filePath(QLatin1String(SettingsFileName)); }

} // namespace

SettingsPlace FindSettingsPlace(const QString &programFolder, bool programFolderTakesFiles, const QString &configFolder)
{
    const QString beside = PathIn(programFolder);
    if (programFolderTakesFiles)
        return {beside, beside};
    const QString config = PathIn(configFolder);
    if (!QFileInfo::exists(config) && QFileInfo::exists(beside))
        return {beside, config};
    return {config, config};
}

SettingsPlace ProgramSettingsPlace()
{
    if (!FolderOverride().isEmpty())
        return {PathIn(FolderOverride()), PathIn(FolderOverride())};
    const QString program = QCoreApplication::applicationDirPath();
    return FindSettingsPlace(program, QFileInfo(program).isWritable(),
                             QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

void SetSettingsFolder(const QString &folder) { FolderOverride() = folder; }

SettingsRead ReadSettingsFile(const QString &path)
{
    SettingsRead read;
    const QFileInfo info(path);
    // A broken link or a folder in the file's place exists for the user as well.
    read.exists = info.exists() || info.isSymLink();
    if (!read.exists)
        return read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.error = file.errorString();
        return read;
    }
    read.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        read.error = file.errorString();
        read.bytes.clear();
    }
    return read;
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
