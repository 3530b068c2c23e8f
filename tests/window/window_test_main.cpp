// One QApplication for every window test, on Qt's offscreen platform.
#include "controls/qt_colours.h"
#include "support/quiet_stderr.h"

#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a session's runtime folder Qt would make /tmp/runtime-<user> and leave it.
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QApplication app(argc, argv);
    // Tests close windows; that must not end the modal runs of later tests.
    QApplication::setQuitOnLastWindowClosed(false);
    hv::LoadSystemColours(QApplication::palette());
    ::testing::InitGoogleTest(&argc, argv);
    hvtest::QuietStderr::Install();
    return RUN_ALL_TESTS();
}
