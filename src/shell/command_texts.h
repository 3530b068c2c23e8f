#pragma once
// What the command line says, in the user's language: its help, and why a start cannot run.
#include "desktop/display_platform.h"
#include "shell/command_line.h"
#include "shell/language.h"

#include <QString>

namespace hv {

QString UsageText(const Translations &t);
QString CommandLineError(const Translations &t, const CommandLine &command);
QString DisplayError(const Translations &t, const DisplayProblem &problem);

} // namespace hv
