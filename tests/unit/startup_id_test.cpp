/*
 * Pins down how a launcher's startup id is accepted, read and passed on. An id goes through
 * unchanged or becomes an empty string, with no repair or shortening between. The time is parsed
 * from the id's tail, and a start request joins a word, "show" or "pick", to an optional id after
 * one space.
 */
#include "desktop/startup_id.h"

#include <gtest/gtest.h>

namespace hv {
namespace {

TEST(StartupId, OnlyIdsThatCanBeSentOnAsTheyAreAreKept)
{
    EXPECT_EQ(UsableStartupId("xfce4-panel/|usr|bin|huvelo/1234-0-host_TIME98765"),
              "xfce4-panel/|usr|bin|huvelo/1234-0-host_TIME98765");
    EXPECT_EQ(UsableStartupId(nullptr), "");
    EXPECT_EQ(UsableStartupId(""), "");
    // A space also separates the word from the id in a request, so an id holding one could not be
    // read back whole.
    EXPECT_EQ(UsableStartupId("two words"), "");
    EXPECT_EQ(UsableStartupId("quote\"d"), "");
    EXPECT_EQ(UsableStartupId("new\nline"), "");
    EXPECT_EQ(UsableStartupId("\xd0\xb8\xd0\xb4"), ""); // not ASCII
    // The length limit is inclusive: 255 characters come back whole, while 256 give an empty
    // string, not the first 255.
    EXPECT_EQ(UsableStartupId(std::string(255, 'a').c_str()), std::string(255, 'a'));
    EXPECT_EQ(UsableStartupId(std::string(256, 'a').c_str()), "");
}

TEST(StartupId, TheLaunchersTimeIsTheNumberAfterTheLastTime)
{
    const std::pair<const char *, std::optional<std::uint32_t>> cases[] = {
        {"launcher-1-host_TIME98765", 98765u},
        {"a_TIME1_TIME2", 2u},
        {"_TIME4294967295", 4294967295u},
        {"_TIME4294967296", std::nullopt}, // past 32 bits
        {"_TIME0", std::nullopt},          // "no time" to a window manager
        {"_TIME", std::nullopt},
        {"_TIME12x", std::nullopt},
        {"_TIME-5", std::nullopt},
        {"no-time-here", std::nullopt},
    };
    for (const auto &[id, time] : cases)
        EXPECT_EQ(StartupTime(id), time) << id;
}

TEST(StartupId, RequestsCarryTheIdAndReadBack)
{
    EXPECT_EQ(EncodeStartRequest({false, ""}), "show");
    EXPECT_EQ(EncodeStartRequest({true, ""}), "pick");
    EXPECT_EQ(EncodeStartRequest({true, "id_TIME5"}), "pick id_TIME5");
    // An unusable id is dropped before encoding and the request itself still goes out.
    EXPECT_EQ(EncodeStartRequest({false, "bad id"}), "show");

    const auto shown = DecodeStartRequest("show id_TIME5");
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->pick);
    EXPECT_EQ(shown->startupId, "id_TIME5");
    const auto picked = DecodeStartRequest("pick");
    ASSERT_TRUE(picked);
    EXPECT_TRUE(picked->pick);
    EXPECT_EQ(picked->startupId, "");
    // A request whose id cannot be used is still a request, without the id.
    const auto odd = DecodeStartRequest("show two words");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->startupId, "");
    // The word must match exactly: a longer word, another case, a leading space or an empty
    // request gives no result.
    for (const char *junk : {"", "shows", "Pick", " show", "quit"})
        EXPECT_FALSE(DecodeStartRequest(junk)) << junk;
}

} // namespace
} // namespace hv
