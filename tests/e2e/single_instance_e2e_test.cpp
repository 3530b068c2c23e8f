// One running copy per user and display: later starts hand their request over and end.
#include "e2e_fixture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>

namespace hve2e {
namespace {

class SingleInstanceE2E : public MainWindowE2E {
protected:
    // Starts the program copy again with these arguments; returns its exit status.
    int startAgain(const std::vector<std::string> &args = {}, const std::vector<std::string> &env = {})
    {
        const pid_t again = x.launch(program().string(), folder.string(), env, static_cast<uid_t>(-1), args);
        return hvx::XSession::waitForExit(again, Patience);
    }

    // The running copy's socket in the session's runtime folder, once it listens.
    static fs::path listeningSocket()
    {
        const char *runtime = std::getenv("XDG_RUNTIME_DIR");
        fs::path found;
        if (!runtime)
            return found;
        hvx::XSession::waitUntil(
            [&] {
                for (const auto &e : fs::directory_iterator(runtime))
                    if (e.is_socket() && e.path().filename().string().rfind("huvelo-", 0) == 0)
                        found = e.path();
                return !found.empty();
            },
            Patience);
        return found;
    }

    // The window manager's stacking order, bottom to top.
    std::vector<Window> stacking() const { return x.windowList("_NET_CLIENT_LIST_STACKING"); }

    // Whether the window manager stacks a above b.
    bool above(Window a, Window b) const
    {
        const auto s = stacking();
        const auto ia = std::find(s.begin(), s.end(), a), ib = std::find(s.begin(), s.end(), b);
        return ia != s.end() && ib != s.end() && ia > ib;
    }

    // Processes still running this program copy, by their executable.
    int running() const
    {
        int n = 0;
        for (const auto &entry : fs::directory_iterator("/proc")) {
            std::error_code ec;
            if (fs::read_symlink(entry.path() / "exe", ec) == program())
                ++n;
        }
        return n;
    }
};

TEST_F(SingleInstanceE2E, ASecondStartEndsAtOnceAndBringsTheWindowToTheFront)
{
    screen();
    // Another program's window over ours.
    const Window other =
        XCreateSimpleWindow(x.display(), DefaultRootWindow(x.display()), geometry.x, geometry.y, 500, 600, 0, 0, 0xFFFFFF);
    XMapWindow(x.display(), other);
    XSync(x.display(), False);
    ASSERT_TRUE(hvx::XSession::waitUntil([&] { return above(other, window); }, Patience));

    EXPECT_EQ(startAgain(), 0);
    EXPECT_TRUE(hvx::XSession::waitUntil([&] { return above(window, other); }, Patience))
        << "the window did not come to the front";
    EXPECT_EQ(running(), 1);
    XDestroyWindow(x.display(), other);
    XSync(x.display(), False);
}

// Focus-stealing prevention (metacity, GNOME, KDE) lets a window take the focus only with a
// timestamp later than the user's last action: the launcher's, or the server's now.
TEST_F(SingleInstanceE2E, ASecondStartTakesTheFocusFromTheWindowTheUserWorksIn)
{
    screen();
    Display *d = x.display();
    const Window other = XCreateSimpleWindow(d, DefaultRootWindow(d), geometry.x, geometry.y, 500, 600, 0, 0, 0xFFFFFF);
    XSelectInput(d, other, PropertyChangeMask);
    XMapWindow(d, other);
    XSync(d, False);
    const Atom active = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    const auto activeIs = [&](Window w) {
        const std::vector<XID> a = x.windowList("_NET_ACTIVE_WINDOW");
        return !a.empty() && a.front() == w;
    };
    // The server's time now, as a launcher would have it from the click that started it.
    // (The window manager's own changes to the window come before, with older times.)
    const Atom clock = XInternAtom(d, "_HV_TEST_CLOCK", False);
    const auto serverTime = [&] {
        XChangeProperty(d, other, clock, XA_STRING, 8, PropModeAppend, nullptr, 0);
        XEvent ev;
        do
            XWindowEvent(d, other, PropertyChangeMask, &ev);
        while (ev.xproperty.atom != clock);
        return ev.xproperty.time;
    };

    for (const bool withId : {true, false}) {
        // A pager activates the other window, with no time of its own.
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = other;
        ev.xclient.message_type = active;
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = 2;
        XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
        XSync(d, False);
        ASSERT_TRUE(hvx::XSession::waitUntil([&] { return activeIs(other) && above(other, window); }, Patience))
            << "the other window did not come forward";
        // The user types in it: its program tells the window manager when, as toolkits do.
        const unsigned long typed = serverTime();
        const Atom userTime = XInternAtom(d, "_NET_WM_USER_TIME", False);
        XChangeProperty(d, other, userTime, XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char *>(&typed), 1);
        XSync(d, False);

        std::vector<std::string> env;
        if (withId)
            env.push_back("DESKTOP_STARTUP_ID=test-launcher/huvelo/1-0-host_TIME" + std::to_string(serverTime()));
        EXPECT_EQ(startAgain({}, env), 0);
        EXPECT_TRUE(hvx::XSession::waitUntil([&] { return activeIs(window) && above(window, other); }, Patience))
            << (withId ? "with" : "without") << " a startup id the window did not take the focus: "
            << (activeIs(window)      ? "active"
                    : activeIs(other) ? "the other window active"
                                      : "neither active")
            << ", " << (above(window, other) ? "above" : "below") << " the other window";
    }
    XDestroyWindow(d, other);
    XSync(d, False);
}

TEST_F(SingleInstanceE2E, ASecondStartShowsAWindowHiddenToTheTray)
{
    screen();
    const std::optional<hvx::Geometry> icon = trayIcon();
    ASSERT_TRUE(icon) << "no icon in the tray";
    clickIcon(*icon);
    ASSERT_TRUE(hvx::XSession::waitUntil([&] { return !x.isViewable(window); }, Patience)) << "not hidden";
    EXPECT_EQ(startAgain(), 0);
    EXPECT_TRUE(hvx::XSession::waitUntil([&] { return x.isViewable(window); }, Patience)) << "not shown again";
}

TEST_F(SingleInstanceE2E, PickOpensTheLoupeOfTheRunningCopy)
{
    screen();
    EXPECT_EQ(startAgain({"--pick"}), 0);
    const XID loupe = x.waitForMappedWindow(LoupeW, LoupeH, Patience);
    ASSERT_NE(loupe, 0u) << "the loupe did not open";
    EXPECT_EQ(running(), 1);
    ASSERT_TRUE(x.waitForKeyboardGrab(Patience)) << "the loupe did not take the keys";
    x.key("Escape");
    EXPECT_TRUE(hvx::XSession::waitUntil([&] { return !x.isViewable(loupe); }, Patience));
}

TEST_F(SingleInstanceE2E, ASocketLeftByAKilledCopyDoesNotStopTheNextStart)
{
    screen();
    kill(pid, SIGKILL);
    ASSERT_GE(waitExit(), 0);
    // Started with --pick, it opens its loupe over the screen as it was, then its window.
    pid = x.launch(program().string(), folder.string(), {}, static_cast<uid_t>(-1), {"--pick"});
    const XID loupe = x.waitForMappedWindow(LoupeW, LoupeH, Patience);
    ASSERT_NE(loupe, 0u) << "the loupe did not open";
    ASSERT_TRUE(x.waitForKeyboardGrab(Patience)) << "the loupe did not take the keys";
    x.key("Escape");
    ASSERT_TRUE(hvx::XSession::waitUntil([&] { return !x.isViewable(loupe); }, Patience));
    // Made at the start but shown only now: found among the manager's clients.
    ASSERT_TRUE(hvx::XSession::waitUntil(
        [&] {
            for (const XID w : x.windowList("_NET_CLIENT_LIST"))
                if (const hvx::Geometry g = x.rootGeometry(w); x.isViewable(w) && g.width == 382 && g.height == 497)
                    return (window = w) != 0;
            return false;
        },
        Patience))
        << "the window did not come up after the loupe";
    EXPECT_EQ(startAgain(), 0) << "the new copy does not take requests";
    EXPECT_EQ(running(), 1);
}

TEST_F(SingleInstanceE2E, AStartWhileTheRunningCopyEndsComesUpItself)
{
    screen();
    const pid_t ending = pid;
    x.requestClose(window);
    pid = x.launch(program().string(), folder.string());
    EXPECT_EQ(hvx::XSession::waitForExit(ending, Patience), 0);
    window = x.waitForMappedWindow(382, 497, Patience);
    EXPECT_NE(window, 0u) << "the new start handed its request to the copy that was ending";
    EXPECT_EQ(running(), 1);
}

TEST_F(SingleInstanceE2E, TwoStartsRacingLeaveOneCopy)
{
    screen();
    x.requestClose(window);
    ASSERT_EQ(waitExit(), 0);
    const std::string copy = program().string();
    const pid_t a = x.launch(copy, folder.string());
    const pid_t b = x.launch(copy, folder.string());
    window = x.waitForMappedWindow(382, 497, Patience);
    ASSERT_NE(window, 0u);
    // One of the two hands over and ends; the other runs on.
    int endedA = -1, endedB = -1;
    hvx::XSession::waitUntil(
        [&] {
            if (endedA < 0)
                endedA = hvx::XSession::waitForExit(a, 0ms);
            if (endedB < 0)
                endedB = hvx::XSession::waitForExit(b, 0ms);
            return endedA >= 0 || endedB >= 0;
        },
        Patience);
    EXPECT_TRUE((endedA == 0) != (endedB == 0)) << endedA << " " << endedB;
    pid = endedA == 0 ? b : a;
    EXPECT_EQ(running(), 1);
    EXPECT_EQ(x.waitForMappedWindow(382, 497, 1s), 0u) << "a second window";
}

// Only the user may reach the socket, whatever the folder and the umask allow.
TEST_F(SingleInstanceE2E, TheSocketIsTheUsersAlone)
{
    const fs::path socketPath = listeningSocket();
    ASSERT_FALSE(socketPath.empty());
    struct stat st { };
    ASSERT_EQ(lstat(socketPath.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u) << "srwx------ expected, mode " << std::oct << (st.st_mode & 07777);
    EXPECT_EQ(st.st_uid, geteuid());
}

// A copy stopped (SIGSTOP) while it holds the start lock, with a socket that takes
// connections but never answers: a new start waits no longer than the hand-over allows,
// then comes up itself.
TEST_F(SingleInstanceE2E, AStartWhileAStoppedCopyHoldsTheLockComesUpWithinTheHandOversDeadline)
{
    const fs::path socketPath = listeningSocket();
    ASSERT_FALSE(socketPath.empty());
    x.requestClose(window);
    ASSERT_EQ(waitExit(), 0);

    // What a plain start costs here, to tell the hand-over's wait from the start itself.
    using Clock = std::chrono::steady_clock;
    auto began = Clock::now();
    startMapped();
    const auto plainStart = Clock::now() - began;
    x.requestClose(window);
    ASSERT_EQ(waitExit(), 0);

    const pid_t stopped = fork();
    if (stopped == 0) {
        const int lock = open((socketPath.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
        if (lock < 0 || flock(lock, LOCK_EX) != 0 || listener < 0 ||
            bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || listen(listener, 8) != 0)
            _exit(1);
        raise(SIGSTOP);
        _exit(0);
    }
    ASSERT_GT(stopped, 0);
    // However the test ends, the stand-in goes with it: stopped, it would hold the test
    // run's output open for good.
    const struct Reaper {
        pid_t pid;
        ~Reaper()
        {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    } reaper{stopped};
    int status = 0;
    ASSERT_EQ(waitpid(stopped, &status, WUNTRACED), stopped);
    ASSERT_TRUE(WIFSTOPPED(status)) << "the stand-in copy could not take the lock and the socket";

    began = Clock::now();
    startMapped();
    const auto stoppedStart = Clock::now() - began;
    fs::remove(socketPath);
    // The hand-over gives up after three seconds; a start that waited longer than that
    // beyond a plain start's time (and as much again for a busy machine) waited on the
    // stopped copy.
    const auto allowed = plainStart + 3s + std::max<Clock::duration>(1500ms, plainStart);
    EXPECT_LE(stoppedStart, allowed) << "came up after "
                                     << std::chrono::duration_cast<std::chrono::milliseconds>(stoppedStart).count()
                                     << " ms; a plain start took "
                                     << std::chrono::duration_cast<std::chrono::milliseconds>(plainStart).count() << " ms";
    EXPECT_EQ(running(), 1);
}

TEST_F(SingleInstanceE2E, ARequestFromAnotherUsersProcessIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to start the program as another user";
    x.requestClose(window);
    ASSERT_EQ(waitExit(), 0);
    // The program as an ordinary user, with a runtime folder of its own.
    const fs::path runtime = folder / "runtime";
    fs::create_directories(runtime);
    ASSERT_EQ(chown(runtime.c_str(), Nobody, Nobody), 0);
    fs::permissions(runtime, fs::perms::owner_all);
    const std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + runtime.string(), "HOME=" + runtime.string(),
                                          "XDG_CONFIG_HOME=", "XDG_CACHE_HOME="};
    start(env, Nobody);
    fs::path socketPath;
    ASSERT_TRUE(hvx::XSession::waitUntil(
        [&] {
            for (const auto &e : fs::directory_iterator(runtime))
                if (e.is_socket())
                    socketPath = e.path();
            return !socketPath.empty();
        },
        Patience));

    // Root may reach the socket, but it is not the program's user: no answer, no picker.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    // The program may already have hung up on us: the request is then refused all the same
    // (and must not end this test program by SIGPIPE).
    [[maybe_unused]] const ssize_t sent = send(fd, "pick\n", 5, MSG_NOSIGNAL);
    char answer[8] = {};
    EXPECT_LE(read(fd, answer, sizeof answer), 0) << "answered: " << answer;
    close(fd);
    EXPECT_EQ(x.waitForMappedWindow(LoupeW, LoupeH, 2s), 0u) << "the loupe opened for another user";

    // The program's own user is heard.
    const pid_t again = x.launch(program().string(), folder.string(), env, Nobody, {"--pick"});
    EXPECT_EQ(hvx::XSession::waitForExit(again, Patience), 0);
    const XID loupe = x.waitForMappedWindow(LoupeW, LoupeH, Patience);
    ASSERT_NE(loupe, 0u);
    ASSERT_TRUE(x.waitForKeyboardGrab(Patience)) << "the loupe did not take the keys";
    x.key("Escape");
    EXPECT_TRUE(hvx::XSession::waitUntil([&] { return !x.isViewable(loupe); }, Patience));
}

} // namespace
} // namespace hve2e
