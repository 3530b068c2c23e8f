#pragma once
#include "platform/graphics/bitmap.h"

#include <QRect>
#include <QSize>

#include <memory>
#include <optional>

class QImage;

namespace hv {

// A copy of the primary screen as it looks at the moment of the call, in device pixels,
// or nothing when the desktop does not hand it over.
class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    virtual std::optional<Bitmap> Capture() = 0;
};

// The X server's own pixels of the primary screen, read straight from the root window
// (through Qt for unusual pixel layouts). Sees only X clients.
class X11ScreenCapture : public ScreenCapture {
public:
    std::optional<Bitmap> Capture() override;
};

// The desktop portal's screenshot (org.freedesktop.portal.Screenshot) over the session
// bus: the whole desktop as the compositor shows it, on Wayland desktops too.
class PortalScreenCapture : public ScreenCapture {
public:
    std::optional<Bitmap> Capture() override;
};

// The portal where the X server cannot see the whole desktop (a Wayland session) or
// will not hand out its pixels; the X server's pixels otherwise.
class SystemScreenCapture : public ScreenCapture {
public:
    std::optional<Bitmap> Capture() override;

private:
    X11ScreenCapture x11_;
    PortalScreenCapture portal_;
};

// The primary screen's place and size in device pixels, as the display gives them: a
// logical size times the scale may be a pixel off (1707 x 1.5 for 2560).
QRect PrimaryScreenDeviceGeometry();
QSize PrimaryScreenSize();

// The exact pixels of an image, any alpha dropped.
Bitmap BitmapFromImage(const QImage &image);

// Hands memory freed by a large picture back to the system: the heap would keep a
// screen-sized block for later once it has seen one (the portal's picture, Qt's images).
void ReleaseFreedMemory();

} // namespace hv
