/*
 * Takes a start from the command line to the running window, answering first whatever needs no
 * window. Help, version and command-line errors end the process before a display is looked for; a
 * display problem or a hand-over to a running copy ends it before QApplication is built. Otherwise
 * the windows are created, requests from later starts are routed to the main window, and the event
 * loop runs. The early exits return 0 for an answer or a hand-over, 1 for a display problem and 2
 * for a bad command line.
 */
#include "about/about_box.h"
#include "output/template_editor.h"
#include "picker/picker_dialog.h"
#include "pictures.h"
#include "shell/command_line.h"
#include "shell/language.h"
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

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// What the command line prints, in the user's language.
const char *const Usage = QT_TRANSLATE_NOOP(
    "CommandLine",
    "Использование: huvelo [--pick]\nПодбор цвета для веб- и экранного дизайна.\n\n  --pick      открыть экранную пипетку (в запущенном окне, если оно есть)\n  -h, --help  показать эту справку и выйти\n  --version   показать версию и выйти\n\nЗапущенный снова, Huvelo выводит своё окно на передний план.\nНастройки: HV.cnf рядом с переносной копией, иначе ~/.config/Huvelo/HV.cnf.\n");

// QT_TRANSLATE_NOOP merely marks a literal for extraction; the lookup happens in Text, under the
// same context. UnknownOption with the argument --foo gives "неизвестный параметр --foo"; any
// other problem takes the second wording.
QString CommandLineError(const hv::Translations &t, const hv::CommandLine &command)
{
    const char *text = command.problem == hv::CommandLine::Problem::UnknownOption
        ? QT_TRANSLATE_NOOP("CommandLine", "неизвестный параметр %1")
        : QT_TRANSLATE_NOOP("CommandLine", "лишний аргумент %1");
    return t.Text("CommandLine", text).arg(QString::fromStdString(command.argument));
}

// Kind::None gives an empty string, but main calls this after the problem has tested true.
QString DisplayError(const hv::Translations &t, const hv::DisplayProblem &problem)
{
    const QString display = QString::fromStdString(hv::Quoted(problem.display));
    switch (problem.kind) {
    case hv::DisplayProblem::Kind::NoDisplay:
        return t.Text("CommandLine",
                      QT_TRANSLATE_NOOP("CommandLine", "не удаётся открыть дисплей: не заданы ни DISPLAY, ни WAYLAND_DISPLAY"));
    case hv::DisplayProblem::Kind::X11Display:
        return t.Text("CommandLine", QT_TRANSLATE_NOOP("CommandLine", "не удаётся открыть дисплей %1")).arg(display);
    case hv::DisplayProblem::Kind::WaylandDisplay:
        return t.Text("CommandLine", QT_TRANSLATE_NOOP("CommandLine", "не удаётся открыть дисплей Wayland %1")).arg(display);
    case hv::DisplayProblem::Kind::None:
        break;
    }
    return {};
}

} // namespace

int main(int argc, char *argv[])
{
    // Skips argv[0], the program's own name, and parses before QApplication can take options of
    // its own out of argv.
    const hv::CommandLine command = hv::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    hv::Translations translations(hv::LanguageFor(QLocale::system().uiLanguages()));
    switch (command.action) {
    case hv::CommandLine::Action::Help:
        std::fputs(qPrintable(translations.Text("CommandLine", Usage)), stdout);
        return 0;
    case hv::CommandLine::Action::Version:
        std::printf("Huvelo %s\n", HV_VERSION);
        return 0;
    case hv::CommandLine::Action::Error:
        // The usage text ends in its own newline, so the format adds none after it. The
        // temporaries behind qPrintable live until fprintf returns.
        std::fprintf(stderr, "huvelo: %s\n%s", qPrintable(CommandLineError(translations, command)),
                     qPrintable(translations.Text("CommandLine", Usage)));
        return 2;
    case hv::CommandLine::Action::Run:
    case hv::CommandLine::Action::Pick:
        break;
    }
    // Serves both outcomes: packed into the request when another copy takes over, or acted on
    // after show() when this process becomes the running one.
    const bool pick = command.action == hv::CommandLine::Action::Pick;

    // Qt loads its platform plugin and connects to the display while QApplication is constructed,
    // and aborts the process if that fails, so the choice and the check must come before it.
    hv::ChooseDisplayPlatform();
    if (const hv::DisplayProblem problem = hv::FindDisplayProblem()) {
        std::fprintf(stderr, "huvelo: %s\n", qPrintable(DisplayError(translations, problem)));
        return 1;
    }

    // Started again, the program hands the request to the copy that runs and ends.
    hv::SingleInstance instance;
    // What the launcher gave this start goes with the request, so that the window it brings
    // forward may take the focus.
    const std::string startupId = hv::UsableStartupId(std::getenv("DESKTOP_STARTUP_ID"));
    if (instance.HandOver(QByteArray::fromStdString(hv::EncodeStartRequest({pick, startupId}))))
        return 0;

    // Qt sets up its event dispatcher along with QApplication, so a choice made after the next
    // line would come too late.
    hv::ChooseEventLoop();
    QApplication app(argc, argv);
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

    hv::THV mainWindow;
    // Locals are destroyed in reverse order, so these three go before the main window whose
    // address they hold from construction.
    hv::TForm2 form2(&mainWindow);
    hv::TForm4 form4(&mainWindow);
    hv::TForm5 form5(&mainWindow);

    // A logout, `kill` or Ctrl+C closes the window as its close button would, so the
    // settings are saved.
    hv::ExitSignals exitSignals;
    QObject::connect(&exitSignals, &hv::ExitSignals::received, &mainWindow, &QWidget::close);

    // The lambda reads hv::Closing when it is called, not now, so it reports a fade-out that
    // begins later.
    instance.RefuseWhile([] { return hv::Closing; });
    instance.Listen();
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &instance, &hv::SingleInstance::Stop);
    // With mainWindow as the context object, the connection ends with the window, which is
    // destroyed before instance. A request that cannot be decoded is dropped without bringing the
    // window forward.
    QObject::connect(&instance, &hv::SingleInstance::requested, &mainWindow, [&mainWindow](const QByteArray &request) {
        const std::optional<hv::StartRequest> start = hv::DecodeStartRequest(request.toStdString());
        if (!start)
            return;
        mainWindow.ComeForward(start->startupId);
        if (start->pick)
            mainWindow.PickOnRequest();
    });

    mainWindow.show();
    if (pick)
        mainWindow.PickOnRequest();
    return QApplication::exec();
}
