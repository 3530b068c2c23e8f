#pragma once
// Real pointer input on a wlroots compositor that has no input devices of its own
// (headless): a virtual pointer made through the wlr virtual-pointer protocol, moved to
// absolute places in the compositor's layout and clicked there.
#include <cstdint>

struct wl_display;
struct wl_proxy;

namespace hvsway {

class VirtualPointer {
public:
    // Connects to $WAYLAND_DISPLAY; ok() tells whether the compositor gave a pointer.
    VirtualPointer(int layoutWidth, int layoutHeight);
    ~VirtualPointer();
    VirtualPointer(const VirtualPointer &) = delete;
    VirtualPointer &operator=(const VirtualPointer &) = delete;

    bool ok() const { return pointer_ != nullptr; }
    void move(int x, int y);
    // Moves there, then presses and releases the left button (or the right one).
    void click(int x, int y, bool right = false);
    // Presses at one place, moves by (firstX, firstY) and waits a moment, then on to the
    // other place, and releases there.
    void drag(int fromX, int fromY, int toX, int toY, int firstX, int firstY);

private:
    void button(bool pressed, bool right = false);
    void frame();
    std::uint32_t now() const;

    int width_, height_;
    wl_display *display_ = nullptr;
    wl_proxy *registry_ = nullptr;
    wl_proxy *manager_ = nullptr;
    wl_proxy *pointer_ = nullptr;
};

} // namespace hvsway
