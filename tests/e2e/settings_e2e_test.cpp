// The settings file of the real program: written on every way it ends, read back at the
// next start, never torn, and kept in the configuration folder when the program's own
// folder takes no files.
#include "e2e_fixture.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/stat.h>

namespace hve2e {
namespace {

constexpr int OnTopX = 303 + 7, CloseX = 360 + 7, ButtonY = 4 + 7;
constexpr int TitleX = 200, TitleY = 10;
constexpr int PaletteX = UserPaletteX + 7, PaletteY = UserPaletteY; // the user palette's first swatch
constexpr int EditorButtonX = 179;                                  // SpeedButton5, on the copy buttons' row
constexpr int TemplateListX = 104, TemplateListY = 362;             // ComboBox1

std::vector<std::string> Lines(const std::string &bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    if (start != bytes.size())
        lines.push_back("(not ended by CR LF) " + bytes.substr(start));
    return lines;
}

// The file for a window at (left, top) on page `page`, background target (r, g, b) on
// white text, the user palette holding that colour first, these templates after the
// three built-in ones with `index` selected, hints on. From the file's layout.
std::vector<std::string> Expected(int left, int top, int page, int r, int g, int b, bool paletteHolds,
                                  const std::vector<std::string> &templates, int index, bool onTop)
{
    std::vector<std::string> l = {std::to_string(left),
                                  std::to_string(top),
                                  std::to_string(page),
                                  "1",
                                  "true",
                                  std::to_string(r),
                                  std::to_string(g),
                                  std::to_string(b),
                                  "255",
                                  "255",
                                  "255",
                                  std::to_string(index),
                                  "true"};
    for (int slot = 0; slot < 17; ++slot) {
        if (slot == 0 && paletteHolds)
            l.insert(l.end(), {std::to_string(r), std::to_string(g), std::to_string(b)});
        else
            l.insert(l.end(), {"225", "225", "255"});
    }
    for (int slot = 17; slot < 20; ++slot)
        l.insert(l.end(), {"255", "255", "255"});
    l.insert(l.end(), templates.begin(), templates.end());
    l.push_back(onTop ? "true" : "false");
    return l;
}

void ExpectLines(const std::vector<std::string> &got, const std::vector<std::string> &expected)
{
    EXPECT_EQ(got.size(), expected.size()) << "lines";
    for (std::size_t i = 0; i < std::min(got.size(), expected.size()); ++i)
        EXPECT_EQ(got[i], expected[i]) << "line " << i;
}

class SettingsE2E : public MainWindowE2E {
protected:
    // Each test starts the program itself, as often as it needs.
    void SetUp() override { prepare(); }

    // Started and drawn, before any input.
    void startSettled(const std::vector<std::string> &env = {}, uid_t uid = static_cast<uid_t>(-1))
    {
        start(env, uid);
        screen();
    }

    void setColour(int r, int g, int b)
    {
        typeInto(RFieldTop, std::to_string(r));
        x.key("Return");
        typeInto(GFieldTop, std::to_string(g));
        x.key("Return");
        typeInto(BFieldTop, std::to_string(b));
        x.key("Return");
        const hvx::Image img = waitFor([&](const hvx::Image &i) { return i.at(SampleX, SampleY) == Rgb(r, g, b); });
        ASSERT_EQ(img.at(SampleX, SampleY), Rgb(r, g, b)) << "the typed colour did not become current";
    }

    fs::path file() const { return folder / "HV.cnf"; }

    // A home of its own for the program, with its runtime folder; where the tests run as
    // root (who writes anywhere) the program runs there as an ordinary user. The user to
    // start it as.
    uid_t makeUserHome(const fs::path &home)
    {
        fs::create_directories(home / "runtime");
        fs::permissions(home / "runtime", fs::perms::owner_all);
        if (geteuid() != 0)
            return static_cast<uid_t>(-1);
        EXPECT_EQ(chown(home.c_str(), Nobody, Nobody), 0);
        EXPECT_EQ(chown((home / "runtime").c_str(), Nobody, Nobody), 0);
        return Nobody;
    }

    // A colour changed and the program closed: the settings are in `kept`, and the next
    // start shows that colour again.
    void expectSettingsKept(const std::vector<std::string> &env, uid_t uid, const fs::path &kept)
    {
        startSettled(env, uid);
        setColour(100, 110, 120);
        x.requestClose(window);
        expectExit();
        ASSERT_TRUE(fs::exists(kept)) << "no settings in " << kept;
        const std::vector<std::string> lines = Lines(Read(kept));
        ASSERT_GT(lines.size(), 5u);
        EXPECT_EQ(lines[5], "100");

        startSettled(env, uid);
        EXPECT_EQ(screen().at(SampleX, SampleY), Rgb(100, 110, 120)) << "the settings did not come back";
        x.requestClose(window);
        expectExit();
    }
};

TEST_F(SettingsE2E, WhatTheUserChangedIsWrittenByTheCloseButtonAndComesBackAtTheNextStart)
{
    startSettled();
    EXPECT_FALSE(fs::exists(file()));
    x.drag(geometry.x + TitleX, geometry.y + TitleY, geometry.x + TitleX - 60, geometry.y + TitleY + 35);
    const hvx::Geometry moved = waitForPlace(geometry.x - 60, geometry.y + 35);
    ASSERT_EQ(moved.x, geometry.x - 60);
    ASSERT_EQ(moved.y, geometry.y + 35);
    geometry = moved;
    setColour(10, 20, 30);
    x.click(geometry.x + AddToPaletteX, geometry.y + AddToPaletteY);
    ASSERT_EQ(waitFor([&](const hvx::Image &i) { return i.at(PaletteX, PaletteY) == Rgb(10, 20, 30); }).at(PaletteX, PaletteY),
              Rgb(10, 20, 30))
        << "the colour did not go into the palette";
    for (int i = 0; i < 3; ++i)
        x.key("Next", "Control_L"); // to the "HTML" page

    // Two templates of the user's, the last one selected.
    x.click(geometry.x + EditorButtonX, geometry.y + CopyY);
    const XID editor = x.waitForMappedWindow(305, 349, Patience);
    ASSERT_NE(editor, 0u) << "the template editor did not open";
    const hvx::Geometry e = x.rootGeometry(editor);
    // Dark text pixels in rows of the editor's text box (client y 104..297).
    const auto textIn = [&](int top, int bottom) {
        const hvx::Image img = x.grab(e.x + 12, e.y + top, 270, bottom - top);
        int n = 0;
        for (int yy = 0; yy < img.height; ++yy)
            for (int xx = 0; xx < img.width; ++xx)
                n += (img.at(xx, yy) & 0xFF) < 100;
        return n;
    };
    ASSERT_TRUE(hvx::XSession::waitUntil([&] { return textIn(106, 150) > 50; }, Patience)) << "the editor shows no templates";
    x.click(e.x + 150, e.y + 250);
    ASSERT_TRUE(x.waitForFocus(editor, Patience)) << "the editor did not get the focus";
    x.key("End", "Control_L");
    x.key("Return");
    x.type("rgb(dR,dG,dB)");
    x.key("Return");
    x.type("#hRhGhB!");
    ASSERT_TRUE(hvx::XSession::waitUntil([&] { return textIn(156, 200) > 50; }, Patience)) << "the typed templates do not show";
    x.click(e.x + 88, e.y + 324); // "Применить"
    ASSERT_TRUE(hvx::XSession::waitUntil([&] { return !x.isViewable(editor); }, Patience));
    x.click(geometry.x + TemplateListX, geometry.y + TemplateListY);
    const XID list = x.waitForMappedPopup(Patience);
    ASSERT_NE(list, 0u) << "the template list did not open";
    ASSERT_TRUE(x.waitForKeyboardGrab(Patience)) << "the list did not take the keyboard";
    x.key("End");
    x.key("Return");
    ASSERT_TRUE(hvx::XSession::waitUntil([&] { return !x.isViewable(list); }, Patience));

    x.click(geometry.x + OnTopX, geometry.y + ButtonY);
    ASSERT_TRUE(hvx::XSession::waitUntil([&] { return HasState(x.netWmState(window), "_NET_WM_STATE_ABOVE"); }, Patience))
        << "not on top";
    x.click(geometry.x + CloseX, geometry.y + ButtonY);
    expectExit();

    const std::string written = Read(file());
    ExpectLines(Lines(written), Expected(moved.x, moved.y, 3, 10, 20, 30, true, {"rgb(dR,dG,dB)", "#hRhGhB!"}, 4, true));

    startSettled();
    EXPECT_EQ(geometry.x, moved.x);
    EXPECT_EQ(geometry.y, moved.y);
    EXPECT_TRUE(hvx::XSession::waitUntil([&] { return HasState(x.netWmState(window), "_NET_WM_STATE_ABOVE"); }, Patience))
        << "not on top again";
    // Restored stay-on-top keeps the window out of the task list and the pager all the same.
    EXPECT_TRUE(HasState(x.netWmState(window), "_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_TRUE(HasState(x.netWmState(window), "_NET_WM_STATE_SKIP_PAGER"));
    const hvx::Image img = screen();
    EXPECT_EQ(img.at(SampleX, SampleY), Rgb(10, 20, 30));
    EXPECT_EQ(img.at(PaletteX, PaletteY), Rgb(10, 20, 30));
    // Closed untouched, the program writes back exactly what it read: every value came back.
    x.requestClose(window);
    expectExit();
    EXPECT_EQ(Read(file()), written);
}

// The window's own corner is kept, not a frame's: under window managers that frame it
// (i3) nothing may build up from one start to the next.
TEST_F(SettingsE2E, StartCloseStartKeepsThePlace)
{
    startSettled();
    const int left = (x.screenWidth() - 382) / 2, top = (x.screenHeight() - 497) / 2;
    for (int round = 0; round < 3; ++round) {
        const hvx::Geometry g = waitForPlace(left, top);
        EXPECT_EQ(g.x, left) << "round " << round;
        EXPECT_EQ(g.y, top) << "round " << round;
        x.requestClose(window);
        expectExit();
        startSettled();
    }
    EXPECT_EQ(waitForPlace(left, top).y, top);
}

TEST_F(SettingsE2E, SignalsAndTheTrayMenuSaveAsTheCloseButtonDoes)
{
    // A logout or `kill`, Ctrl+C in a terminal, a closed terminal.
    const std::pair<int, int> signals[] = {{SIGTERM, 40}, {SIGINT, 41}, {SIGHUP, 42}};
    for (const auto &[sig, red] : signals) {
        startSettled();
        setColour(red, 50, 60);
        kill(pid, sig);
        expectExit();
        ExpectLines(Lines(Read(file())), Expected(geometry.x, geometry.y, 0, red, 50, 60, false, {}, 0, false));
    }

    startSettled();
    setColour(70, 80, 90);
    ASSERT_NO_FATAL_FAILURE(chooseFromIconMenu({"Up"})); // "Закрыть"
    expectExit();
    ExpectLines(Lines(Read(file())), Expected(geometry.x, geometry.y, 0, 70, 80, 90, false, {}, 0, false));
}

TEST_F(SettingsE2E, AKillDuringTheSaveLeavesTheWholeOldOrNewFile)
{
    startSettled();
    setColour(1, 2, 3);
    x.requestClose(window);
    expectExit();
    const std::string whole = Read(file());
    ASSERT_EQ(Lines(whole).size(), 74u);
    // Each run writes the file anew at its end; a kill lands at a different moment of it.
    std::mt19937 random(7);
    for (int round = 0; round < 8; ++round) {
        startSettled();
        kill(pid, SIGTERM);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
        kill(pid, SIGKILL);
        ASSERT_GE(waitExit(), 0);
        ASSERT_EQ(Read(file()), whole) << "round " << round;
    }
}

TEST_F(SettingsE2E, AProgramFolderThatTakesNoFilesKeepsTheSettingsInTheConfigurationFolder)
{
    const fs::path config = folder / "config";
    const uid_t uid = makeUserHome(config);
    fs::permissions(folder,
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec);
    expectSettingsKept(
        {"XDG_CONFIG_HOME=" + config.string(), "HOME=" + config.string(), "XDG_RUNTIME_DIR=" + (config / "runtime").string()},
        uid, config / "Huvelo" / "HV.cnf");
    EXPECT_FALSE(fs::exists(file()));
    fs::permissions(folder, fs::perms::owner_all);
}

// The installed program, started from the system's program folder by an ordinary user
// with a home of their own: its settings go to that user's configuration folder, never
// beside the program, and the next start finds them there.
class InstalledE2E : public SettingsE2E {
protected:
    fs::path program() const override { return g_program; }
};

TEST_F(InstalledE2E, KeepsItsSettingsInTheUsersConfigurationFolder)
{
    const fs::path home = folder / "home";
    const uid_t uid = makeUserHome(home);
    const fs::path beside = fs::path(g_program).parent_path() / "HV.cnf";
    ASSERT_FALSE(fs::exists(beside)) << beside << " was there before the start";
    expectSettingsKept({"HOME=" + home.string(), "XDG_CONFIG_HOME=", "XDG_RUNTIME_DIR=" + (home / "runtime").string()}, uid,
                       home / ".config" / "Huvelo" / "HV.cnf");
    EXPECT_FALSE(fs::exists(beside));
}

} // namespace
} // namespace hve2e
