#include "settings_store.h"

#include "settings_codec.h"

#include "desktop/xdg_dirs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace hv {

namespace {

QString &FolderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

void SetSettingsFolder(const QString &folder) { FolderOverride() = folder; }

std::unique_ptr<SettingsStore> SettingsStore::ForThisProgram()
{
    if (!FolderOverride().isEmpty())
        return std::make_unique<SettingsStore>(FolderOverride(), QString());
    const std::string home = ConfigHome();
    // The folder must show the very file the program runs from (the system resolves it,
    // wherever it has been moved or renamed to since).
    std::optional<ProgramFile> program;
    struct stat st { };
    if (::stat("/proc/self/exe", &st) == 0)
        program =
            ProgramFile{st.st_dev, st.st_ino, QFile::encodeName(QFileInfo(QCoreApplication::applicationFilePath()).fileName())};
    return std::make_unique<SettingsStore>(QCoreApplication::applicationDirPath(),
                                           home.empty() ? QString() : QFile::decodeName(home.c_str()) + "/Huvelo", program,
                                           qEnvironmentVariable("PATH"));
}

SettingsStore::SettingsStore(const QString &programFolder, const QString &configFolder, const std::optional<ProgramFile> &program,
                             const QString &searchPath)
    : programPath_(QDir(programFolder).filePath(QLatin1String(SettingsFileName)))
    , configPath_(configFolder)
{
    beside_ = SettingsFolder::OpenProgramFolder(programFolder, program, &besideProblem_);
    if (beside_ && IsProgramFolder(QFileInfo(programFolder).canonicalFilePath(), searchPath)) {
        beside_.reset();
        besideProblem_ = tr("это общая папка программ");
    } else if (beside_ && beside_->Trust() == FolderTrust::Shared)
        besideProblem_ = tr("папка принадлежит другому или открыта для записи другим");
    else if (beside_ && beside_->Trust() == FolderTrust::ReadOnly)
        besideProblem_ = tr("папка закрыта для записи");
    if (configPath_.isEmpty())
        configProblem_ = tr("нет домашней папки");
}

SettingsStore::~SettingsStore() = default;

SettingsFolder *SettingsStore::Config(bool create)
{
    if (config_ || !configProblem_.isEmpty())
        return config_.get();
    QString why;
    bool couldBeMade = false;
    config_ = SettingsFolder::OpenFromRoot(configPath_, create, &why, &couldBeMade);
    if (!config_) {
        // Made when it is first needed.
        if (!(couldBeMade && !create))
            configProblem_ = why;
        return nullptr;
    }
    if (config_->Trust() == FolderTrust::Shared)
        configProblem_ = tr("папка принадлежит другому или открыта для записи другим");
    else if (config_->Trust() == FolderTrust::ReadOnly)
        configProblem_ = tr("папка закрыта для записи");
    // Another user's folder is not even read: a planted file would be taken for the user's.
    if (config_->Trust() == FolderTrust::Shared)
        config_.reset();
    return config_.get();
}

SettingsFolder *SettingsStore::Folder(Place place)
{
    switch (place) {
    case Place::Beside:
        return beside_.get();
    case Place::Config: {
        SettingsFolder *made = Config(true);
        return configProblem_.isEmpty() ? made : nullptr;
    }
    case Place::Nowhere:
        break;
    }
    return nullptr;
}

QString SettingsStore::Path(Place place) const
{
    switch (place) {
    case Place::Beside:
        return beside_ ? beside_->FilePath() : QString();
    case Place::Config:
        return QDir(configPath_).filePath(QLatin1String(SettingsFileName));
    case Place::Nowhere:
        break;
    }
    return {};
}

void SettingsStore::Tell(QString *notice, const QString &text)
{
    if (told_ || !notice)
        return;
    told_ = true;
    *notice = text;
}

std::optional<QByteArray> SettingsStore::Load(QString *notice)
{
    const FolderTrust trust = beside_ ? beside_->Trust() : FolderTrust::Shared;
    SettingsFolder *const stored = Config(false);
    // The configuration folder may take the file unless it is there and not the user's.
    const bool configUsable = !configPath_.isEmpty() && configProblem_.isEmpty();
    const bool configHasFile = stored && stored->Modified();
    const Place otherwise = configUsable ? Place::Config : Place::Nowhere;
    const QString whereTo = otherwise == Place::Config
        ? tr("Настройки будут сохраняться в %1.").arg(ShownPath(Path(Place::Config)))
        : tr("Настройки этого сеанса не будут сохранены.");

    // Where the file goes, and where the last run's settings are.
    Place read = Place::Config;
    bool followLinks = true;
    QString besideProblem;
    if (trust == FolderTrust::Own) {
        read = write_ = Place::Beside;
        besideProblem = beside_->WriteProblem();
        if (!besideProblem.isEmpty())
            write_ = otherwise;
        // The newer of the two holds the last run's settings; a refused one beside the
        // program never does (the last run wrote to the other), even when both carry the
        // same time.
        const std::optional<QDateTime> here = beside_->Modified(), there = stored ? stored->Modified() : std::nullopt;
        if (there && (!here || *there > *here || beside_->Read(true).Refused()))
            read = Place::Config;
    } else {
        write_ = otherwise;
        // An older file beside a program whose folder takes no files is read until one is
        // written in the configuration folder.
        if (trust == FolderTrust::ReadOnly && !configHasFile && beside_->Modified()) {
            read = Place::Beside;
            followLinks = beside_->OwnedByUser();
        }
    }
    if (trust != FolderTrust::Own && write_ == Place::Nowhere) {
        QString text = tr("Настройки этого сеанса не будут сохранены: %1 не годится для них (%2)")
                           .arg(ShownPath(programPath_), besideProblem_);
        if (!configPath_.isEmpty())
            text += tr(", папка %1 — тоже (%2)").arg(ShownPath(configPath_), configProblem_);
        Tell(notice, text + u'.');
    }

    SettingsFolder *const source = read == Place::Beside ? beside_.get() : stored;
    const SettingsRead file = source ? source->Read(followLinks) : SettingsRead{};
    // The place written to never holds a file the reader refuses, even when this run's
    // settings come from the other place.
    if (write_ == Place::Beside && read != Place::Beside && beside_->Read(true).Refused())
        write_ = otherwise;
    if (file.Refused() && read == write_)
        write_ = read == Place::Beside ? otherwise : Place::Nowhere;

    if (file.Refused()) {
        QString text = tr("Не удалось прочитать файл настроек %1:\n%2.").arg(ShownPath(source->FilePath()), file.error);
        if (read == Place::Beside && write_ != Place::Beside)
            text += tr("\nОн не будет перезаписан. ") + whereTo;
        else if (read == Place::Config && write_ == Place::Nowhere)
            text += tr("\nОн не будет перезаписан. Настройки этого сеанса не будут сохранены.");
        Tell(notice, text);
        return std::nullopt;
    }
    // A place that cannot take the file would lose every run's changes: the user learns
    // where they go the first time.
    if (!besideProblem.isEmpty() && (write_ == Place::Nowhere || !configHasFile))
        Tell(notice,
             tr("Файл настроек %1 не может быть записан: %2.\n").arg(ShownPath(beside_->FilePath()), besideProblem) + whereTo);
    if (SettingsFolder *target = write_ == Place::Beside ? beside_.get() : write_ == Place::Config ? stored : nullptr)
        target->RemoveLeftoverTemporaries();
    if (!file.exists)
        return std::nullopt;
    return file.bytes;
}

void SettingsStore::Save(const QByteArray &bytes, QString *notice)
{
    if (write_ == Place::Nowhere)
        return; // said at the start
    if (const QString problem = SettingsSizeProblem(bytes); !problem.isEmpty()) {
        const QString text = tr("Настройки не сохранены в %1: они не уместились бы в файле (%2). Файл остался прежним.")
                                 .arg(ShownPath(Path(write_)), problem);
        Say(text);
        Tell(notice, text);
        return;
    }
    SettingsFolder *target = Folder(write_);
    QString reason = target ? target->Write(bytes) : configProblem_;
    if (!reason.isEmpty() && write_ == Place::Beside && !configPath_.isEmpty() && configProblem_.isEmpty()) {
        Say(tr("Настройки не сохранены в %1: %2; они будут сохранены в %3.")
                .arg(ShownPath(Path(write_)), reason, ShownPath(Path(Place::Config))));
        write_ = Place::Config;
        target = Folder(write_);
        reason = target ? target->Write(bytes) : configProblem_;
    }
    if (reason.isEmpty())
        return;
    Say(tr("Настройки не сохранены в %1: %2.").arg(ShownPath(Path(write_)), reason));
    if (!target) {
        Tell(notice, tr("Настройки не сохранены: папка %1 для них не годится (%2).").arg(ShownPath(configPath_), reason));
        write_ = Place::Nowhere;
    }
}

void Say(const QString &text) { std::fprintf(stderr, "huvelo: %s\n", qPrintable(QString(text).replace(u'\n', u' '))); }

} // namespace hv
