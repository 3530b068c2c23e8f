#include "command_line.h"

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
    if (arg.size() < 2 || arg[0] != '-')
        return {};
    arg.remove_prefix(arg[1] == '-' ? 2 : 1);
    return arg.substr(0, arg.find('='));
}

// The argument as it is safe to show on a terminal: control characters (escape
// sequences, carriage returns) and bytes of broken UTF-8 written out as \xNN, quotes and
// backslashes escaped; what stands in quotes is then exactly what was given.
std::string Quoted(std::string_view arg)
{
    static const char hex[] = "0123456789abcdef";
    std::string out = "'";
    for (std::size_t i = 0; i < arg.size(); ++i) {
        const auto c = static_cast<unsigned char>(arg[i]);
        // A whole, well-formed UTF-8 sequence stays as it is; its lead byte tells the length.
        const std::size_t length = c >= 0xF5 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 1;
        bool whole = length > 1 && i + length <= arg.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(arg[i + k]) & 0xC0) == 0x80;
        if (whole) {
            const auto second = static_cast<unsigned char>(arg[i + 1]);
            // Neither C1 controls (U+0080..U+009F) nor overlong forms nor surrogates.
            whole = !(c == 0xC2 && second < 0xA0) && !(c == 0xE0 && second < 0xA0) && !(c == 0xED && second >= 0xA0) &&
                !(c == 0xF0 && second < 0x90) && !(c == 0xF4 && second >= 0x90);
        }
        if (whole) {
            out.append(arg.substr(i, length));
            i += length - 1;
        } else if (c == '\'' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out + "'";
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
            return {CommandLine::Action::Help, {}};
        if (arg == "--version")
            return {CommandLine::Action::Version, {}};
        if (arg == "--pick") {
            pick = true;
            continue;
        }
        const std::string_view name = OptionName(arg);
        if (!name.empty() && Among(QtOptionsWithValue, name)) {
            if (arg.find('=') == std::string::npos)
                ++i; // its value follows
            continue;
        }
        if (!name.empty() && Among(QtFlags, name))
            continue;
        result.action = CommandLine::Action::Error;
        result.error = (arg.size() > 1 && arg[0] == '-' ? "unknown option " : "unexpected argument ") + Quoted(arg);
        return result;
    }
    result.action = pick ? CommandLine::Action::Pick : CommandLine::Action::Run;
    return result;
}

std::string UsageText()
{
    return "Usage: huvelo [--pick]\n"
           "A colour picker for web and screen design.\n"
           "\n"
           "  --pick     open the screen colour picker (in the running window, if there is one)\n"
           "  --help     show this help and exit\n"
           "  --version  show the version and exit\n"
           "\n"
           "Started again while running, Huvelo brings its window to the front.\n";
}

} // namespace hv
