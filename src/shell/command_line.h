#pragma once
// What the program was asked to do on its command line. Options of Qt's own (such as
// -platform or -style) are left to Qt.
#include <string>
#include <vector>

namespace hv {

struct CommandLine {
    enum class Action { Run, Pick, Help, Version, Error };
    Action action = Action::Run;
    // For Action::Error: what is wrong, and the argument, quoted as it is safe to show.
    enum class Problem { None, UnknownOption, UnexpectedArgument };
    Problem problem = Problem::None;
    std::string argument;
};

CommandLine ParseCommandLine(const std::vector<std::string> &arguments); // without the program's name

} // namespace hv
