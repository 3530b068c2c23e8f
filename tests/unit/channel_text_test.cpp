/*
 * Checks the conversion between colour channels and their text in both directions. The first test
 * formats single channel values, and the table-driven CommitTest sends three field texts through
 * the decimal or the hex parser and compares the optional colour that comes back. A number outside
 * 0 to 255 is clamped and still gives a colour, while one unreadable field among the three leaves
 * the whole result empty.
 */
#include "colour/channel_text.h"

#include <gtest/gtest.h>

namespace hv {
namespace {

TEST(ChannelText, DecimalPlainAndHexTwoUpperCaseDigits)
{
    EXPECT_EQ(DecimalText(0), "0");
    EXPECT_EQ(DecimalText(7), "7");
    EXPECT_EQ(DecimalText(255), "255");
    EXPECT_EQ(HexText(0), "00");
    EXPECT_EQ(HexText(7), "07");
    EXPECT_EQ(HexText(171), "AB");
    EXPECT_EQ(HexText(255), "FF");
}

// One table row: hex selects the parser, r, g and b are the raw field texts, and a colour of
// nullopt means that nothing may be committed. The name becomes part of the generated test's name,
// so it has to be unique in the table and hold only letters, digits and underscores.
struct Commit {
    const char *name;
    bool hex;
    const char *r, *g, *b;
    std::optional<TColor> colour;
};

class CommitTest : public ::testing::TestWithParam<Commit> { };

TEST_P(CommitTest, CommitsClampedOrNothing)
{
    const Commit &c = GetParam();
    const auto got = c.hex ? ColourFromHexFields(c.r, c.g, c.b) : ColourFromDecimalFields(c.r, c.g, c.b);
    // Both sides are optionals, so a colour where none is expected fails just as a wrong or absent
    // one does.
    EXPECT_EQ(got, c.colour);
}

INSTANTIATE_TEST_SUITE_P(Table, CommitTest,
                         ::testing::Values(Commit{"decimal", false, "10", "20", "30", rgb(10, 20, 30)},
                                           Commit{"decimal_over_255", false, "300", "0", "0", rgb(255, 0, 0)},
                                           Commit{"decimal_negative", false, "-5", "1", "2", rgb(0, 1, 2)},
                                           Commit{"decimal_leading_blanks", false, "  9", "0", "0", rgb(9, 0, 0)},
                                           Commit{"decimal_letters", false, "abc", "0", "0", std::nullopt},
                                           Commit{"decimal_one_bad_of_three", false, "1", "2", "x", std::nullopt},
                                           Commit{"decimal_empty", false, "", "0", "0", std::nullopt},
                                           Commit{"decimal_trailing_blank", false, "1 ", "0", "0", std::nullopt},
                                           Commit{"hex_single_digit", true, "7", "0", "0", rgb(7, 0, 0)},
                                           Commit{"hex_lower_case", true, "ff", "a0", "0B", rgb(255, 160, 11)},
                                           Commit{"hex_over_255", true, "1FF", "0", "0", rgb(255, 0, 0)},
                                           Commit{"hex_empty", true, "", "00", "00", std::nullopt},
                                           Commit{"hex_not_hex", true, "GG", "00", "00", std::nullopt},
                                           // "$" comes first, so a sign in the field is not accepted
                                           Commit{"hex_sign", true, "-1", "00", "00", std::nullopt}),
                         [](const ::testing::TestParamInfo<Commit> &i) { return std::string(i.param.name); });

} // namespace
} // namespace hv
