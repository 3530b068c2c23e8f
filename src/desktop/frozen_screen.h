#pragma once
// The desktop held still while a colour is taken from it: a copy of its pixels to pick
// from and, where the X server can show it itself, a window over every monitor that shows
// that very copy, so that the screen looks unchanged and nothing on it moves meanwhile. The
// server keeps the shown picture: showing it costs the program no second screen of memory.
#include "graphics/bitmap.h"

#include <QRect>

#include <cstdint>
#include <memory>
#include <vector>

namespace hv {

class FrozenScreen {
public:
    // The X server's own pixels: copied on the server, shown at once, and read for picking
    // from that same copy. Null where there is no X11 connection or the server cannot.
    static std::unique_ptr<FrozenScreen> FromServer();
    // A copy that came another way (the desktop portal's) of the desktop `area` in device
    // pixels: shown over the desktop where the X server can show it.
    static std::unique_ptr<FrozenScreen> FromCopy(Bitmap copy, QRect area);

    ~FrozenScreen();
    FrozenScreen(const FrozenScreen &) = delete;
    FrozenScreen &operator=(const FrozenScreen &) = delete;

    const Bitmap &Copy() const { return copy_; }
    // The desktop the copy holds, in device pixels.
    QRect Area() const { return area_; }
    // Whether the copy stands over the screen (else whoever shows it must paint it).
    bool Shown() const { return !windows_.empty(); }

private:
    FrozenScreen(Bitmap copy, QRect area) : copy_(std::move(copy)), area_(area) { }
    // Shows each monitor's picture in a window of its own over it; where the screen shows
    // the copy already (no other drawing since it was taken), without drawing it again.
    void Show(bool screenIsTheCopy);

    Bitmap copy_;
    QRect area_;
    std::vector<QRect> parts_;           // each monitor's part of the desktop, device pixels
    std::vector<std::uint32_t> pixmaps_; // the server's picture of each part
    std::vector<std::uint32_t> windows_; // showing them, one on each monitor
    std::uint32_t cursor_ = 0;
};

} // namespace hv
