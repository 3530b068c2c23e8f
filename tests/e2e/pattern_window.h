#pragma once
// A window of known pixels on the screen, for the screen picker's end-to-end tests.
#include "e2e_fixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <functional>

namespace hve2e {

// An 8-bit channel value as the screen's pixel holds it (on a 10-bit screen the value of
// the same intensity, the nearest of 1024).
inline unsigned long OnScreen(std::uint32_t value, unsigned long mask)
{
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return ((value * mask + 127) / 255) << shift;
}

// A pixel of the screen's layout for a colour 0xRRGGBB.
inline unsigned long ScreenPixelOf(Display *dpy, std::uint32_t rgb)
{
    const Visual *v = DefaultVisual(dpy, DefaultScreen(dpy));
    return OnScreen((rgb >> 16) & 0xFF, v->red_mask) | OnScreen((rgb >> 8) & 0xFF, v->green_mask) |
        OnScreen(rgb & 0xFF, v->blue_mask);
}

// A pixmap of the screen's depth whose every pixel is given, as a colour 0xRRGGBB (or, with
// `raw`, as the screen's own pixel value).
inline Pixmap PaintedPixmap(Display *dpy, int width, int height, const std::function<std::uint32_t(int x, int y)> &colour,
                            bool raw = false)
{
    const int screen = DefaultScreen(dpy);
    const Pixmap pixmap = XCreatePixmap(dpy, DefaultRootWindow(dpy), static_cast<unsigned>(width), static_cast<unsigned>(height),
                                        static_cast<unsigned>(DefaultDepth(dpy, screen)));
    XImage *img = XCreateImage(dpy, DefaultVisual(dpy, screen), static_cast<unsigned>(DefaultDepth(dpy, screen)), ZPixmap, 0,
                               nullptr, static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    img->data =
        static_cast<char *>(std::malloc(static_cast<std::size_t>(img->bytes_per_line) * static_cast<std::size_t>(height)));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            XPutPixel(img, x, y, raw ? colour(x, y) : ScreenPixelOf(dpy, colour(x, y)));
    const GC gc = XCreateGC(dpy, pixmap, 0, nullptr);
    XPutImage(dpy, pixmap, gc, img, 0, 0, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFreeGC(dpy, gc);
    XDestroyImage(img);
    return pixmap;
}

// An override-redirect window of the test's own whose every pixel is given: the server
// paints it from a pixmap, so the pixels stay without the test's help.
class PaintedWindow {
public:
    PaintedWindow(Display *dpy, int left, int top, int width, int height,
                  const std::function<std::uint32_t(int x, int y)> &colour, bool raw = false)
        : dpy_(dpy)
        , pixmap_(PaintedPixmap(dpy, width, height, colour, raw))
    {
        XSetWindowAttributes a{};
        a.override_redirect = True;
        a.background_pixmap = pixmap_;
        window_ =
            XCreateWindow(dpy, DefaultRootWindow(dpy), left, top, static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                          CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixmap, &a);
        XMapRaised(dpy, window_);
        XSync(dpy, False);
    }
    ~PaintedWindow()
    {
        XDestroyWindow(dpy_, window_);
        XFreePixmap(dpy_, pixmap_);
        XSync(dpy_, False);
    }
    PaintedWindow(const PaintedWindow &) = delete;
    PaintedWindow &operator=(const PaintedWindow &) = delete;

private:
    Display *dpy_;
    Window window_ = 0;
    Pixmap pixmap_ = 0;
};

// A window at a fixed place whose every pixel names its place on the screen: red 100 + x,
// green 100 + y within the window, blue 60.
class PatternWindow : public PaintedWindow {
public:
    static constexpr int Left = 16, Top = 16, Width = 96, Height = 72;

    static std::uint32_t At(int screenX, int screenY) { return Rgb(100 + screenX - Left, 100 + screenY - Top, 60); }
    static int ScreenX(std::uint32_t c) { return static_cast<int>((c >> 16) & 0xFF) - 100 + Left; }
    static int ScreenY(std::uint32_t c) { return static_cast<int>((c >> 8) & 0xFF) - 100 + Top; }
    static bool Holds(std::uint32_t c)
    {
        return (c & 0xFF) == 60 && ScreenX(c) >= Left && ScreenX(c) < Left + Width && ScreenY(c) >= Top &&
            ScreenY(c) < Top + Height;
    }

    explicit PatternWindow(Display *dpy)
        : PaintedWindow(dpy, Left, Top, Width, Height, [](int x, int y) { return At(Left + x, Top + y); })
    {
    }
};

} // namespace hve2e
