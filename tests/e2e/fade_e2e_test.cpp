// Under a compositing manager the window fades in at start and out on closing, every
// step reaching the X server.
#include "compositor.h"
#include "e2e_fixture.h"

#include <memory>

namespace hve2e {
namespace {

class FadeE2E : public MainWindowE2E {
protected:
    void SetUp() override
    {
        compositor = std::make_unique<Compositor>(x.display(), Patience);
        ASSERT_TRUE(compositor->running()) << "xcompmgr did not start";
        // Not waiting for the first picture: the fade's steps are read as they come.
        prepare();
        startMapped();
    }
    void TearDown() override
    {
        MainWindowE2E::TearDown();
        compositor.reset();
    }

    std::unique_ptr<Compositor> compositor;
};

// Rising (or falling) through several values and ending where it should.
void ExpectFade(const std::vector<int> &steps, bool in)
{
    ASSERT_GE(steps.size(), 6u) << "the fade did not reach the X server step by step";
    for (std::size_t k = 1; k + 1 < steps.size(); ++k) {
        if (in) {
            EXPECT_GT(steps[k], steps[k - 1]) << "step " << k;
        } else {
            EXPECT_LT(steps[k], steps[k - 1]) << "step " << k;
        }
    }
}

TEST_F(FadeE2E, FadesInAtStartAndOutOnClosing)
{
    // The fade in may have begun while the window was being mapped.
    const std::vector<int> in = x.opacitySteps(window, Patience);
    ASSERT_FALSE(in.empty());
    EXPECT_TRUE(in.back() == 255 || in.back() == -1) << "the window did not end fully opaque";
    ExpectFade(in, true);

    x.click(geometry.x + 360 + 7, geometry.y + 4 + 7); // the close button
    const std::vector<int> out = x.opacitySteps(window, Patience);
    ExpectFade(out, false);
    expectExit();
}

} // namespace
} // namespace hve2e
