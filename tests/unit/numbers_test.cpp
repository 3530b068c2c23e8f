/*
 * Checks the conversion of text to a 32-bit integer, the clamp to a byte and the rounding of
 * halves to even. The conversion is driven by a table in which a text is either taken as a whole
 * or refused with nullopt, never read in part.
 */
#include "graphics/numbers.h"

#include <gtest/gtest.h>

namespace hv {
namespace {

struct Conversion {
    const char *text;
    std::optional<std::int32_t> value;
};

class StrToIntTest : public ::testing::TestWithParam<Conversion> { };

TEST_P(StrToIntTest, ConvertsOrRejects)
{
    const Conversion &c = GetParam();
    EXPECT_EQ(StrToInt(c.text), c.value) << "text: \"" << c.text << "\"";
}

// Leading blanks are skipped, but a tab, a trailing blank or a blank after the $ is refused. A
// sign may stand before the hex prefix. Hex digits fill a 32-bit pattern, so $FFFFFFFF is -1,
// while $100000000 needs a 33rd bit and is refused. Decimal text has to fit the signed range, so
// 2147483648 passes only with a minus.
INSTANTIATE_TEST_SUITE_P(
    Table, StrToIntTest,
    ::testing::Values(Conversion{"0", 0}, Conversion{"255", 255}, Conversion{"300", 300}, Conversion{"-5", -5},
                      Conversion{"+7", 7}, Conversion{"   42", 42}, Conversion{"007", 7}, Conversion{"$FF", 255},
                      Conversion{"$ff", 255}, Conversion{"$1FF", 511}, Conversion{"0x1f", 31}, Conversion{"0X10", 16},
                      Conversion{"-$10", -16}, Conversion{"$FFFFFFFF", -1}, Conversion{"$80000000", INT32_MIN},
                      Conversion{"2147483647", INT32_MAX}, Conversion{"-2147483648", INT32_MIN},
                      // invalid
                      Conversion{"", std::nullopt}, Conversion{" ", std::nullopt}, Conversion{"-", std::nullopt},
                      Conversion{"$", std::nullopt}, Conversion{"0x", std::nullopt}, Conversion{"12 ", std::nullopt},
                      Conversion{"abc", std::nullopt}, Conversion{"1.5", std::nullopt}, Conversion{"$ 7", std::nullopt},
                      Conversion{"\t5", std::nullopt}, Conversion{"2147483648", std::nullopt},
                      Conversion{"-2147483649", std::nullopt}, Conversion{"$100000000", std::nullopt},
                      Conversion{"$G", std::nullopt}, Conversion{"--5", std::nullopt}, Conversion{"5-", std::nullopt}));

TEST(ClampByte, LimitsToByteRange)
{
    EXPECT_EQ(ClampByte(-1), 0);
    EXPECT_EQ(ClampByte(INT32_MIN), 0);
    EXPECT_EQ(ClampByte(0), 0);
    EXPECT_EQ(ClampByte(128), 128);
    EXPECT_EQ(ClampByte(255), 255);
    EXPECT_EQ(ClampByte(256), 255);
    EXPECT_EQ(ClampByte(INT32_MAX), 255);
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    // These halves are exact in binary and so real ties; 2.4999 and 2.5001 show that other values
    // go to the nearest integer.
    const std::pair<double, long long> cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},    {3.5, 4},    {-0.5, 0},
                                                  {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {127.5, 128}};
    for (const auto &[in, out] : cases)
        EXPECT_EQ(RoundHalfEven(in), out) << in;
    // The long double argument has to follow the same rule: 126.5 goes down to 126, where 127.5
    // above goes up to 128.
    EXPECT_EQ(RoundHalfEven(126.5L), 126);
}

} // namespace
} // namespace hv
