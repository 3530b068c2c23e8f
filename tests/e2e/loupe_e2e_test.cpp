// The full-screen loupe, by real input: Ctrl+P (or a start with --pick), then a click on
// the pixel itself, or the arrow keys to any device pixel; --pick --print for scripts.
#include "compositor.h"
#include "loupe_fixture.h"
#include "pattern_window.h"

#include <X11/Xlib.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace hve2e {
namespace {

class ScreenLoupeE2E : public LoupeE2E {
protected:
    // The four corners of the screen and a pixel in the middle of each edge, each in a
    // small window of known pixels (panels and bars sit there).
    void takeCornersAndEdges()
    {
        const int w = x.screenWidth(), h = x.screenHeight();
        constexpr int W = 40, H = 30;
        struct Place {
            int left, top; // the window's
            int px, py;    // the pixel taken, on the screen
        };
        const Place places[] = {
            {0, 0, 0, 0},
            {w - W, 0, w - 1, 0},
            {0, h - H, 0, h - 1},
            {w - W, h - H, w - 1, h - 1},
            {w / 2 - W / 2, 0, w / 2, 0},
            {0, h / 2, 0, h / 2},
            {w - W, h / 2, w - 1, h / 2},
            {w / 2 - W / 2, h - H, w / 2, h - 1},
        };
        std::vector<std::unique_ptr<PaintedWindow>> windows;
        int k = 0;
        for (const Place &p : places) {
            const int blue = 20 + 25 * k++;
            windows.push_back(std::make_unique<PaintedWindow>(x.display(), p.left, p.top, W, H,
                                                              [blue](int dx, int dy) { return Rgb(6 * dx, 8 * dy, blue); }));
        }
        for (const Place &p : places) {
            const std::uint32_t painted = Rgb(6 * (p.px - p.left), 8 * (p.py - p.top), 0);
            const auto shown = [&](const hvx::Image &i) { return (i.at(0, 0) & 0xFFFF00) == painted; };
            ASSERT_TRUE(shown(x.waitForImage(p.px, p.py, 1, 1, shown, Patience))) << "not painted yet";
            takeWithThePointer(p.px, p.py, "(" + std::to_string(p.px) + ", " + std::to_string(p.py) + ")");
        }
    }

    // The arrows step one device pixel, ten with Shift, whatever the scale; Return takes it.
    void arrowsReachEveryDevicePixel()
    {
        PaintedWindow pattern(x.display(), 0, 0, 300, 200,
                              [](int px, int py) { return Rgb((px * 7) & 0xFF, (py * 5) & 0xFF, 60); });
        x.grabSettled(0, 0, 300, 200, Patience);
        const XID box = openLoupe();
        ASSERT_NE(box, 0u);
        x.move(101, 57);
        for (const char *key : {"Right", "Right", "Right", "Down", "Down"})
            x.key(key);
        x.key("Right", "Shift_L");
        x.key("Left");
        x.key("Return");
        ASSERT_TRUE(hvx::XSession::waitUntil([&] { return !x.isViewable(box); }, Patience));
        expectTaken(Rgb(((101 + 12) * 7) & 0xFF, ((57 + 2) * 5) & 0xFF, 60), "(113, 59)");
    }
};

TEST_F(ScreenLoupeE2E, TakesTheCornersAndEdgesWithThePointer) { takeCornersAndEdges(); }

// The same at the session's scale (1.5 or 2): every place is a device pixel of the screen.
class HighDensityLoupeE2E : public ScreenLoupeE2E { };
TEST_F(HighDensityLoupeE2E, TakesTheCornersAndEdgesWithThePointer) { takeCornersAndEdges(); }

TEST_F(ScreenLoupeE2E, TheArrowKeysReachEveryDevicePixel) { arrowsReachEveryDevicePixel(); }
TEST_F(HighDensityLoupeE2E, TheArrowKeysReachEveryDevicePixel) { arrowsReachEveryDevicePixel(); }

// Escape and the right button give up: nothing changes, and the loupe goes.
TEST_F(LoupeE2E, EscapeOrTheRightButtonChangesNothing)
{
    const hvx::Image before = screen();
    for (const bool escape : {true, false}) {
        const XID box = openLoupe();
        ASSERT_NE(box, 0u);
        x.move(20, 20);
        if (escape)
            x.key("Escape");
        else
            x.click(20, 20, 3);
        ASSERT_TRUE(hvx::XSession::waitUntil([&] { return !x.isViewable(box); }, Patience)) << (escape ? "Escape" : "right");
    }
    const hvx::Image after = screen();
    EXPECT_EQ(after.at(Device(SampleX), Device(SampleY)), before.at(Device(SampleX), Device(SampleY)));
}

// The keys 1, 3 and 5 choose one pixel or the mean around it, as the picker's list does.
TEST_F(LoupeE2E, ThreeTakesTheMeanOfThe3x3AroundThePixel)
{
    // A checkerboard: five whites in the 3 x 3 around a white pixel.
    PaintedWindow board(x.display(), 0, 0, 40, 40,
                        [](int px, int py) { return (px + py) % 2 ? Rgb(255, 255, 255) : Rgb(0, 0, 0); });
    x.grabSettled(0, 0, 40, 40, Patience);
    const XID box = openLoupe();
    ASSERT_NE(box, 0u);
    x.move(11, 10);
    x.key("3");
    x.click(11, 10);
    ASSERT_TRUE(hvx::XSession::waitUntil([&] { return !x.isViewable(box); }, Patience));
    expectTaken(Rgb(142, 142, 142), "the mean of 3 x 3");
}

// The frozen screen looks exactly as the screen did, also where the box has been and what
// went away under it meanwhile; a pixel of what went away is taken as it was shown.
void ExpectFrozenScreenHolds(LoupeE2E &t, hvx::XSession &x)
{
    auto pattern = std::make_unique<PaintedWindow>(x.display(), 20, 20, 300, 200,
                                                   [](int px, int py) { return Rgb((px * 7) & 0xFF, (py * 5) & 0xFF, 90); });
    const hvx::Image before = x.grabSettled(20, 20, 300, 200, Patience);
    x.move(60, 60);
    const XID box = t.openLoupe();
    ASSERT_NE(box, 0u);
    // The box goes with the pointer into the pattern and out of it again, another client's
    // window comes up over the frozen screen and goes, and the pattern's own window goes:
    // none of it may show through.
    x.move(100, 90);
    x.move(700, 500);
    {
        PaintedWindow popup(x.display(), 60, 50, 120, 80, [](int, int) { return Rgb(255, 0, 255); });
        x.grabSettled(60, 50, 120, 80, Patience);
    }
    pattern.reset();
    EXPECT_EQ(x.waitForImage(
                  20, 20, 300, 200, [&](const hvx::Image &i) { return i == before; }, Patience),
              before)
        << "the frozen screen does not show the screen as it was";
    x.move(150, 120);
    x.click(150, 120);
    ASSERT_TRUE(hvx::XSession::waitUntil([&] { return !x.isViewable(box); }, Patience));
    t.expectTaken(before.at(130, 100), "a pixel of a window gone meanwhile");
}

TEST_F(LoupeE2E, TheFrozenScreenShowsTheScreenAsItWas) { ExpectFrozenScreenHolds(*this, x); }

// The same under a compositing manager, which shows nothing of a window's own but its pixels.
class CompositedLoupeE2E : public LoupeE2E {
protected:
    void SetUp() override
    {
        compositor = std::make_unique<Compositor>(x.display(), Patience);
        ASSERT_TRUE(compositor->running()) << "xcompmgr did not start";
        LoupeE2E::SetUp();
    }
    void TearDown() override
    {
        LoupeE2E::TearDown();
        compositor.reset();
    }
    std::unique_ptr<Compositor> compositor;
};

TEST_F(CompositedLoupeE2E, TheFrozenScreenShowsTheScreenAsItWas) { ExpectFrozenScreenHolds(*this, x); }

// What a start with --pick --print writes and how it ends, while `meanwhile` works the loupe.
struct Printed {
    int status = -1;
    std::string out;
};

class PrintPickE2E : public LoupeE2E {
protected:
    Printed printPick(const std::vector<std::string> &args, const std::function<void(XID box)> &meanwhile)
    {
        const std::string path = program().string();
        std::vector<char *> argv = {const_cast<char *>(path.c_str())};
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        int out[2];
        EXPECT_EQ(pipe2(out, O_CLOEXEC), 0);
        const pid_t child = fork();
        if (child == 0) {
            // As the session starts programs: its own priority and signals, not the observer's.
            setpriority(PRIO_PROCESS, 0, 0);
            signal(SIGPIPE, SIG_DFL);
            dup2(out[1], STDOUT_FILENO);
            if (chdir(folder.c_str()) != 0)
                _exit(126);
            execv(path.c_str(), argv.data());
            _exit(127);
        }
        close(out[1]);
        const struct Reaper {
            pid_t pid;
            ~Reaper()
            {
                if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
                    kill(pid, SIGKILL);
                    waitpid(pid, nullptr, 0);
                }
            }
        } reaper{child};
        const XID box = loupeUp();
        EXPECT_NE(box, 0u) << "the loupe did not open";
        if (box)
            meanwhile(box);
        Printed printed;
        char buffer[256];
        for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
            printed.out.append(buffer, static_cast<std::size_t>(n));
        close(out[0]);
        printed.status = hvx::XSession::waitForExit(child, Patience);
        return printed;
    }
};

TEST_F(PrintPickE2E, PrintsTheColourTakenWithAndWithoutARunningCopy)
{
    PaintedWindow pattern(x.display(), 0, 0, 64, 64, [](int px, int py) { return Rgb(4 * px, 4 * py, 0x66); });
    x.grabSettled(0, 0, 64, 64, Patience);
    const auto click = [this](int px, int py) {
        return [this, px, py](XID) {
            x.move(px, py);
            x.click(px, py);
        };
    };
    // With the window running: its colour stays.
    const hvx::Image before = screen();
    Printed p = printPick({"--pick", "--print"}, click(10, 20));
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.out,
              "#2850"
              "66\n");
    p = printPick({"--pick", "--print=oklch({oklch-l} {oklch-c} {oklch-h}) rgb(dR dG dB)"}, click(63, 0));
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.out.substr(p.out.find(") ") + 2), "rgb(252 0 102)\n") << p.out;
    EXPECT_EQ(p.out.rfind("oklch(0.", 0), 0u) << p.out;
    p = printPick({"--pick", "--print"}, [this](XID) { x.key("Escape"); });
    EXPECT_EQ(p.status, 1) << "cancelled";
    EXPECT_EQ(p.out, "");
    EXPECT_EQ(screen().at(Device(SampleX), Device(SampleY)), before.at(Device(SampleX), Device(SampleY)))
        << "the running window's colour changed";

    // Without one.
    x.requestClose(window);
    ASSERT_EQ(waitExit(), 0);
    p = printPick({"--pick", "--print"}, click(1, 1));
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.out, "#040466\n");
}

// A start with --pick while the program runs opens the running copy's loupe; the colour
// taken becomes current and its text goes to the clipboard.
TEST_F(PrintPickE2E, PickOpensTheRunningCopysLoupeAndCopiesTheText)
{
    PaintedWindow pattern(x.display(), 0, 0, 64, 64, [](int px, int py) { return Rgb(4 * px, 4 * py, 0x66); });
    x.grabSettled(0, 0, 64, 64, Patience);
    const pid_t again = x.launch(program().string(), folder.string(), {}, static_cast<uid_t>(-1), {"--pick"});
    EXPECT_EQ(hvx::XSession::waitForExit(again, Patience), 0) << "the start did not hand over";
    const XID box = loupeUp();
    ASSERT_NE(box, 0u) << "the running copy's loupe did not open";
    x.move(10, 20);
    x.click(10, 20);
    expectTaken(Rgb(40, 80, 0x66), "the running copy's loupe");
    ASSERT_TRUE(hvx::XSession::waitUntil([] { return AsText(ReadClipboard("UTF8_STRING")) == "#285066"; }, Patience))
        << "the clipboard holds " << AsText(ReadClipboard("UTF8_STRING"));
}

} // namespace
} // namespace hve2e
