#pragma once
// What the program was asked to do on its command line. Options of Qt's own (such as
// -platform or -style) are left to Qt.
#include <string>
#include <vector>

namespace hv {

struct CommandLine {
    enum class Action { Run, Pick, Help, Version, Error };
    Action action = Action::Run;
    std::string error; // the one-line complaint for Action::Error
};

CommandLine ParseCommandLine(const std::vector<std::string> &arguments); // without the program's name

// The text --help prints.
std::string UsageText();

} // namespace hv
