/*
 * Plays a fade as a timer would, feeding each alpha back into NextFadeStep until it reports
 * finished or close, and compares the alphas shown. They move by 25, and the last step is
 * shortened to land on 255 or 0.
 */
#include "shell/fade.h"

#include <gtest/gtest.h>

#include <vector>

namespace hv {
namespace {

// The values a fade shows from a start until it finishes or closes.
std::vector<int> Fade(int alpha, bool closing, bool *closed = nullptr)
{
    std::vector<int> shown;
    // The limit ends the loop should a fade never report its end; a full one takes 11 ticks.
    for (int tick = 0; tick < 20; ++tick) {
        const FadeStep s = NextFadeStep(alpha, closing);
        shown.push_back(s.alpha);
        alpha = s.alpha;
        if (s.finished || s.close) {
            if (closed)
                *closed = s.close;
            break;
        }
    }
    return shown;
}

TEST(Fade, InShowsElevenStepsToOpaque)
{
    // Starts as the opposite of the expected value, so a flag left unset fails.
    bool closed = true;
    EXPECT_EQ(Fade(0, false, &closed), (std::vector<int>{25, 50, 75, 100, 125, 150, 175, 200, 225, 250, 255}));
    EXPECT_FALSE(closed);
}

TEST(Fade, OutShowsElevenStepsAndClosesAtZero)
{
    bool closed = false;
    EXPECT_EQ(Fade(255, true, &closed), (std::vector<int>{230, 205, 180, 155, 130, 105, 80, 55, 30, 5, 0}));
    EXPECT_TRUE(closed);
}

TEST(Fade, CloseDuringTheFadeInTurnsBackFromWhereItIs)
{
    bool closed = false;
    EXPECT_EQ(Fade(125, true, &closed), (std::vector<int>{100, 75, 50, 25, 0}));
    EXPECT_TRUE(closed);
}

} // namespace
} // namespace hv
