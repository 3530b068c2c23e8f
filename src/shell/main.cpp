#include "about/about_box.h"
#include "output/template_editor.h"
#include "picker/picker_dialog.h"
#include "pictures.h"
#include "platform/display_platform.h"
#include "platform/exit_signals.h"
#include "platform/qt_colours.h"
#include "platform/ui_support.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QPalette>
#include <QPixmap>
#include <QTranslator>

int main(int argc, char *argv[])
{
    hv::ChooseDisplayPlatform();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Huvelo"));
    QApplication::setDesktopFileName(QStringLiteral("org.huvelo.Huvelo"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(hv::Picture("icon"))));
    hv::LoadSystemColours(QApplication::palette());
    // The interface is Russian whatever the desktop's language, standard dialogs included.
    QTranslator qtTranslations;
    if (qtTranslations.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslations);
    // Set before any widget exists, so that no other face is ever loaded.
    QApplication::setFont(hv::PlatformFont(QStringLiteral("MS Sans Serif"), -11));

    hv::THV mainWindow;
    hv::TForm2 form2(&mainWindow);
    hv::TForm4 form4(&mainWindow);
    hv::TForm5 form5(&mainWindow);

    // A logout, `kill` or Ctrl+C closes the window as its close button would, so the
    // settings are saved.
    hv::ExitSignals exitSignals;
    QObject::connect(&exitSignals, &hv::ExitSignals::received, &mainWindow, &QWidget::close);

    mainWindow.show();
    return QApplication::exec();
}
