#pragma once
// A window of known pixels on the screen, for the screen picker's end-to-end tests.
#include "e2e_fixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace hve2e {

// A window of the test's own at a fixed place whose every pixel names its place on the
// screen: red 100 + x, green 100 + y within the window, blue 60.
class PatternWindow {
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

    explicit PatternWindow(Display *dpy) : dpy_(dpy)
    {
        const int screen = DefaultScreen(dpy);
        // The server paints the background itself, so the pixels stay without our help.
        pixmap_ = XCreatePixmap(dpy, DefaultRootWindow(dpy), Width, Height, static_cast<unsigned>(DefaultDepth(dpy, screen)));
        XImage *img = XCreateImage(dpy, DefaultVisual(dpy, screen), static_cast<unsigned>(DefaultDepth(dpy, screen)), ZPixmap, 0,
                                   nullptr, Width, Height, 32, 0);
        img->data = static_cast<char *>(std::malloc(static_cast<std::size_t>(img->bytes_per_line) * Height));
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                XPutPixel(img, x, y, At(Left + x, Top + y));
        const GC gc = XCreateGC(dpy, pixmap_, 0, nullptr);
        XPutImage(dpy, pixmap_, gc, img, 0, 0, 0, 0, Width, Height);
        XFreeGC(dpy, gc);
        XDestroyImage(img);

        XSetWindowAttributes a{};
        a.override_redirect = True;
        a.background_pixmap = pixmap_;
        window_ = XCreateWindow(dpy, DefaultRootWindow(dpy), Left, Top, Width, Height, 0, CopyFromParent, InputOutput,
                                CopyFromParent, CWOverrideRedirect | CWBackPixmap, &a);
        XMapRaised(dpy, window_);
        XSync(dpy, False);
    }
    ~PatternWindow()
    {
        XDestroyWindow(dpy_, window_);
        XFreePixmap(dpy_, pixmap_);
        XSync(dpy_, False);
    }

private:
    Display *dpy_;
    Window window_ = 0;
    Pixmap pixmap_ = 0;
};

} // namespace hve2e
