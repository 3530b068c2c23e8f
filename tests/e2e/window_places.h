#pragma once
// What the end-to-end checks look at: the program's colours, and places in its main window
// and in the screen picker, in logical pixels from each window's corner.
#include <cmath>
#include <cstdint>

namespace hve2e {

constexpr std::uint32_t Rgb(int r, int g, int b) { return static_cast<std::uint32_t>((r << 16) | (g << 8) | b); }
constexpr std::uint32_t Maroon = Rgb(128, 0, 0);
constexpr std::uint32_t Black = Rgb(0, 0, 0);
constexpr std::uint32_t Red = Rgb(255, 0, 0);
constexpr std::uint32_t Back = Rgb(225, 225, 255);
constexpr std::uint32_t NoMonitorGrey = Rgb(0x60, 0x60, 0x60); // where the picker's copy shows no monitor

// Window coordinates of what the checks look at.
constexpr int SampleX = 20, SampleY = 397; // inside Panel4, clear of its caption
constexpr int SwatchX = 24;                // RPanel, GPanel, BPanel centres
constexpr int RSwatchY = 218, GSwatchY = 239, BSwatchY = 260;
constexpr int HistoryX = 44, HistoryY = 314;                             // Image2's left edge, middle row
constexpr int UserPaletteX = 44, UserPaletteY = 292, UserPaletteW = 254; // Image1's left edge, middle row
constexpr int AddToPaletteX = 315, AddToPaletteY = 292;                  // SpeedButton1
constexpr int FieldLeft = 300;                                           // the decimal fields' top-left corners
constexpr int RFieldTop = 203, GFieldTop = 227, BFieldTop = 251;
constexpr int HuePaletteX = 10, HuePaletteY = 62; // aPalImage1's top-left corner
constexpr int StatusX = 6, StatusY = 469, StatusW = 316, StatusH = 19;
constexpr int CopyY = 340; // the copy buttons' middle row
constexpr int CopyTextX = 307, CopyBitmapX = 331, CopyVectorX = 355;

// The screen-pick button (Panel11's middle) and the picker's places.
constexpr int PickButtonX = 4 + 326 + 19, PickButtonY = 24 + 253 + 20;
constexpr int ZoomX = 16 + 15 + 1, ZoomY = 264 + 15 + 1, ZoomW = 160, ZoomH = 120;
constexpr int UnderMouseX = 16 + 200 + 60 + 40, UnderMouseY = 264 - 2 + 18 + 20; // inside Panel3
constexpr int ApplyX = 128 + 48, CancelX = 256 + 48, ButtonsY = 440 + 12;
// The program's icon in the title strip, whose right button opens the window menu, and the
// middle of that menu's first entry below its top.
constexpr int IconX = 17, IconY = 11;
constexpr int FirstMenuEntryY = 12;
// The loupe's box: its magnified square and the strip under it, in a one-pixel border.
constexpr int LoupeW = 150 + 2, LoupeH = 150 + 56 + 2;

// Where the picker draws its overview of a desktop of width x height, in the dialog: the
// desktop's aspect within 353 x 209, centred in its group box.
struct OverviewPlace {
    int x, y, width, height;
};
inline OverviewPlace OverviewOf(int width, int height)
{
    int w = 353, h = 209;
    if (static_cast<long long>(width) * 209 > static_cast<long long>(height) * 353)
        h = static_cast<int>(std::lround(353.0 * height / width));
    else
        w = static_cast<int>(std::lround(209.0 * width / height));
    return {8 + 8 + static_cast<int>(std::lround((353 - w) / 2.0)), 8 + 16 + static_cast<int>(std::lround((209 - h) / 2.0)), w,
            h};
}

// The overview point the picker maps onto a desktop pixel: each axis end to end.
inline int OverviewPoint(int pixel, int overviewSize, int desktopSize)
{
    return static_cast<int>(std::lround(static_cast<double>(pixel) * (overviewSize - 1) / (desktopSize - 1)));
}

} // namespace hve2e
