// Under a compositing manager the window fades in at start and out on closing, every
// step reaching the X server.
#include "e2e_fixture.h"

#include <X11/Xlib.h>
#include <unistd.h>

namespace hve2e {
namespace {

class FadeE2E : public MainWindowE2E {
protected:
    void SetUp() override
    {
        compositor = fork();
        if (compositor == 0) {
            execlp("xcompmgr", "xcompmgr", static_cast<char *>(nullptr));
            _exit(127);
        }
        // The compositor is there once it owns its selection.
        const Atom cm = XInternAtom(x.display(), "_NET_WM_CM_S0", False);
        hvx::XSession::waitUntil([&] { return XGetSelectionOwner(x.display(), cm) != None; }, Patience);
        ASSERT_NE(XGetSelectionOwner(x.display(), cm), static_cast<Window>(None)) << "xcompmgr did not start";
        // Not waiting for the first picture: the fade's steps are read as they come.
        prepare();
        startMapped();
    }
    void TearDown() override
    {
        MainWindowE2E::TearDown();
        if (compositor > 0) {
            kill(compositor, SIGTERM);
            hvx::XSession::waitForExit(compositor, Patience);
        }
    }

    pid_t compositor = -1;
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
