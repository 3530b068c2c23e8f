// The program against other local users, broken places and floods: nothing of the user's
// overwritten, nothing lost, no start that hangs.
#include "e2e_fixture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <thread>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace hve2e {
namespace {

constexpr int CloseX = 360 + 7, ButtonY = 4 + 7;
constexpr int EditorButtonX = 179; // the template editor's button, on the copy buttons' row

class HostileE2E : public MainWindowE2E {
protected:
    // Each test starts the program itself, in the places it prepares.
    void SetUp() override { prepare(); }

    // A home folder of the user's alone; settings and runtime files live under it.
    fs::path makeHome(uid_t uid)
    {
        const fs::path home = folder / "home";
        fs::create_directories(home / "runtime");
        fs::permissions(home, fs::perms::owner_all);
        fs::permissions(home / "runtime", fs::perms::owner_all);
        if (uid != static_cast<uid_t>(-1)) {
            EXPECT_EQ(chown(home.c_str(), uid, uid), 0);
            EXPECT_EQ(chown((home / "runtime").c_str(), uid, uid), 0);
        }
        return home;
    }
    static std::vector<std::string> envFor(const fs::path &home, bool runtime = true)
    {
        // TMPDIR too: without a runtime folder Qt makes one of its own there.
        return {"HOME=" + home.string(), "TMPDIR=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string(),
                "XDG_CACHE_HOME=" + (home / ".cache").string(),
                "XDG_RUNTIME_DIR=" + (runtime ? (home / "runtime").string() : std::string())};
    }

    // The dialogs over the main window that the window manager lists.
    std::vector<Window> dialogs() const
    {
        std::vector<Window> out;
        for (Window w : x.windowList("_NET_CLIENT_LIST")) {
            Window owner = 0;
            if (XGetTransientForHint(x.display(), w, &owner) && owner == window && x.isViewable(w))
                out.push_back(w);
        }
        return out;
    }

    // Starts the program again with arguments; its exit status, -1 when it is still running
    // after the time given.
    int startAgain(const std::vector<std::string> &env, uid_t uid, const std::vector<std::string> &args,
                   std::chrono::milliseconds within)
    {
        return hvx::XSession::waitForExit(x.launch(program().string(), folder.string(), env, uid, args), within);
    }
};

TEST_F(HostileE2E, AFolderOthersCanWriteNeverHoldsTheSettingsNorLeadsTheWriteThroughALink)
{
    const fs::path home = makeHome(static_cast<uid_t>(-1));
    const fs::path victim = home / ".bashrc";
    std::ofstream(victim) << "echo the user's own\n";
    // The program's folder is open to everyone, like /tmp; another user put a link there.
    fs::permissions(folder, fs::perms::all | fs::perms::sticky_bit);
    const fs::path planted = folder / "HV.cnf";
    fs::create_symlink(victim, planted);
    // Another user's link, where the test may give it away; the folder is open to all
    // either way, and that alone keeps the settings out of it.
    if (geteuid() == 0) {
        ASSERT_EQ(lchown(planted.c_str(), Nobody, Nobody), 0);
    }

    start(envFor(home));
    screen();
    x.requestClose(window);
    expectExit();
    EXPECT_EQ(Read(victim), "echo the user's own\n") << "the link was followed";
    EXPECT_TRUE(fs::is_symlink(planted));
    EXPECT_EQ(Read(home / ".config" / "Huvelo" / "HV.cnf").substr(0, 2), std::to_string(geometry.x).substr(0, 2))
        << "the settings are not in the configuration folder";
    fs::permissions(folder, fs::perms::owner_all);
}

TEST_F(HostileE2E, APlaceThatCannotTakeTheFileSendsTheSettingsToTheConfigurationFolderAndSaysSoOnce)
{
    const fs::path home = makeHome(static_cast<uid_t>(-1));
    fs::create_symlink(folder / "gone" / "HV.cnf", folder / "HV.cnf"); // a link to nothing
    start(envFor(home));
    // The window and, over it, the message naming where the settings go.
    ASSERT_TRUE(hvx::XSession::waitUntil([&] { return !dialogs().empty(); }, Patience)) << "no message";
    EXPECT_FALSE(hvx::XSession::waitUntil([&] { return dialogs().size() > 1; }, 1s)) << "more than one message";
    // A logout ends the run with the message still up.
    kill(pid, SIGTERM);
    EXPECT_EQ(waitExit(), 0);
    const fs::path kept = home / ".config" / "Huvelo" / "HV.cnf";
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_TRUE(fs::is_symlink(folder / "HV.cnf"));

    // Once is enough: the next start reads them from there without a word.
    start(envFor(home));
    EXPECT_FALSE(hvx::XSession::waitUntil([&] { return !dialogs().empty(); }, 1500ms)) << "told again";
    kill(pid, SIGTERM);
    EXPECT_EQ(waitExit(), 0);
}

TEST_F(HostileE2E, WithoutADisplayTheProgramSaysSoAndEndsLeavingNothing)
{
    const fs::path home = makeHome(static_cast<uid_t>(-1));
    std::vector<std::string> env = envFor(home);
    env.insert(env.end(), {"DISPLAY=", "WAYLAND_DISPLAY="});
    EXPECT_EQ(startAgain(env, static_cast<uid_t>(-1), {}, Patience), 1);
    env.back() = "DISPLAY=:9999";
    EXPECT_EQ(startAgain(env, static_cast<uid_t>(-1), {}, Patience), 1);
    // A Wayland session whose compositor is gone: Qt would abort.
    env.insert(env.end(), {"DISPLAY=", "WAYLAND_DISPLAY=wayland-gone"});
    EXPECT_EQ(startAgain(env, static_cast<uid_t>(-1), {}, Patience), 1) << "a Wayland display nobody serves";
    EXPECT_TRUE(fs::is_empty(home / "runtime")) << "a lock or socket was left";
}

TEST_F(HostileE2E, ABurstOfExitSignalsSavesWholeAndEndsNormally)
{
    const fs::path home = makeHome(static_cast<uid_t>(-1));
    start(envFor(home));
    screen();
    for (int i = 0; i < 1000; ++i)
        kill(pid, SIGTERM);
    EXPECT_EQ(waitExit(), 0);
    std::string written = Read(folder / "HV.cnf");
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 74);
}

// XDG_RUNTIME_DIR unset and the program started from a folder everyone writes (another
// user could answer or block every start there): its socket and lock go to a folder of the
// user's own, and starts still find it.
TEST_F(HostileE2E, WithoutARuntimeFolderTheSocketStaysInAFolderOfTheUsersOwn)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run the program as another user";
    const fs::path home = makeHome(Nobody);
    fs::permissions(folder, fs::perms::all | fs::perms::sticky_bit);
    start(envFor(home, false), Nobody);
    EXPECT_EQ(startAgain(envFor(home, false), Nobody, {}, Patience), 0) << "a later start did not find the running copy";
    for (const auto &entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find("huvelo-"), std::string::npos) << entry.path();
    bool socketAtHome = false;
    for (const auto &entry : fs::recursive_directory_iterator(home / ".cache"))
        socketAtHome |= entry.is_socket();
    EXPECT_TRUE(socketAtHome);
    x.requestClose(window);
    expectExit();
    fs::permissions(folder, fs::perms::owner_all);
}

// Root run with an ordinary user's HOME (sudo -E): no folder of root's is made anywhere
// in that user's home, so the user's own later starts can still save; with no place left
// for the settings the run keeps them unsaved and says so once.
TEST_F(HostileE2E, RunAsRootWithAnotherUsersHomeItMakesNothingInThatHome)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to stand for sudo -E";
    const fs::path home = makeHome(Nobody);
    fs::permissions(folder, fs::perms::all | fs::perms::sticky_bit); // nothing beside the program either
    // TMPDIR as sudo leaves it: Qt makes a runtime folder of its own there when the
    // session's is another user's.
    std::vector<std::string> env = envFor(home);
    env.push_back("TMPDIR=" + (folder / "tmp").string());
    fs::create_directories(folder / "tmp");
    start(env);
    ASSERT_TRUE(hvx::XSession::waitUntil([&] { return !dialogs().empty(); }, Patience)) << "no message";
    EXPECT_FALSE(hvx::XSession::waitUntil([&] { return dialogs().size() > 1; }, 1s)) << "more than one message";
    kill(pid, SIGTERM);
    EXPECT_EQ(waitExit(), 0);
    for (const auto &entry : fs::recursive_directory_iterator(home)) {
        struct stat st { };
        ASSERT_EQ(lstat(entry.path().c_str(), &st), 0);
        EXPECT_NE(st.st_uid, 0u) << entry.path() << " is root's";
    }
    EXPECT_FALSE(fs::exists(home / ".config"));
    EXPECT_FALSE(fs::exists(home / ".cache"));
    EXPECT_FALSE(fs::exists(folder / "HV.cnf"));
    fs::permissions(folder, fs::perms::owner_all);
}

// Sockets the process holds open.
int OpenSockets(pid_t pid)
{
    int n = 0;
    std::error_code ec;
    for (const auto &fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        std::error_code gone;
        n += fs::read_symlink(fd.path(), gone).string().rfind("socket:", 0) == 0;
    }
    return n;
}

// No HOME, and a home in the user database that cannot hold a configuration folder (the
// ordinary user's is /nonexistent), with a program folder that others write: no place can
// be trusted with the settings, and the user is told so once, in a message and a line.
TEST_F(HostileE2E, WhereNoPlaceCanKeepTheSettingsTheUserIsToldOnce)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run the program as another user";
    const fs::path home = makeHome(Nobody);
    fs::permissions(folder, fs::perms::all | fs::perms::sticky_bit);
    const std::vector<std::string> env = {"HOME=", "XDG_CONFIG_HOME=", "XDG_CACHE_HOME=",
                                          "XDG_RUNTIME_DIR=" + (home / "runtime").string(), "TMPDIR=" + home.string()};
    start(env, Nobody);
    ASSERT_TRUE(hvx::XSession::waitUntil([&] { return !dialogs().empty(); }, Patience)) << "no message";
    EXPECT_FALSE(hvx::XSession::waitUntil([&] { return dialogs().size() > 1; }, 1s)) << "more than one message";
    kill(pid, SIGTERM);
    EXPECT_EQ(waitExit(), 0);
    EXPECT_FALSE(fs::exists(folder / "HV.cnf"));
    fs::permissions(folder, fs::perms::owner_all);
}

// Connections that never say anything, more than the program has descriptors for (it
// runs at a small limit of its own): it holds no more of them than its cap at a time, goes
// on answering later starts, takes input and saves at the end.
TEST_F(HostileE2E, AFloodOfSilentConnectionsNeitherStopsTheProgramNorLaterStarts)
{
    constexpr int ProgramsDescriptors = 256, WaitingCap = 16;
    constexpr std::size_t Flood = 1100;
    const fs::path home = makeHome(static_cast<uid_t>(-1));
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    const rlimit programs{std::min<rlim_t>(limit.rlim_max, ProgramsDescriptors), limit.rlim_max};
    setrlimit(RLIMIT_NOFILE, &programs);
    start(envFor(home));
    const rlimit wide{std::min<rlim_t>(limit.rlim_max, 4096), limit.rlim_max};
    setrlimit(RLIMIT_NOFILE, &wide);
    screen();
    fs::path socketPath;
    for (const auto &entry : fs::directory_iterator(home / "runtime"))
        if (entry.is_socket())
            socketPath = entry.path();
    ASSERT_FALSE(socketPath.empty());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    const int before = OpenSockets(pid);
    int most = before;
    std::vector<int> silent;
    // Each connection waits its turn in the listening queue, so that the program really
    // takes them all; a program that stopped taking them ends the flood at the deadline.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (silent.size() < Flood && std::chrono::steady_clock::now() < deadline) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ASSERT_GE(fd, 0);
        if (connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
            close(fd);
            std::this_thread::sleep_for(1ms);
            continue;
        }
        silent.push_back(fd);
        if (silent.size() % 25 == 0)
            most = std::max(most, OpenSockets(pid));
    }
    EXPECT_EQ(silent.size(), Flood) << "the program stopped taking connections";
    EXPECT_LE(most - before, WaitingCap + 1) << "silent connections held at once";
    EXPECT_EQ(startAgain(envFor(home), static_cast<uid_t>(-1), {}, 5s), 0) << "a start did not end handed over";
    typeInto(RFieldTop, "77");
    x.key("Return");
    EXPECT_EQ(waitFor([](const hvx::Image &i) { return i.at(SampleX, SampleY) == Rgb(77, 0, 0); }).at(SampleX, SampleY),
              Rgb(77, 0, 0));
    for (int fd : silent)
        close(fd);
    x.click(geometry.x + CloseX, geometry.y + ButtonY);
    EXPECT_EQ(waitExit(), 0);
    EXPECT_NE(Read(folder / "HV.cnf").find("\r\n77\r\n"), std::string::npos) << "not saved";
    setrlimit(RLIMIT_NOFILE, &limit);
}

// Later starts end within moments whatever the running copy is busy with.
TEST_F(HostileE2E, PickRequestsWhileTheRunningCopyIsBusyEachEndWithinThreeSeconds)
{
    const fs::path home = makeHome(static_cast<uid_t>(-1));
    const std::vector<std::string> env = envFor(home);
    start(env);
    screen();
    const auto hundredStarts = [&](const char *state) {
        for (int batch = 0; batch < 25; ++batch) {
            std::vector<pid_t> starts;
            for (int k = 0; k < 4; ++k)
                starts.push_back(x.launch(program().string(), folder.string(), env, static_cast<uid_t>(-1), {"--pick"}));
            for (pid_t p : starts)
                ASSERT_EQ(hvx::XSession::waitForExit(p, 3s), 0) << "a --pick start while " << state;
        }
    };
    // The loupe open (the first request opens it, the others find it open).
    ASSERT_EQ(startAgain(env, static_cast<uid_t>(-1), {"--pick"}, Patience), 0);
    const XID loupe = x.waitForMappedWindow(LoupeW, LoupeH, Patience);
    ASSERT_NE(loupe, 0u);
    ASSERT_TRUE(x.waitForKeyboardGrab(Patience));
    hundredStarts("the loupe is open");
    x.key("Escape");
    ASSERT_TRUE(hvx::XSession::waitUntil([&] { return !x.isViewable(loupe); }, Patience));

    // The picker open (the pick button opens it; requests bring it forward).
    x.click(geometry.x + PickButtonX, geometry.y + PickButtonY);
    const XID picker = x.waitForMappedWindow(382, 476, Patience);
    ASSERT_NE(picker, 0u);
    hundredStarts("the picker is open");
    x.requestClose(picker); // its close box
    ASSERT_TRUE(hvx::XSession::waitUntil([&] { return !x.isViewable(picker); }, Patience));

    // The template editor open.
    x.click(geometry.x + EditorButtonX, geometry.y + CopyY);
    const XID editor = x.waitForMappedWindow(305, 349, Patience);
    ASSERT_NE(editor, 0u);
    hundredStarts("the template editor is open");
    x.requestClose(editor);
    ASSERT_TRUE(hvx::XSession::waitUntil([&] { return !x.isViewable(editor); }, Patience));
}

} // namespace
} // namespace hve2e
