#pragma once
// The real program, copied into a temporary folder and started on the session's X
// display; its window's coordinates for the checks.
#include "x_session.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

namespace hve2e {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The program under test, from the command line.
extern std::string g_program;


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
constexpr int HuePaletteX = 10, HuePaletteY = 62;  // aPalImage1's top-left corner
constexpr int StatusX = 6, StatusY = 469, StatusW = 316, StatusH = 19;
constexpr int CopyY = 340;                         // the copy buttons' middle row
constexpr int CopyTextX = 307, CopyBitmapX = 331, CopyVectorX = 355;

inline std::uint32_t HistorySwatch(const hvx::Image &img, int k) { return img.at(HistoryX + 15 * k + 7, HistoryY); }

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

} // namespace hve2e
