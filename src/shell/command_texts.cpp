/*
 * Turns a CommandLine or a DisplayProblem into a message in the language of the Translations
 * passed in. The Russian literals double as lookup keys: QT_TRANSLATE_NOOP yields them unchanged
 * and only marks them for extraction, so its context and the one given to Text must both stay
 * "CommandLine". A kind of None gives an empty string.
 */
#include "shell/command_texts.h"

#include "desktop/terminal_text.h"

#include <QCoreApplication>

namespace hv {

// The help, its Russian source on the line that marks it for translation.
// clang-format off
const char *const Usage = QT_TRANSLATE_NOOP("CommandLine", "Использование: huvelo [--pick [--print[=ШАБЛОН]]]\nПодбор цвета для веб- и экранного дизайна.\n\n  --pick             взять цвет с экрана лупой (в запущенном окне, если оно есть);\n                     текст цвета попадает и в буфер обмена\n  --print[=ШАБЛОН]   с --pick: без окна вывести взятый цвет одной строкой по шаблону\n                     (метки как в строке шаблона; без него #hRhGhB, то есть #RRGGBB);\n                     отмена — код 1, нет снимка экрана — код 2\n  -h, --help         показать эту справку и выйти\n  --version          показать версию и выйти\n\nЗапущенный снова, Huvelo выводит своё окно на передний план.\nНастройки: HV.cnf рядом с переносной копией, иначе ~/.config/Huvelo/HV.cnf.\n");
// clang-format on

QString UsageText(const Translations &t) { return t.Text("CommandLine", Usage); }

QString CommandLineError(const Translations &t, const CommandLine &command)
{
    // Each problem but None has to set this before the lookup below; a new Problem without a case
    // would pass a null pointer to Text.
    const char *text = nullptr;
    switch (command.problem) {
    case CommandLine::Problem::UnknownOption:
        text = QT_TRANSLATE_NOOP("CommandLine", "неизвестный параметр %1");
        break;
    case CommandLine::Problem::UnexpectedArgument:
        text = QT_TRANSLATE_NOOP("CommandLine", "лишний аргумент %1");
        break;
    case CommandLine::Problem::PrintWithoutPick:
        text = QT_TRANSLATE_NOOP("CommandLine", "%1 действует только вместе с --pick");
        break;
    case CommandLine::Problem::BadTemplate:
        text = QT_TRANSLATE_NOOP("CommandLine", "шаблон %1 не годится: нужна одна непустая строка без управляющих знаков");
        break;
    case CommandLine::Problem::None:
        return {};
    }
    // The argument was already quoted by Failed when the command line was parsed, so it goes in as
    // it is. A translation has to keep the %1, or the argument is lost from the message.
    return t.Text("CommandLine", text).arg(QString::fromStdString(command.argument));
}

QString DisplayError(const Translations &t, const DisplayProblem &problem)
{
    // The display's name is quoted here, unlike the argument in CommandLineError, which arrives
    // quoted.
    const QString display = QString::fromStdString(Quoted(problem.display));
    switch (problem.kind) {
    case DisplayProblem::Kind::NoDisplay:
        return t.Text("CommandLine",
                      QT_TRANSLATE_NOOP("CommandLine", "не удаётся открыть дисплей: не заданы ни DISPLAY, ни WAYLAND_DISPLAY"));
    case DisplayProblem::Kind::X11Display:
        return t.Text("CommandLine", QT_TRANSLATE_NOOP("CommandLine", "не удаётся открыть дисплей %1")).arg(display);
    case DisplayProblem::Kind::WaylandDisplay:
        return t.Text("CommandLine", QT_TRANSLATE_NOOP("CommandLine", "не удаётся открыть дисплей Wayland %1")).arg(display);
    case DisplayProblem::Kind::None:
        break;
    }
    return {};
}

} // namespace hv
