// The real program on a real X display, driven by real input.
#include "x_session.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string g_program;

constexpr std::uint32_t Rgb(int r, int g, int b) { return static_cast<std::uint32_t>((r << 16) | (g << 8) | b); }
constexpr std::uint32_t Maroon = Rgb(128, 0, 0);
constexpr std::uint32_t Black = Rgb(0, 0, 0);
constexpr std::uint32_t Red = Rgb(255, 0, 0);
constexpr std::uint32_t Back = Rgb(225, 225, 255);

// Window coordinates of what the checks look at.
constexpr int SampleX = 20, SampleY = 397;        // inside Panel4, clear of its caption
constexpr int SwatchX = 24;                        // RPanel, GPanel, BPanel centres
constexpr int RSwatchY = 218, GSwatchY = 239, BSwatchY = 260;
constexpr int HistoryX = 44, HistoryY = 314;       // Image2's left edge, middle row
constexpr int FieldLeft = 300;                     // the decimal fields' top-left corners
constexpr int RFieldTop = 203, GFieldTop = 227, BFieldTop = 251;

std::uint32_t HistorySwatch(const hvx::Image &img, int k) { return img.at(HistoryX + 15 * k + 7, HistoryY); }

class MainWindowE2E : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("huvelo-e2e-" + std::to_string(getpid()));
        fs::create_directories(folder);
        const fs::path copy = folder / "huvelo";
        fs::copy_file(g_program, copy, fs::copy_options::overwrite_existing);
        pid = x.launch(copy.string(), folder.string());
        window = x.waitForMappedWindow(382, 497, 20s);
        ASSERT_NE(window, 0u) << "the main window was not mapped";
        geometry = x.rootGeometry(window);
    }

    void TearDown() override
    {
        if (window) {
            x.requestClose(window);
            EXPECT_EQ(hvx::XSession::waitForExit(pid, 10s), 0) << "the program did not close normally";
        } else if (pid > 0) {
            kill(pid, SIGKILL);
            hvx::XSession::waitForExit(pid, 5s);
        }
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    hvx::Image screen() const { return x.grabSettled(geometry.x, geometry.y, geometry.width, geometry.height, 5s); }

    hvx::Image waitFor(const std::function<bool(const hvx::Image &)> &pred) const
    {
        return x.waitForImage(geometry.x, geometry.y, geometry.width, geometry.height, pred, 5s);
    }

    // A focused field wears a blue frame.
    static bool hasFocusFrame(const hvx::Image &img, int top)
    {
        for (int dy = 0; dy < 3; ++dy) {
            const std::uint32_t p = img.at(FieldLeft + 10, top + dy);
            if (static_cast<int>(p & 0xFF) > static_cast<int>(p >> 16) + 60)
                return true;
        }
        return false;
    }

    // Clicks into a field, waits until it has the focus, then types as a user would.
    void typeInto(int top, const std::string &text)
    {
        x.click(geometry.x + FieldLeft + 16, geometry.y + top + 10);
        const hvx::Image img = waitFor([&](const hvx::Image &i) { return hasFocusFrame(i, top); });
        ASSERT_TRUE(hasFocusFrame(img, top)) << "the field at " << top << " did not take the focus";
        x.key("a", "Control_L");
        x.type(text);
    }

    hvx::XSession x;
    fs::path folder;
    pid_t pid = -1;
    XID window = 0;
    hvx::Geometry geometry;
};

TEST_F(MainWindowE2E, OpensCentredWithoutTaskbarButtonShowingMaroon)
{
    EXPECT_EQ(geometry.width, 382);
    EXPECT_EQ(geometry.height, 497);
    EXPECT_EQ(geometry.x, (x.screenWidth() - 382) / 2);
    EXPECT_EQ(geometry.y, (x.screenHeight() - 497) / 2);
    const auto states = x.netWmState(window);
    EXPECT_NE(std::find(states.begin(), states.end(), "_NET_WM_STATE_SKIP_TASKBAR"), states.end());

    const hvx::Image img = screen();
    EXPECT_EQ(img.at(SampleX, SampleY), Maroon);
    EXPECT_EQ(img.at(SwatchX, RSwatchY), Maroon);
    EXPECT_EQ(img.at(SwatchX, GSwatchY), Black);
    EXPECT_EQ(img.at(SwatchX, BSwatchY), Black);
    EXPECT_EQ(HistorySwatch(img, 0), Maroon);
    EXPECT_EQ(HistorySwatch(img, 1), Black);
    EXPECT_EQ(HistorySwatch(img, 2), Back);
    EXPECT_EQ(img.at(HistoryX + 14, HistoryY), Back); // the gap between the swatches
}

TEST_F(MainWindowE2E, TypedValuesCommitWithEnterAndRecordTheirMixtures)
{
    screen();
    typeInto(RFieldTop, "255");
    x.key("Return");
    hvx::Image img = waitFor([](const hvx::Image &i) { return i.at(SampleX, SampleY) == Red; });
    ASSERT_EQ(img.at(SampleX, SampleY), Red);
    img = screen();
    EXPECT_EQ(img.at(SwatchX, RSwatchY), Red);
    EXPECT_EQ(HistorySwatch(img, 0), Red);
    EXPECT_EQ(HistorySwatch(img, 1), Maroon);
    EXPECT_EQ(HistorySwatch(img, 2), Black);

    // One commit, in the red field, that changes all three channels.
    typeInto(GFieldTop, "20");
    typeInto(BFieldTop, "30");
    typeInto(RFieldTop, "10");
    x.key("Return");
    const std::uint32_t mixed = Rgb(10, 20, 30);
    img = waitFor([&](const hvx::Image &i) { return i.at(SampleX, SampleY) == mixed; });
    ASSERT_EQ(img.at(SampleX, SampleY), mixed);
    img = screen();
    const std::uint32_t expected[] = {mixed, Rgb(10, 20, 0), Rgb(10, 0, 0), Red, Maroon, Black, Back};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(HistorySwatch(img, k), expected[k]) << "swatch " << k;
}

TEST_F(MainWindowE2E, ClicksOnPalettesAndSwatchesMakeTheirColourCurrent)
{
    struct Pick {
        const char *what;
        int tabX;              // the page's tab, 0 for none
        int x, y;              // window point clicked
        std::uint32_t colour;  // shown there and picked
    };
    const Pick picks[] = {
        {"hue palette", 0, 10 + 40, 62 + 50, Rgb(71, 151, 31)},
        {"web-safe palette", 292, 13 + 20, 66 + 5, Rgb(255, 153, 0)},
        {"silver swatch", 224, 206 + 29, 116 + 11, Rgb(192, 192, 192)},
    };
    screen();
    for (const Pick &p : picks) {
        if (p.tabX)
            x.click(geometry.x + p.tabX, geometry.y + 42);
        hvx::Image img = waitFor([&](const hvx::Image &i) { return i.at(p.x, p.y) == p.colour; });
        ASSERT_EQ(img.at(p.x, p.y), p.colour) << p.what << " is not showing";
        x.click(geometry.x + p.x, geometry.y + p.y);
        img = waitFor([&](const hvx::Image &i) { return i.at(SampleX, SampleY) == p.colour; });
        EXPECT_EQ(img.at(SampleX, SampleY), p.colour) << p.what;
        img = screen();
        // The channel swatches carry the channel values of the fields beside them.
        EXPECT_EQ(img.at(SwatchX, RSwatchY), p.colour & 0xFF0000) << p.what;
        EXPECT_EQ(img.at(SwatchX, GSwatchY), p.colour & 0x00FF00) << p.what;
        EXPECT_EQ(img.at(SwatchX, BSwatchY), p.colour & 0x0000FF) << p.what;
        EXPECT_EQ(HistorySwatch(img, 0), p.colour) << p.what;
    }
}

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PROGRAM\n", argv[0]);
        return 2;
    }
    g_program = argv[1];
    return RUN_ALL_TESTS();
}
