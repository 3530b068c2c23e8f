/*
 * Turns the argument list into one action for the program. The arguments are walked from left to
 * right: help and version answer at once, --pick is only remembered, and Qt's options are stepped
 * over. The first argument that fits none of these ends the walk with an error, so whichever of a
 * bad argument and --help comes first decides.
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
    // A plain word or a lone "-" has no option name; "--style=fusion" gives "style". The result
    // points into the argument's own text and must not outlive it.
    if (arg.size() < 2 || arg[0] != '-')
        return {};
    arg.remove_prefix(arg[1] == '-' ? 2 : 1);
    return arg.substr(0, arg.find('='));
}

template <std::size_t N> bool Among(const std::array<std::string_view, N> &names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string> &arguments)
{
    CommandLine result;
    bool pick = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &arg = arguments[i];
        if (arg == "--help" || arg == "-h")
            return {CommandLine::Action::Help, CommandLine::Problem::None, {}};
        if (arg == "--version")
            return {CommandLine::Action::Version, CommandLine::Problem::None, {}};
        if (arg == "--pick") {
            pick = true;
            continue;
        }
        const std::string_view name = OptionName(arg);
        if (!name.empty() && Among(QtOptionsWithValue, name)) {
            // "-style fusion" takes up two arguments, "-style=fusion" one. If the value is missing
            // at the end, the index just passes the end and the loop stops.
            if (arg.find('=') == std::string::npos)
                ++i; // its value follows
            continue;
        }
        if (!name.empty() && Among(QtFlags, name))
            continue;
        result.action = CommandLine::Action::Error;
        // A lone "-" counts as an unexpected argument, since an option needs at least one more
        // character.
        result.problem =
            arg.size() > 1 && arg[0] == '-' ? CommandLine::Problem::UnknownOption : CommandLine::Problem::UnexpectedArgument;
        result.argument = Quoted(arg);
        return result;
    }
    // Decided after the loop, so a bad argument behind --pick still gives an error.
    result.action = pick ? CommandLine::Action::Pick : CommandLine::Action::Run;
    return result;
}

} // namespace hv
