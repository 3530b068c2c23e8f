#include "controls/qt_colours.h"

#include "graphics/system_colours.h"

#include <QPalette>

namespace hv {

QImage ImageFromBitmap(const Bitmap &bitmap)
{
    QImage image(bitmap.width(), bitmap.height(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height(); ++y) {
        const TColor *from = bitmap.data() + static_cast<std::ptrdiff_t>(y) * bitmap.width();
        auto *to = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x)
            to[x] = qRgb(redOf(from[x]), greenOf(from[x]), blueOf(from[x]));
    }
    return image;
}

void LoadSystemColours(const QPalette &pal)
{
    auto c = [&](QPalette::ColorGroup g, QPalette::ColorRole role) { return fromQColor(pal.color(g, role)); };
    const auto A = QPalette::Active;
    const auto I = QPalette::Inactive;
    const auto D = QPalette::Disabled;

    SystemColourTable t = SystemColours();
    t[0] = c(A, QPalette::Mid);              // scroll bar
    t[1] = c(A, QPalette::Window);           // desktop
    t[2] = c(A, QPalette::Highlight);        // active caption
    t[3] = c(I, QPalette::Mid);              // inactive caption
    t[4] = c(A, QPalette::Window);           // menu
    t[5] = c(A, QPalette::Base);             // window
    t[6] = c(A, QPalette::Shadow);           // window frame
    t[7] = c(A, QPalette::WindowText);       // menu text
    t[8] = c(A, QPalette::Text);             // window text
    t[9] = c(A, QPalette::HighlightedText);  // caption text
    t[10] = c(A, QPalette::Window);          // active border
    t[11] = c(I, QPalette::Window);          // inactive border
    t[12] = c(A, QPalette::Dark);            // application workspace
    t[13] = c(A, QPalette::Highlight);       // highlight
    t[14] = c(A, QPalette::HighlightedText); // highlight text
    t[15] = c(A, QPalette::Button);          // button face
    t[16] = c(A, QPalette::Dark);            // button shadow
    t[17] = c(D, QPalette::Text);            // grey text
    t[18] = c(A, QPalette::ButtonText);      // button text
    t[19] = c(I, QPalette::WindowText);      // inactive caption text
    t[20] = c(A, QPalette::Light);           // button highlight
    t[21] = c(A, QPalette::Shadow);          // dark shadow
    t[22] = c(A, QPalette::Midlight);        // 3D light
    t[23] = c(A, QPalette::ToolTipText);     // info text
    t[24] = c(A, QPalette::ToolTipBase);     // info background
    t[26] = c(A, QPalette::Link);            // hot light
    t[27] = c(A, QPalette::Highlight);       // gradient active caption
    t[28] = c(I, QPalette::Mid);             // gradient inactive caption
    t[29] = c(A, QPalette::Highlight);       // menu highlight
    t[30] = c(A, QPalette::Window);          // menu bar
    SetSystemColours(t);
}

} // namespace hv
