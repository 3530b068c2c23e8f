/*
 * Feeds argument lists to ParseCommandLine and compares the action and the problem it reports.
 * Qt's options are passed over together with their values, the program's own options choose the
 * action, and whatever is left is an error. The parser returns the kind of problem and the
 * offending argument already quoted and escaped, and the test joins the two into one message for
 * comparison with the table.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

namespace hv {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, OptionsOfOursAndQtsAndEverythingElse)
{
    struct Case {
        std::vector<std::string> args;
        Action action;
        const char *error;
    };
    // Order counts among the arguments: --help overrides an earlier --pick, but a --version or an
    // unknown option that comes before --help keeps its own result. In messages, readable UTF-8
    // such as the Cyrillic name stays as it is, control characters and malformed bytes become \x
    // escapes, and quotes and backslashes get a backslash. One literal is split after \x9b because
    // a hex escape would otherwise take in the digits of 31m.
    const Case cases[] = {
        {{}, Action::Run, ""},
        {{"--pick"}, Action::Pick, ""},
        {{"--pick", "--pick"}, Action::Pick, ""},
        {{"--help"}, Action::Help, ""},
        {{"-h"}, Action::Help, ""},
        {{"--pick", "--help"}, Action::Help, ""},
        {{"--version"}, Action::Version, ""},
        {{"--version", "--help"}, Action::Version, ""},
        // Qt's own options, with their values, are Qt's business.
        {{"-platform", "xcb", "--pick"}, Action::Pick, ""},
        {{"--platform=offscreen"}, Action::Run, ""},
        {{"-style", "fusion", "-reverse", "-display", ":1"}, Action::Run, ""},
        {{"-platform", "--pick"}, Action::Run, ""}, // "--pick" was -platform's value
        // Anything else.
        {{"--bogus"}, Action::Error, "unknown option '--bogus'"},
        {{"-x"}, Action::Error, "unknown option '-x'"},
        {{"--pick=yes"}, Action::Error, "unknown option '--pick=yes'"},
        {{"--Pick"}, Action::Error, "unknown option '--Pick'"},
        {{"colour.txt"}, Action::Error, "unexpected argument 'colour.txt'"},
        {{"-"}, Action::Error, "unexpected argument '-'"},
        {{"--bogus", "--help"}, Action::Error, "unknown option '--bogus'"},
        // Shown on a terminal: nothing in it may act on the terminal.
        {{"\x1b]0;owned\x07--x"}, Action::Error, "unexpected argument '\\x1b]0;owned\\x07--x'"},
        {{"-\x1b[2J"}, Action::Error, "unknown option '-\\x1b[2J'"},
        {{"a\rb\nc\td\x7f"}, Action::Error, "unexpected argument 'a\\x0db\\x0ac\\x09d\\x7f'"},
        {{"\xc2\x9b"
          "31m"},
         Action::Error,
         "unexpected argument '\\xc2\\x9b31m'"},
        {{"\xff\xfe"}, Action::Error, "unexpected argument '\\xff\\xfe'"},
        {{"\xe0\x80\x9b"}, Action::Error, "unexpected argument '\\xe0\\x80\\x9b'"}, // an overlong ESC
        {{"цвет.txt"}, Action::Error, "unexpected argument 'цвет.txt'"},
        {{"it's\\"}, Action::Error, "unexpected argument 'it\\'s\\\\'"},
    };
    for (const Case &c : cases) {
        std::string line;
        for (const std::string &a : c.args)
            line += a + " ";
        const CommandLine got = ParseCommandLine(c.args);
        EXPECT_EQ(got.action, c.action) << line;
        // Without a problem the text is empty whatever the argument holds, which is what the rows
        // with an empty error expect.
        const std::string error = got.problem == CommandLine::Problem::UnknownOption ? "unknown option " + got.argument
            : got.problem == CommandLine::Problem::UnexpectedArgument                ? "unexpected argument " + got.argument
                                                                                     : "";
        EXPECT_EQ(error, c.error) << line;
    }
}

} // namespace
} // namespace hv
