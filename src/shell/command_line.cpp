/*
 * Turns the argument list into one CommandLine value in a single pass from left to right. Help,
 * version and an error end the pass at once, so the first of them met decides the result: "--help
 * --bogus" shows the help, "--bogus --help" reports the error. Qt's own options are stepped over,
 * and the pairing of --print with --pick is checked last.
 */
#include "command_line.h"

#include "desktop/terminal_text.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace hv {

namespace {

// Qt's own options, which it takes out of the command line when the application starts.
constexpr std::array<std::string_view, 15> QtOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin",     "qwindowgeometry", "qwindowicon", "qwindowtitle",
    "display",  "geometry",           "style",         "stylesheet", "session",         "name",        "title",
    "visual"};
constexpr std::array<std::string_view, 5> QtFlags = {"reverse", "widgetcount", "sync", "nograb", "dograb"};

// "-x" or "--x", and "--x=value", as Qt reads its options.
std::string_view OptionName(std::string_view arg)
{
    // A lone "-" or a word without a dash has no name; "--" also ends up empty, once its dashes
    // are cut off.
    if (arg.size() < 2 || arg[0] != '-')
        return {};
    arg.remove_prefix(arg[1] == '-' ? 2 : 1);
    return arg.substr(0, arg.find('='));
}

template <std::size_t N> bool Among(const std::array<std::string_view, N> &names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

CommandLine Only(CommandLine::Action action)
{
    CommandLine result;
    result.action = action;
    return result;
}

CommandLine Failed(CommandLine::Problem problem, const std::string &arg)
{
    CommandLine result;
    result.action = CommandLine::Action::Error;
    result.problem = problem;
    result.argument = Quoted(arg);
    return result;
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string> &arguments)
{
    CommandLine result;
    bool pick = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &arg = arguments[i];
        if (arg == "--help" || arg == "-h")
            return Only(CommandLine::Action::Help);
        if (arg == "--version")
            return Only(CommandLine::Action::Version);
        if (arg == "--pick") {
            pick = true;
            continue;
        }
        if (arg == "--print" || arg.rfind("--print=", 0) == 0) {
            result.print = true;
            // A bare "--print" is 7 characters long and leaves the template alone, so "--print=dR
            // --print" still prints with "dR", the text from index 8 on.
            if (arg.size() > 7) {
                result.printTemplate = arg.substr(8);
                // One line, shown as it is.
                if (result.printTemplate.empty() || !PlainText(result.printTemplate))
                    return Failed(CommandLine::Problem::BadTemplate, arg.substr(8));
            }
            continue;
        }
        const std::string_view name = OptionName(arg);
        if (!name.empty() && Among(QtOptionsWithValue, name)) {
            // "-style x" uses up two arguments, "-style=x" only one. With the value missing at the
            // very end, i just passes the end and the loop stops without an error.
            if (arg.find('=') == std::string::npos)
                ++i; // its value follows
            continue;
        }
        if (!name.empty() && Among(QtFlags, name))
            continue;
        return Failed(arg.size() > 1 && arg[0] == '-' ? CommandLine::Problem::UnknownOption
                                                      : CommandLine::Problem::UnexpectedArgument,
                      arg);
    }
    // Checked after the loop, so that --print may come before --pick.
    if (result.print && !pick)
        return Failed(CommandLine::Problem::PrintWithoutPick, "--print");
    result.action = pick ? CommandLine::Action::Pick : CommandLine::Action::Run;
    return result;
}

} // namespace hv
