/*
 * Checks how templates become text, through three forms of ExpandTemplate: from six field texts,
 * from those texts plus a colour, and from a colour alone. The table tests cover the plain dR to
 * hB tokens with field texts written by hand. The colour-space tests build the field texts from a
 * colour through FieldsOf, so that texts and colour agree, then compare the forms with each other
 * or with fixed results.
 */
#include "output/text_template.h"

#include "colour/channel_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace hv {
namespace {

struct Expansion {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char *name;
    const char *text;
    ChannelFieldTexts fields;
    const char *result;
};

// The order is dR, dG, dB, then hR, hG, hB: decimal texts first, then hexadecimal ones.
const ChannelFieldTexts Orange = {"255", "128", "0", "FF", "80", "00"};

class ExpandTemplateTest : public ::testing::TestWithParam<Expansion> { };

TEST_P(ExpandTemplateTest, ReplacesTokensWithTheFieldTexts)
{
    const Expansion &e = GetParam();
    EXPECT_EQ(ExpandTemplate(QString::fromUtf8(e.text), e.fields), QString::fromUtf8(e.result));
}

// Tokens are replaced one after another in the text so far, each at its first place only: "#hRhR"
// with FF gives "#FFhR". The typed "7" beside a hexadecimal "FF" shows that the texts are used as
// given, with no check that they agree.
INSTANTIATE_TEST_SUITE_P(
    Table, ExpandTemplateTest,
    ::testing::Values(Expansion{"web", "#hRhGhB", Orange, "#FF8000"},
                      Expansion{"function", "RGB(dR,dG,dB)", Orange, "RGB(255,128,0)"},
                      Expansion{"c_hex", "0xhRhGhB", Orange, "0xFF8000"},
                      Expansion{"first_occurrence_only", "#hRhR", {"255", "0", "0", "FF", "00", "00"}, "#FFhR"},
                      Expansion{"case_sensitive", "dr,dg,db DR Hr", Orange, "dr,dg,db DR Hr"},
                      // "hR" -> "B4" completes an "hB" token for the later step.
                      Expansion{"earlier_step_makes_a_token", "hhR", {"180", "0", "0", "B4", "00", "00"}, "004"},
                      Expansion{
                          "typed_field_text_as_it_stands", "RGB(dR,dG,dB)", {"7", "128", "0", "FF", "80", "00"}, "RGB(7,128,0)"},
                      Expansion{"no_tokens", "colour", Orange, "colour"}, Expansion{"empty", "", Orange, ""},
                      Expansion{"cyrillic_around_tokens", "цвет dR;hB", Orange, "цвет 255;00"}),
    [](const ::testing::TestParamInfo<Expansion> &i) { return std::string(i.param.name); });

ChannelFieldTexts FieldsOf(TColor c)
{
    ChannelFieldTexts f;
    const int channels[3] = {redOf(c), greenOf(c), blueOf(c)};
    for (int i = 0; i < 3; ++i) {
        f[static_cast<std::size_t>(i)] = QString::fromStdString(DecimalText(channels[i]));
        // Red fills 0 and 3, green 1 and 4, blue 2 and 5.
        f[static_cast<std::size_t>(i + 3)] = QString::fromStdString(HexText(channels[i]));
    }
    return f;
}

// Templates with none of the colour-space tokens give what they gave before, whatever the
// colour: the default ones, and braces that only look like tokens.
TEST(ColourSpaceTokensTest, TemplatesWithoutThemAreUnchanged)
{
    // Near misses of the braced tokens: wrong case, no channel or an unknown one, no closing
    // brace, no braces at all.
    const char *const templates[] = {"#hRhGhB", "RGB(dR,dG,dB)", "0xhRhGhB",          "{dR}", "{HSL-H} {hsl} {hsl-x}",
                                     "{name",   "{{}}",          "hsl-h name oklch-l"};
    std::vector<TColor> colours;
    // Each bit switches one channel fully on, so corner 5 (binary 101) is red and blue, rgb(255,
    // 0, 255).
    for (int corner = 0; corner < 8; ++corner)
        colours.push_back(rgb(corner & 1 ? 255 : 0, corner & 2 ? 255 : 0, corner & 4 ? 255 : 0));
    for (const int grey : {1, 64, 127, 128, 254})
        colours.push_back(rgb(grey, grey, grey));
    colours.push_back(rgb(255, 128, 0));
    colours.push_back(rgb(102, 51, 153));
    // Only equality of the two forms is checked here; what the plain tokens turn into is fixed by
    // the table above.
    for (const char *t : templates)
        for (const TColor c : colours)
            EXPECT_EQ(ExpandTemplate(QString::fromUtf8(t), FieldsOf(c), c), ExpandTemplate(QString::fromUtf8(t), FieldsOf(c)))
                << t << " with " << std::hex << c;
}

TEST(ColourSpaceTokensTest, GiveWhatStyleSheetsWrite)
{
    struct Case {
        const char *text;
        TColor colour;
        const char *result;
    };
    // Numbers are rounded and lose trailing zeros: the hue of rgb(255, 128, 0) is 60 * 128 / 255 =
    // 30.117..., written 30.12, while 50% has no decimals. Greys have no hue, so theirs is written
    // as 0. Where a colour has two names in style sheets, as aqua and cyan, one is expected.
    const Case cases[] = {
        {"hsl({hsl-h} {hsl-s}% {hsl-l}%)", rgb(102, 51, 153), "hsl(270 50% 40%)"},
        {"hsl({hsl-h} {hsl-s}% {hsl-l}%)", rgb(255, 128, 0), "hsl(30.12 100% 50%)"},
        {"hsl({hsl-h} {hsl-s}% {hsl-l}%)", rgb(128, 128, 128), "hsl(0 0% 50.2%)"},
        {"hwb({hwb-h} {hwb-w}% {hwb-b}%)", rgb(102, 51, 153), "hwb(270 20% 40%)"},
        {"hwb({hwb-h} {hwb-w}% {hwb-b}%)", rgb(255, 255, 255), "hwb(0 100% 0%)"},
        {"oklch({oklch-l} {oklch-c} {oklch-h})", rgb(255, 0, 0), "oklch(0.628 0.2577 29.23)"},
        {"oklch({oklch-l} {oklch-c} {oklch-h})", rgb(0, 0, 255), "oklch(0.452 0.3132 264.05)"},
        {"oklch({oklch-l} {oklch-c} {oklch-h})", rgb(128, 128, 128), "oklch(0.5999 0 0)"},
        {"oklch({oklch-l} {oklch-c} {oklch-h})", rgb(0, 0, 0), "oklch(0 0 0)"},
        {"{name} ({name-distance})", rgb(102, 51, 153), "rebeccapurple (0)"},
        {"{name}", rgb(0, 255, 255), "aqua"},
        {"{hsl-h}/{hsl-h}", rgb(0, 0, 255), "240/240"}, // every occurrence
        {"#hRhGhB {name}", rgb(255, 0, 0), "#FF0000 red"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ExpandTemplate(QString::fromUtf8(c.text), FieldsOf(c.colour), c.colour), QString::fromUtf8(c.result)) << c.text;
        // The same from the colour alone, as the loupe and --print make it.
        EXPECT_EQ(ExpandTemplate(QString::fromUtf8(c.text), c.colour), QString::fromUtf8(c.result)) << c.text;
    }
}

} // namespace
} // namespace hv
