#pragma once
// The Qt a build step draws with: a build has no display and no session, so the offscreen
// platform and a runtime folder of the step's own, gone with it.
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <optional>

class BuildStepGui {
public:
    BuildStepGui(int &argc, char **argv)
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime_.isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
        app_.emplace(argc, argv);
    }

private:
    QTemporaryDir runtime_; // outlives the application, which may use it to its end
    std::optional<QGuiApplication> app_;
};
