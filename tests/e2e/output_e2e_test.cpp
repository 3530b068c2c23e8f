// Copies read back by another program, and the status line under a moving pointer.
#include "e2e_fixture.h"
#include "support/emf_reader.h"

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <thread>

namespace hve2e {
namespace {

// The program takes the clipboard when it has handled the click: wait until the
// clipboard offers what the copy puts there (and the previous copy's type no longer).
bool WaitForOffer(const std::string &type, const std::string &gone = {})
{
    const auto deadline = hvx::Clock::now() + 5s;
    do {
        const std::string targets = AsText(ReadClipboard("TARGETS"));
        if (targets.find(type) != std::string::npos && (gone.empty() || targets.find(gone) == std::string::npos))
            return true;
        std::this_thread::sleep_for(20ms);
    } while (hvx::Clock::now() < deadline);
    return false;
}

// Dark pixels of the status line: its text.
int TextPixels(const hvx::Image &img)
{
    int n = 0;
    for (int y = StatusY + 3; y < StatusY + StatusH - 3; ++y)
        for (int x = StatusX + 3; x < StatusX + StatusW - 3; ++x)
            n += (img.at(x, y) & 0xFF) < 128;
    return n;
}

using OutputE2E = MainWindowE2E;

TEST_F(OutputE2E, CopiesPasteIntoAnotherProgram)
{
    // (40, 50) on the hue palette is (71, 151, 31).
    const std::uint32_t colour = Rgb(71, 151, 31);
    screen();
    x.click(geometry.x + HuePaletteX + 40, geometry.y + HuePaletteY + 50);
    ASSERT_EQ(waitFor([&](const hvx::Image &i) { return i.at(SampleX, SampleY) == colour; }).at(SampleX, SampleY), colour);

    x.click(geometry.x + CopyTextX, geometry.y + CopyY);
    ASSERT_TRUE(WaitForOffer("UTF8_STRING"));
    EXPECT_EQ(AsText(ReadClipboard("UTF8_STRING")), "#47971F");

    x.click(geometry.x + CopyBitmapX, geometry.y + CopyY);
    ASSERT_TRUE(WaitForOffer("image/png", "UTF8_STRING"));
    // Only lossless pictures, each with the exact colour in every pixel.
    std::vector<std::string> pictures;
    std::istringstream offered(AsText(ReadClipboard("TARGETS")));
    for (std::string target; std::getline(offered, target);)
        if (target != "TARGETS" && target != "MULTIPLE" && target != "TIMESTAMP" && target != "SAVE_TARGETS")
            pictures.push_back(target);
    std::sort(pictures.begin(), pictures.end());
    EXPECT_EQ(pictures, (std::vector<std::string>{"image/bmp", "image/png"}));
    for (const std::string &type : pictures) {
        const auto bytes = ReadClipboard(type);
        const QImage image = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()));
        ASSERT_EQ(image.size(), QSize(20, 20)) << type;
        for (int y = 0; y < 20; ++y)
            for (int px = 0; px < 20; ++px)
                ASSERT_EQ(image.pixelColor(px, y), QColor(71, 151, 31)) << type << " " << px << "," << y;
    }

    x.click(geometry.x + CopyVectorX, geometry.y + CopyY);
    ASSERT_TRUE(WaitForOffer("image/x-emf", "image/png"));
    const std::string targets = AsText(ReadClipboard("TARGETS"));
    for (const char *type : {"image/x-emf", "application/x-openoffice-emf;windows_formatname=\"Image EMF\"", "image/svg+xml"})
        EXPECT_NE(targets.find(type), std::string::npos) << type << " missing from " << targets;
    EXPECT_EQ(targets.find("image/png"), std::string::npos) << "the bitmap is still offered";
    const auto emf = hvtest::ReadEmf(ReadClipboard("image/x-emf"));
    ASSERT_TRUE(emf);
    EXPECT_EQ(emf->signature, 0x464D4520u);
    EXPECT_EQ(emf->bounds[2], 19);
    EXPECT_EQ(emf->bounds[3], 19);
    bool rectangle = false, colouredBrush = false;
    for (const auto &r : emf->list) {
        rectangle |= r.type == 43 && r.body == std::vector<std::int32_t>{0, 0, 20, 20};
        colouredBrush |= r.type == 39 && static_cast<std::uint32_t>(r.body[2]) == 0x001F9747u;
    }
    EXPECT_TRUE(rectangle);
    EXPECT_TRUE(colouredBrush);
    EXPECT_NE(AsText(ReadClipboard("image/svg+xml")).find("fill=\"#47971F\""), std::string::npos);
}

TEST_F(OutputE2E, StatusLineReadsOutTheColourUnderThePointer)
{
    const hvx::Image start = screen();
    const auto sameStatus = [](const hvx::Image &a, const hvx::Image &b) {
        for (int y = StatusY; y < StatusY + StatusH; ++y)
            for (int px = StatusX; px < StatusX + StatusW; ++px)
                if (a.at(px, y) != b.at(px, y))
                    return false;
        return true;
    };
    // Once the line has changed, the picture it settles on (not one caught mid-paint).
    auto statusAfterMoveTo = [&](int wx, int wy, const hvx::Image &before) {
        x.move(geometry.x + wx, geometry.y + wy);
        waitFor([&](const hvx::Image &i) { return !sameStatus(i, before); });
        return screen();
    };
    const hvx::Image overA = statusAfterMoveTo(HuePaletteX + 40, HuePaletteY + 50, start);
    EXPECT_GT(TextPixels(overA), 100) << "no text in the status line";
    const hvx::Image overB = statusAfterMoveTo(HuePaletteX + 200, HuePaletteY + 100, overA);
    EXPECT_GT(TextPixels(overB), 100);
    // Back over an empty cell of the history strip: the line empties.
    const hvx::Image overEmpty = statusAfterMoveTo(HistoryX + 200, HistoryY, overB);
    EXPECT_EQ(TextPixels(overEmpty), 0);
    // Over the first colour again the line reads exactly as it did.
    x.move(geometry.x + HuePaletteX + 40, geometry.y + HuePaletteY + 50);
    const hvx::Image overAAgain = waitFor([&](const hvx::Image &i) { return sameStatus(i, overA); });
    for (int y = StatusY; y < StatusY + StatusH; ++y)
        for (int px = StatusX; px < StatusX + StatusW; ++px)
            ASSERT_EQ(overAAgain.at(px, y), overA.at(px, y)) << px << "," << y;
}

} // namespace
} // namespace hve2e
