#include "output/text_template.h"

#include <gtest/gtest.h>

namespace hv {
namespace {

struct Expansion {
    const char *name;
    const char *text;
    ChannelFieldTexts fields;
    const char *result;
};

const ChannelFieldTexts Orange = {"255", "128", "0", "FF", "80", "00"};

class ExpandTemplateTest : public ::testing::TestWithParam<Expansion> { };

TEST_P(ExpandTemplateTest, ReplacesTokensWithTheFieldTexts)
{
    const Expansion &e = GetParam();
    EXPECT_EQ(ExpandTemplate(QString::fromUtf8(e.text), e.fields), QString::fromUtf8(e.result));
}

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

} // namespace
} // namespace hv
