#include "about/about_box.h"
#include "output/template_editor.h"
#include "picker/picker_dialog.h"
#include "pictures.h"
#include "shell/command_line.h"
#include "shell/command_texts.h"
#include "shell/language.h"
#include "shell/print_pick.h"
#include "desktop/terminal_text.h"
#include "desktop/display_platform.h"
#include "desktop/event_loop.h"
#include "desktop/exit_signals.h"
#include "controls/qt_colours.h"
#include "desktop/single_instance.h"
#include "desktop/startup_id.h"
#include "controls/ui_support.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QPalette>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// The application as every window of the program expects it.
void SetUpApplication(hv::Translations &translations)
{
    QApplication::setApplicationName(QStringLiteral("Huvelo"));
    QApplication::setDesktopFileName(QStringLiteral("org.huvelo.Huvelo"));
    // The sizes task switchers, docks and title bars ask for.
    QApplication::setWindowIcon(
        hv::PictureIcon(hv::Picture("icon"), {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
    hv::LoadSystemColours(QApplication::palette());
    // Before any window exists, so that every text is in the user's language.
    translations.Install();
    // Set before any widget exists, so that no other face is ever loaded.
    QApplication::setFont(hv::PlatformFont(QStringLiteral("MS Sans Serif"), -11));
}

} // namespace

int main(int argc, char *argv[])
{
    const hv::CommandLine command = hv::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    hv::Translations translations(hv::LanguageFor(QLocale::system().uiLanguages()));
    switch (command.action) {
    case hv::CommandLine::Action::Help:
        std::fputs(qPrintable(hv::UsageText(translations)), stdout);
        return 0;
    case hv::CommandLine::Action::Version:
        std::printf("Huvelo %s\n", HV_VERSION);
        return 0;
    case hv::CommandLine::Action::Error:
        std::fprintf(stderr, "huvelo: %s\n%s", qPrintable(hv::CommandLineError(translations, command)),
                     qPrintable(hv::UsageText(translations)));
        return 2;
    case hv::CommandLine::Action::Run:
    case hv::CommandLine::Action::Pick:
        break;
    }
    const bool pick = command.action == hv::CommandLine::Action::Pick;

    hv::ChooseDisplayPlatform();
    if (const hv::DisplayProblem problem = hv::FindDisplayProblem()) {
        std::fprintf(stderr, "huvelo: %s\n", qPrintable(hv::DisplayError(translations, problem)));
        return 1;
    }

    // A script's pick runs by itself: no window, no running copy's, no settings.
    if (command.print) {
        QApplication app(argc, argv);
        SetUpApplication(translations);
        return hv::PrintPick(command);
    }

    // Started again, the program hands the request to the copy that runs and ends.
    hv::SingleInstance instance;
    // What the launcher gave this start goes with the request, so that the window it brings
    // forward may take the focus.
    const std::string startupId = hv::UsableStartupId(std::getenv("DESKTOP_STARTUP_ID"));
    if (instance.HandOver(QByteArray::fromStdString(hv::EncodeStartRequest({pick, startupId}))))
        return 0;

    hv::ChooseEventLoop();
    QApplication app(argc, argv);
    SetUpApplication(translations);

    hv::THV mainWindow;
    hv::TForm2 form2(&mainWindow);
    hv::TForm4 form4(&mainWindow);
    hv::TForm5 form5(&mainWindow);

    // A logout, `kill` or Ctrl+C closes the window as its close button would, so the
    // settings are saved.
    hv::ExitSignals exitSignals;
    QObject::connect(&exitSignals, &hv::ExitSignals::received, &mainWindow, &QWidget::close);

    instance.RefuseWhile([] { return hv::Closing; });
    instance.Listen();
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &instance, &hv::SingleInstance::Stop);
    QObject::connect(&instance, &hv::SingleInstance::requested, &mainWindow, [&mainWindow](const QByteArray &request) {
        const std::optional<hv::StartRequest> start = hv::DecodeStartRequest(request.toStdString());
        if (!start)
            return;
        // A pick takes the screen as it is: the window stays where it is meanwhile.
        if (start->pick)
            mainWindow.PickOnRequest();
        else
            mainWindow.ComeForward(start->startupId);
    });

    if (pick) {
        // The screen as it was when asked, without this window fading in over it.
        QTimer::singleShot(0, &mainWindow, [&mainWindow] {
            mainWindow.OpenLoupe(true);
            mainWindow.show();
        });
    } else {
        mainWindow.show();
    }
    return QApplication::exec();
}
