/*
 * Pins the layout of the settings file from both sides: the bytes EncodeSettings writes, the way
 * SettingsLines splits and decodes them, and what DecodeSettings asks of the window when a file is
 * odd or damaged. DesignLines holds the expected text and DesignState the matching state. The
 * loader cases edit those lines by index and give their result as changes to DesignChanges, where
 * an unset optional means that the file asks nothing for that value. The 3 passed to
 * DecodeSettings is the number of templates the list holds before the file's own, and it decides
 * where the last flag is looked for.
 */
#include "settings/settings_codec.h"

#include <QString>

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to sit in the namespace of
// QString itself, which a Qt build can set through these macros. A failed comparison then shows
// the text in quotes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace hv {
namespace {

// The lines of a file as the program writes it for the window's design state: centred
// on a 1280 x 1024 screen, first page, background target, maroon on white text, first
// template, hints on, an empty user palette, a normal window. Worked out from the
// file's layout, not from the writer.
std::vector<std::string> DesignLines()
{
    // By zero-based index: 0 and 1 are left and top, 2 the page, 3 the target ("1" background, "2"
    // text), 4 the caption flag, 5 to 7 and 8 to 10 the two colours as red, green and blue, 11 the
    // template index, 12 the hints flag. The tests below address lines by these numbers.
    std::vector<std::string> lines = {"449", "263", "0", "1", "true", "128", "0", "0", "255", "255", "255", "0", "true"};
    for (int slot = 0; slot < 17; ++slot)
        lines.insert(lines.end(), {"225", "225", "255"}); // the window's background fills empty slots
    for (int slot = 17; slot < 20; ++slot)
        lines.insert(lines.end(), {"255", "255", "255"}); // sample points beyond the strip
    // The stay-on-top flag, at index 73 while there are no templates: 13 + 60 + 1 = 74 lines.
    lines.push_back("false");
    return lines;
}

QByteArray Join(const std::vector<std::string> &lines, const char *end = "\r\n")
{
    QByteArray bytes;
    // The last line gets an end too, so there are as many ends as lines, and text appended to the
    // result starts a line of its own.
    for (const std::string &line : lines)
        bytes += QByteArray::fromStdString(line) + end;
    return bytes;
}

// The state that must encode to DesignLines. Page, target, caption, template index, hints and
// stay-on-top are left at the defaults of StoredSettings, so changing one of those defaults breaks
// the first writer test.
StoredSettings DesignState()
{
    StoredSettings s;
    s.left = 449;
    s.top = 263;
    s.background = rgb(128, 0, 0);
    s.font = rgb(255, 255, 255);
    for (int i = 0; i < 17; ++i)
        s.palette[i] = BackColor;
    // InvalidPixel is written as 255, 255, 255 and therefore does not survive a round trip:
    // DesignChanges expects plain white for the same three slots.
    for (int i = 17; i < 20; ++i)
        s.palette[i] = InvalidPixel;
    return s;
}

TEST(SettingsWriter, DesignStateGivesTheSeventyFourLinesOfTheLayout)
{
    EXPECT_EQ(EncodeSettings(DesignState()), Join(DesignLines()));
}

TEST(SettingsWriter, TemplatesFromTheFourthSitBetweenThePaletteAndTheLastFlag)
{
    StoredSettings s = DesignState();
    s.templates = {QStringLiteral("rgb(dR, dG, dB)"), QStringLiteral("Цвет #hRhGhB")};
    s.stayOnTop = true;
    s.textTarget = true;
    s.captionShown = false;
    s.page = -1;
    s.templateIndex = -1;
    s.hints = false;
    s.left = -20;
    s.background = 0xFF00000F; // the button-face system colour keeps only its low bytes
    std::vector<std::string> lines = DesignLines();
    lines[0] = "-20";
    lines[2] = "-1";
    lines[3] = "2";
    lines[4] = "false";
    // From the lowest up, the bytes of 0xFF00000F are 0F, 00, 00 and FF. Red is the lowest, which
    // gives 15, 0, 0, and the FF on top is dropped.
    lines[5] = "15", lines[6] = "0", lines[7] = "0";
    lines[11] = "-1";
    lines[12] = "false";
    // The first template takes index 73, where the flag stood, and each template pushes the flag
    // one line down.
    lines.back() = "rgb(dR, dG, dB)";
    lines.push_back("Цвет #hRhGhB");
    lines.push_back("true");
    const QByteArray bytes = EncodeSettings(s);
    EXPECT_EQ(bytes, Join(lines));
    // The 74 lines of the layout and two templates, each ended once.
    EXPECT_EQ(bytes.count("\r\n"), 76);
}

// The joined text cannot tell no lines from one blank line, as both give an empty string. That is
// why the cases carry a count as well.
QString Lines(const QStringList &l) { return l.join(QStringLiteral("|")); }

TEST(SettingsLines, EveryKindOfLineEndEndsOneLine)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        const char *lines;
        int count;
    };
    // A CR pairs only with an LF directly behind it. In CR CR LF the first CR ends "a", the pair
    // ends a blank line and "b" is the third line. Text behind the last end is a line, but an end
    // that closes the file does not open another one.
    const Case cases[] = {
        {"nothing", "", "", 0},
        {"CR LF", "a\r\nb\r\n", "a|b", 2},
        {"LF", "a\nb\n", "a|b", 2},
        {"lone CR", "a\rb\r", "a|b", 2},
        {"mixed", "a\r\nb\nc\rd", "a|b|c|d", 4},
        {"text after the last end", "a\r\nb", "a|b", 2},
        {"blank line after the last", "a\r\n\r\n", "a|", 2},
        {"LF CR is two ends", "a\n\rb", "a||b", 3},
        {"CR CR LF", "a\r\r\nb", "a||b", 3},
        {"only an end", "\n", "", 1},
    };
    for (const Case &c : cases) {
        const QStringList lines = SettingsLines(c.bytes);
        EXPECT_EQ(lines.size(), c.count) << c.what;
        EXPECT_EQ(Lines(lines), QString::fromUtf8(c.lines)) << c.what;
    }
}

// A file the reader takes, written back, is one it takes again: as many lines at most,
// whatever ended them.
TEST(SettingsLines, AFileAtTheLineLimitIsWrittenBackWithinIt)
{
    for (const char *end : {"\r\n", "\n", "\r"}) {
        std::vector<std::string> lines = DesignLines();
        lines.pop_back(); // the stay-on-top flag comes last, after the templates
        // Starts from 73 lines, so the first filler is "t73". Stopping one short of the limit
        // leaves room for the flag, and the file is then exactly as long as allowed.
        while (lines.size() < static_cast<std::size_t>(SettingsLineCountLimit) - 1)
            lines.push_back(std::string("t").append(std::to_string(lines.size())));
        lines.push_back("true");
        const QByteArray file = Join(lines, end);
        ASSERT_EQ(SettingsSizeProblem(file), QString()) << "the reader takes it";
        const SettingsChanges read = DecodeSettings(file, 3);
        StoredSettings s = DesignState();
        s.templates = read.templates;
        s.stayOnTop = read.stayOnTop;
        // The writer uses CR LF whatever the input had, so a file read with one-byte ends grows by
        // a byte for each line and has to pass the size check anew.
        const QByteArray written = EncodeSettings(s);
        EXPECT_LE(SettingsLineCount(written), SettingsLineCountLimit) << "line ends " << QByteArray(end).toHex().data();
        EXPECT_EQ(SettingsSizeProblem(written), QString());
        EXPECT_EQ(DecodeSettings(written, 3).templates, read.templates);
    }
}

// The cut must not disturb the lines around it: 95,904 characters are dropped here, and the text
// behind the line end is still the second line.
TEST(SettingsLines, ALineIsReadUpToItsFirst4096Characters)
{
    const QByteArray longLine(100000, 'x');
    const QStringList lines = SettingsLines(longLine + "\r\nnext");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QString(4096, u'x'));
    EXPECT_EQ(lines[1], QStringLiteral("next"));
    // Never half of a character outside the basic plane.
    const QStringList clef = SettingsLines(QByteArray(4095, 'a') + "\xF0\x9D\x84\x9E");
    // The clef takes two UTF-16 units, so the line would be 4097 long. A cut at 4096 would leave
    // half a surrogate pair, so the whole character goes and 4095 letters stay.
    EXPECT_EQ(clef[0], QString(4095, u'a'));
}

TEST(SettingsLines, ALineThatIsNotUtf8IsReadAsWindows1251AndWrittenBackAsUtf8)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        const char *text; // UTF-8
    };
    // The encoding follows from the bytes. 0xD6 opens a two-byte sequence in UTF-8, but 0xE2
    // cannot continue one, so the first case is not valid UTF-8 and is read as Windows-1251.
    const Case cases[] = {
        {"Cyrillic in Windows-1251", "\xD6\xE2\xE5\xF2 #hRhGhB", "Цвет #hRhGhB"},
        {"\u0401, \u2116 and the euro sign", "\xA8\xB8 \xB9 \x88", "Ёё № €"},
        {"the one byte the code page leaves unassigned keeps its code point", "a\x98", "a\xC2\x98"},
        {"valid UTF-8 stays UTF-8", "\xD0\xA6\xD0\xB2\xD0\xB5\xD1\x82", "Цвет"},
        {"plain ASCII", "rgb(dR,dG,dB)", "rgb(dR,dG,dB)"},
    };
    for (const Case &c : cases) {
        const QStringList lines = SettingsLines(c.bytes + "\r\nnext");
        ASSERT_EQ(lines.size(), 2) << c.what;
        EXPECT_EQ(lines[0], QString::fromUtf8(c.text)) << c.what;
        // A replacement character would mean that the original byte is lost for good once the
        // settings are saved.
        EXPECT_FALSE(lines[0].contains(QChar::ReplacementCharacter)) << c.what;
    }

    // A file of the old code page loses none of its templates on the way through.
    StoredSettings s;
    s.templates = {QString::fromUtf8("Цвет #hRhGhB")};
    QByteArray old = EncodeSettings(s);
    // Swaps the eight UTF-8 bytes of the word for the four of Windows-1251. The layout around it
    // stays as the writer made it, so only the decoding of that one line is under test.
    old.replace(QByteArray("\xD0\xA6\xD0\xB2\xD0\xB5\xD1\x82"), QByteArray("\xD6\xE2\xE5\xF2"));
    const SettingsChanges read = DecodeSettings(old, 3);
    EXPECT_EQ(read.templates, s.templates);
    s.templates = read.templates;
    EXPECT_TRUE(EncodeSettings(s).contains("\xD0\xA6\xD0\xB2\xD0\xB5\xD1\x82 #hRhGhB\r\n")) << "written as UTF-8";
}

// Two round trips with the four flags reversed in the second, so a flag stuck at one value fails
// in one of them. Some flags change sense on the way: captionShown true comes back as
// captionHidden false, and hints false as hintsOff true.
TEST(SettingsRoundTrip, EveryFieldComesBackAsWritten)
{
    StoredSettings s;
    s.left = INT_MIN;
    s.top = 2147483647;
    s.page = 3;
    s.textTarget = true;
    s.captionShown = true;
    s.background = rgb(1, 2, 3);
    s.font = rgb(254, 253, 252);
    // The last item of a list of 3 + 297 = 300, counted from zero.
    s.templateIndex = 299;
    s.hints = false;
    // Each slot has a colour of its own, slot 19 being 19, 190, 236, so slots in the wrong order
    // or swapped channels show up.
    for (int i = 0; i < 20; ++i)
        s.palette[i] = rgb(i, 10 * i, 255 - i);
    // More templates than 183, characters beyond Latin-1, a template that looks like a flag.
    for (int i = 0; i < 297; ++i)
        s.templates << QStringLiteral("№%1 «#hRhGhB» € 𝄞 ё\u00A0").arg(i);
    // The word stands in the middle of the templates, so the reader has to find the flag by its
    // position and not by its text.
    s.templates[5] = QStringLiteral("true");
    s.stayOnTop = true;

    const SettingsChanges c = DecodeSettings(EncodeSettings(s), 3);
    EXPECT_EQ(c.left, INT_MIN);
    EXPECT_EQ(c.top, 2147483647);
    EXPECT_EQ(c.page, 3);
    EXPECT_TRUE(c.textTarget);
    EXPECT_FALSE(c.captionHidden);
    EXPECT_EQ(c.background, rgb(1, 2, 3));
    EXPECT_EQ(c.font, rgb(254, 253, 252));
    EXPECT_EQ(c.templates, s.templates);
    EXPECT_EQ(c.templateIndex, 299);
    EXPECT_TRUE(c.stayOnTop);
    EXPECT_TRUE(c.hintsOff);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(c.palette[i], rgb(i, 10 * i, 255 - i)) << "slot " << i;

    s.stayOnTop = false;
    s.hints = true;
    s.captionShown = false;
    s.textTarget = false;
    s.templates.clear();
    const SettingsChanges d = DecodeSettings(EncodeSettings(s), 3);
    EXPECT_FALSE(d.stayOnTop);
    EXPECT_FALSE(d.hintsOff);
    EXPECT_TRUE(d.captionHidden);
    EXPECT_FALSE(d.textTarget);
    EXPECT_TRUE(d.templates.isEmpty());
}

// One case of a file that must load without harm: the file and what it asks of the window.
struct BadFile {
    const char *what;
    QByteArray bytes;
    std::function<void(SettingsChanges &)> expect; // changes against a file that asks nothing
};

QByteArray Design() { return Join(DesignLines()); }
QByteArray DesignWith(std::initializer_list<std::pair<int, const char *>> lines)
{
    std::vector<std::string> l = DesignLines();
    for (const auto &[i, text] : lines)
        l[i] = text;
    return Join(l);
}

// What the design file asks.
SettingsChanges DesignChanges()
{
    // A fresh SettingsChanges asks nothing. The flags of the design file ask nothing either, so
    // only the numbers and colours are set here.
    SettingsChanges c;
    c.left = 449;
    c.top = 263;
    c.page = 0;
    c.background = rgb(128, 0, 0);
    c.font = rgb(255, 255, 255);
    c.templateIndex = 0;
    for (int i = 0; i < 17; ++i)
        c.palette[i] = BackColor;
    for (int i = 17; i < 20; ++i)
        c.palette[i] = rgb(255, 255, 255);
    return c;
}

TEST(SettingsLoader, FilesThatMustLoadWithoutHarm)
{
    // For files without one usable value: it drops the whole expectation instead of editing it.
    const auto nothing = [](SettingsChanges &c) { c = SettingsChanges{}; };
    // Every byte value but the line ends, the digits and what a number may start with,
    // on 60 lines, NULs among them.
    QByteArray binary;
    // A QByteArray made from a C string leaves out the closing NUL, so contains() is false for
    // byte 0 and NULs do get in. Sixty lines end inside the palette, before any template or flag.
    for (int line = 0; line < 60; ++line) {
        for (int b = 0; b < 256; ++b)
            if (!QByteArray("\r\n0123456789 +-$").contains(static_cast<char>(b)))
                binary += static_cast<char>(b);
        binary += '\n';
    }
    QByteArray manyLines;
    for (int i = 0; i < 100000; ++i)
        manyLines += "7\r\n";
    std::vector<std::string> thirteen = DesignLines();
    // Ends with the hints flag, right before the palette.
    thirteen.resize(13);

    // The million fives are cut to 4096 digits, still far too large for an int. A channel keeps
    // its low byte: 256 gives 0, 300 gives 300 - 256 = 44, and -1 gives 255. The background is
    // read before the font, so a bad background line leaves both unset, while a bad font line
    // costs the font alone.
    const BadFile cases[] = {
        {"the design file", Design(), [](SettingsChanges &) {}},
        {"empty", "", nothing},
        {"only line ends", "\r\n\r\n\n\r", nothing},
        {"13 lines", Join(thirteen), [](SettingsChanges &c) { c.palette = {}; }},
        {"1 MB of one line", QByteArray(1 << 20, '5'), nothing},
        {"binary bytes and NULs", binary, nothing},
        {"100,000 lines", manyLines,
         [](SettingsChanges &c) {
             c = SettingsChanges{};
             c.left = c.top = c.page = c.templateIndex = 7;
             c.background = c.font = rgb(7, 7, 7);
             c.palette.fill(rgb(7, 7, 7));
             for (int i = 73; i < 99999; ++i)
                 c.templates << QStringLiteral("7");
             c.notFlag = QStringLiteral("7");
         }},
        {"CR-only line ends", Join(DesignLines(), "\r"), [](SettingsChanges &) {}},
        {"LF-only line ends", Join(DesignLines(), "\n"), [](SettingsChanges &) {}},
        {"numbers with $, 0x, signs and leading blanks",
         DesignWith({{0, "$10"}, {1, "  -0x20"}, {2, "+2"}, {5, " $FF"}, {6, "0x7f"}, {7, "+1"}}),
         [](SettingsChanges &c) {
             // "$" and "0x" mark hexadecimal: "$10" is 16 and "-0x20" is -32, the sign standing
             // before the prefix.
             c.left = 16, c.top = -32, c.page = 2;
             c.background = rgb(255, 127, 1);
         }},
        {"a trailing blank makes a number invalid", DesignWith({{1, "263 "}}), [](SettingsChanges &c) { c.top.reset(); }},
        {"left invalid skips top as well", DesignWith({{0, "x"}}), [](SettingsChanges &c) { c.left.reset(), c.top.reset(); }},
        {"channels 256, 300, -1", DesignWith({{5, "256"}, {6, "300"}, {7, "-1"}}),
         [](SettingsChanges &c) { c.background = rgb(0, 44, 255); }},
        {"extreme positions", DesignWith({{0, "-2147483648"}, {1, "2147483648"}}),
         [](SettingsChanges &c) { c.left = INT_MIN, c.top.reset(); }},
        {"page 7", DesignWith({{2, "7"}}), [](SettingsChanges &c) { c.page = 7; }},
        {"page -1", DesignWith({{2, "-1"}}), [](SettingsChanges &c) { c.page = -1; }},
        {"template index beyond the list", DesignWith({{11, "40"}}), [](SettingsChanges &c) { c.templateIndex = 40; }},
        {"non-numeric line 6 keeps both sample colours", DesignWith({{6, "green"}}),
         [](SettingsChanges &c) { c.background.reset(), c.font.reset(); }},
        {"non-numeric line 9 keeps only the font colour", DesignWith({{9, ""}}), [](SettingsChanges &c) { c.font.reset(); }},
        {"a bad slot line leaves that slot only", DesignWith({{14, "?"}, {72, "nope"}}),
         [](SettingsChanges &c) { c.palette[0].reset(), c.palette[19].reset(); }},
        {"\"2\" picks the text target", DesignWith({{3, "2"}}), [](SettingsChanges &c) { c.textTarget = true; }},
        {"\" 2\" does not", DesignWith({{3, " 2"}}), [](SettingsChanges &) {}},
        {"\"false\" hides the caption", DesignWith({{4, "false"}}), [](SettingsChanges &c) { c.captionHidden = true; }},
        {"\"False\" does not", DesignWith({{4, "False"}}), [](SettingsChanges &) {}},
        {"\"false\" switches hints off", DesignWith({{12, "false"}}), [](SettingsChanges &c) { c.hintsOff = true; }},
        {"\"true\" stays on top", DesignWith({{73, "true"}}), [](SettingsChanges &c) { c.stayOnTop = true; }},
        {"\"True\" does not, and is told", DesignWith({{73, "True"}}),
         [](SettingsChanges &c) { c.notFlag = QStringLiteral("True"); }},
        {"\" true\" does not, and is told", DesignWith({{73, " true"}}),
         [](SettingsChanges &c) { c.notFlag = QStringLiteral(" true"); }},
        {"a template added by hand after the flag is told, not kept", Design() + "mine\r\n",
         [](SettingsChanges &c) {
             // One more line moves the flag's place from index 73 to 74. The old flag "false" is
             // now a template, and "mine" is tried as the flag and reported in notFlag.
             c.templates = {QStringLiteral("false")};
             c.notFlag = QStringLiteral("mine");
         }},
        {"a byte-order mark starts the file, and a template of its own",
         "\xEF\xBB\xBF" + Design().replace("false\r\n", "\xEF\xBB\xBFmine\r\nfalse\r\n"),
         [](SettingsChanges &c) { c.templates = {QStringLiteral("\uFEFFmine")}; }},
        {"a blank line after the last turns the flag into a template", DesignWith({{73, "true"}}) + "\r\n",
         [](SettingsChanges &c) { c.templates = {QStringLiteral("true")}; }},
        {"a template line of 100,000 characters",
         Join(DesignLines()).replace("false\r\n", QByteArray(100000, 't') + "\r\ntrue\r\n"),
         [](SettingsChanges &c) {
             // The length is the same 4096 that SettingsLines keeps, and cutTemplates counts the
             // templates that lost text.
             c.templates = {QString(4096, u't')};
             c.stayOnTop = true;
             c.cutTemplates = 1;
         }},
    };
    for (const BadFile &f : cases) {
        // Every case edits a fresh expectation, so a field it does not mention is still checked
        // against the design file's value.
        SettingsChanges expected = DesignChanges();
        f.expect(expected);
        const SettingsChanges got = DecodeSettings(f.bytes, 3);
        EXPECT_EQ(got.left, expected.left) << f.what;
        EXPECT_EQ(got.top, expected.top) << f.what;
        EXPECT_EQ(got.page, expected.page) << f.what;
        EXPECT_EQ(got.textTarget, expected.textTarget) << f.what;
        EXPECT_EQ(got.captionHidden, expected.captionHidden) << f.what;
        EXPECT_EQ(got.background, expected.background) << f.what;
        EXPECT_EQ(got.font, expected.font) << f.what;
        EXPECT_EQ(got.templates.size(), expected.templates.size()) << f.what;
        // Wrapped in EXPECT_TRUE so that a mismatch does not print two lists of many thousand
        // strings.
        EXPECT_TRUE(got.templates == expected.templates) << f.what;
        EXPECT_EQ(got.templateIndex, expected.templateIndex) << f.what;
        EXPECT_EQ(got.stayOnTop, expected.stayOnTop) << f.what;
        EXPECT_EQ(got.hintsOff, expected.hintsOff) << f.what;
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(got.palette[i], expected.palette[i]) << f.what << ", slot " << i;
        EXPECT_EQ(got.cutTemplates, expected.cutTemplates) << f.what;
        EXPECT_EQ(got.notFlag, expected.notFlag) << f.what;
    }
}

TEST(SettingsLoader, TheStayOnTopLineFollowsTheTemplatesTheListHolds)
{
    // Five templates in the list: the file holds two of them and the flag on line 75.
    std::vector<std::string> lines = DesignLines();
    lines.back() = "rgb(dR, dG, dB)";
    // The templates are now at index 73 and 74 and the flag at 75. It is found there because three
    // items already in the list and two from the file make five.
    lines.insert(lines.end(), {"#hRhGhB;", "true"});
    const SettingsChanges c = DecodeSettings(Join(lines), 3);
    EXPECT_EQ(c.templates, (QStringList{QStringLiteral("rgb(dR, dG, dB)"), QStringLiteral("#hRhGhB;")}));
    EXPECT_TRUE(c.stayOnTop);
    // A list that already held more items looks further down.
    EXPECT_FALSE(DecodeSettings(Join(lines), 4).stayOnTop);
    // With one item fewer the flag is missed as well, so the count passed in has to match the list
    // exactly.
    EXPECT_FALSE(DecodeSettings(Join(lines), 2).stayOnTop);
}

} // namespace
} // namespace hv
