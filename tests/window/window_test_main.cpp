// One QApplication for every window test, on Qt's offscreen platform.
#include "platform/controls/qt_colours.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Tests close windows; that must not end the modal runs of later tests.
    QApplication::setQuitOnLastWindowClosed(false);
    hv::LoadSystemColours(QApplication::palette());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
