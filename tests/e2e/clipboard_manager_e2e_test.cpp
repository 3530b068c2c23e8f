// A copy made just before the program ends outlives it where the desktop runs a
// clipboard manager (here the one of Xfce's settings daemon).
#include "e2e_fixture.h"

#include <QImage>

#include <X11/Xlib.h>

#include <cstdio>
#include <glob.h>
#include <sys/wait.h>

namespace hve2e {
namespace {

// A helper program of the desktop's, ended again with the test.
class Helper {
public:
    explicit Helper(std::vector<std::string> argv)
    {
        // The child only redirects and execs. It leaves through _exit on failure, so the exit
        // handlers and unflushed output inherited from the test process don't run a second time.
        pid_ = fork();
        if (pid_ == 0) {
            std::vector<char *> args;
            for (std::string &a : argv)
                args.push_back(a.data());
            // execvp reads the array up to a null pointer.
            args.push_back(nullptr);
            if (!freopen("/dev/null", "w", stderr) || !freopen("/dev/null", "w", stdout))
                _exit(126);
            execvp(args[0], args.data());
            _exit(127);
        }
    }
    ~Helper()
    {
        // A failed fork leaves -1 here, and kill(-1) would signal every process the user may
        // signal.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // Waiting reaps the child, so no zombie stays behind and the helper is gone before the
            // next one is ended.
            waitpid(pid_, nullptr, 0);
        }
    }
    // A copy would signal and reap the same process twice.
    Helper(const Helper &) = delete;
    Helper &operator=(const Helper &) = delete;

private:
    pid_t pid_ = -1;
};

// The wildcard stands for the directory that differs between systems. The first match wins; no
// match gives an empty string, which the test reports as not installed.
std::string Xfconfd()
{
    glob_t g{};
    std::string path;
    if (glob("/usr/lib/*/xfce4/xfconf/xfconfd", 0, nullptr, &g) == 0 && g.gl_pathc > 0)
        path = g.gl_pathv[0];
    globfree(&g);
    return path;
}

using ClipboardManagerE2E = MainWindowE2E;

TEST_F(ClipboardManagerE2E, TheLastCopyIsHandedToTheClipboardManagerOnExit)
{
    const std::string xfconfd = Xfconfd();
    ASSERT_FALSE(xfconfd.empty()) << "xfconfd is not installed";
    // Declared before the manager, hence started first and ended last. Both live until the
    // clipboard has been read.
    Helper settingsStore({xfconfd});
    Helper manager({"xfsettingsd", "--no-daemon", "--disable-wm-check"});
    const Atom managerAtom = XInternAtom(x.display(), "CLIPBOARD_MANAGER", False);
    ASSERT_TRUE(hvx::XSession::waitUntil([&] { return XGetSelectionOwner(x.display(), managerAtom) != None; }, Patience))
        << "no clipboard manager came up";

    screen();
    x.click(geometry.x + CopyBitmapX, geometry.y + CopyY);
    // The copy must be on offer before the window is closed, or the exit could overtake it.
    ASSERT_TRUE(hvx::XSession::waitUntil([] { return AsText(ReadClipboard("TARGETS")).find("image/png") != std::string::npos; },
                                         Patience));
    x.requestClose(window);
    expectExit();

    // Read only after the exit, when the program can no longer answer for the clipboard itself.
    const auto png = ReadClipboard("image/png");
    const QImage image = QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG");
    ASSERT_EQ(image.size(), QSize(20, 20)) << "the copy went with the program";
    EXPECT_EQ(image.pixelColor(10, 10), QColor(128, 0, 0));
}

} // namespace
} // namespace hve2e
