#pragma once
// The full-screen loupe as the tests open and use it: Ctrl+P in the window, its box once it
// has taken the pointer and the keys, a pixel taken with the pointer.
#include "e2e_fixture.h"

#include <string>

namespace hve2e {

// The box that follows the pointer, at the session's scale.
inline int BoxW() { return Device(LoupeW); }
inline int BoxH() { return Device(LoupeH); }

class LoupeE2E : public MainWindowE2E {
public:
    // Ctrl+P in the window, once a click (on the status line, where it does nothing) gave it
    // the focus and the window manager let the click through (the keys are not held back
    // meanwhile, the click is); the loupe's box once it is up.
    XID openLoupe()
    {
        x.click(geometry.x + Device(150), geometry.y + Device(478));
        if (!x.waitForPointerFree(Patience) || !x.waitForFocus(window, Patience))
            return 0;
        x.key("p", "Control_L");
        return loupeUp();
    }

    // The loupe's box, once it is up and has taken the pointer and the keys.
    XID loupeUp()
    {
        const XID box = x.waitForMappedWindow(BoxW(), BoxH(), Patience);
        return box && x.waitForKeyboardGrab(Patience) ? box : 0;
    }

    // The sample panel shows the colour (the one taken).
    void expectTaken(std::uint32_t colour, const std::string &what)
    {
        const int sx = Device(SampleX), sy = Device(SampleY);
        const hvx::Image img = waitFor([&](const hvx::Image &i) { return i.at(sx, sy) == colour; });
        EXPECT_EQ(img.at(sx, sy), colour) << what << std::hex << ": the sample shows " << img.at(sx, sy);
    }

    // The screen's pixel there as it is shown now.
    std::uint32_t shownAt(int px, int py) const { return x.grab(px, py, 1, 1).at(0, 0); }

    // Takes the pixel at (px, py) with the pointer: the loupe opened, the pointer there, a click.
    void takeWithThePointer(int px, int py, const std::string &what)
    {
        const std::uint32_t pixel = shownAt(px, py);
        const XID box = openLoupe();
        ASSERT_NE(box, 0u) << what << ": the loupe did not open";
        x.move(px, py);
        x.click(px, py);
        ASSERT_TRUE(hvx::XSession::waitUntil([&] { return !x.isViewable(box); }, Patience)) << what << ": the loupe stayed";
        expectTaken(pixel, what);
    }
};

} // namespace hve2e
