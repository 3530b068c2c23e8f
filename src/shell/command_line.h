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
    enum class Problem { None, UnknownOption, UnexpectedArgument, PrintWithoutPick, BadTemplate };
    Problem problem = Problem::None;
    std::string argument;
    // --print[=TEMPLATE] with --pick: the colour taken goes to standard output as the
    // template makes it, one line, and no window shows.
    bool print = false;
    std::string printTemplate = "#hRhGhB";
};

CommandLine ParseCommandLine(const std::vector<std::string> &arguments); // without the program's name

} // namespace hv
