#pragma once
// Where this run's settings come from and go to, decided once at the start. The file
// lives beside the program in a folder of the user's own, so a portable copy keeps its
// settings with it; otherwise, or where that place cannot take the file, in the user's
// configuration folder, which must be the user's own as well. A file the reader refused
// is never written over; where no place is left, the run keeps its settings unsaved.
#include "settings_file.h"

#include <QCoreApplication>
#include <QString>

#include <memory>
#include <optional>

namespace hv {

class SettingsStore {
    Q_DECLARE_TR_FUNCTIONS(SettingsStore)

public:
    // programFolder: the folder of the program file; configFolder: the configuration
    // folder, empty where none can be had (the program's folder is then the only place);
    // program: the program file, which the program's folder must hold; searchPath: the
    // PATH, whose folders are programs' folders, never the settings' place.
    SettingsStore(const QString &programFolder, const QString &configFolder, const std::optional<ProgramFile> &program = {},
                  const QString &searchPath = {});
    ~SettingsStore();

    // The program's own places (or the tests' folder, see SetSettingsFolder).
    static std::unique_ptr<SettingsStore> ForThisProgram();

    // The settings to start with, none where there is no file to read; `notice` gets what
    // the user is to be told once, if anything (a file that cannot be read, a place that
    // cannot take the file).
    std::optional<QByteArray> Load(QString *notice);
    // Writes them. Failures go to standard error; `notice` gets what the user is to be
    // told, once in a run.
    void Save(const QByteArray &bytes, QString *notice);
    // The user has been told this run's one thing about the settings another way.
    void AlreadyTold() { told_ = true; }

private:
    enum class Place { Beside, Config, Nowhere };
    SettingsFolder *Config(bool create);
    SettingsFolder *Folder(Place place);
    QString Path(Place place) const;
    void Tell(QString *notice, const QString &text);

    std::unique_ptr<SettingsFolder> beside_;
    QString besideProblem_; // why the program's folder cannot hold the file
    QString programPath_;
    QString configPath_;
    std::unique_ptr<SettingsFolder> config_;
    QString configProblem_; // why the configuration folder cannot hold the file
    Place write_ = Place::Nowhere;
    bool told_ = false;
};

// A line on standard error for the user, "huvelo: " and the text on one line.
void Say(const QString &text);

// Tests keep their settings in a folder of their own, with no other place; an empty
// folder restores the program's places.
void SetSettingsFolder(const QString &folder);

} // namespace hv
