#pragma once
#include "desktop/frozen_screen.h"
#include "graphics/bitmap.h"

#include <QList>

#include <functional>
#include <QObject>
#include <QRect>
#include <QSize>

#include <memory>
#include <optional>

class QImage;

namespace hv {

// Why a screen copy did not come.
enum class CaptureFailure {
    None,     // it came
    Failed,   // no service, an error, a picture that could not be read
    Refused,  // the user said no to the desktop's question
    NoAnswer, // the desktop did not answer in time
};

// A screen copy the desktop has been asked for and may take its time over (it may ask the
// user first). It answers once, through finished(), unless cancelled before.
class PendingCapture : public QObject {
    Q_OBJECT
public:
    // True once the desktop has answered (or failed to).
    bool Done() const { return done_; }
    // The copy once answered; nothing when the desktop refused, failed or timed out.
    std::optional<Bitmap> &Copy() { return copy_; }
    // Why there is no copy, once answered.
    CaptureFailure Failure() const { return failure_; }
    // Stops waiting: the desktop is told to drop the request, and an answer that comes
    // anyway is thrown away with its picture unread.
    virtual void Cancel() { }

signals:
    void finished();

protected:
    // Without a copy, why not (Failed unless told).
    void Finish(std::optional<Bitmap> copy, CaptureFailure failure = CaptureFailure::Failed);

private:
    bool done_ = false;
    std::optional<Bitmap> copy_;
    CaptureFailure failure_ = CaptureFailure::None;
};

// Copies of the whole desktop in device pixels: every monitor as laid out.
class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // The screen as it looks at the moment of the call, or nothing when it cannot be had
    // at once.
    virtual std::optional<Bitmap> Capture() = 0;
    // For when Capture() returned nothing: asks the desktop for a copy that comes later.
    // Returns nullptr when there is no desktop service to ask.
    virtual std::unique_ptr<PendingCapture> Ask() { return nullptr; }
    // The screen held still and shown as it is, where the display can do both itself;
    // nullptr elsewhere (take a copy, then show it).
    virtual std::unique_ptr<FrozenScreen> Freeze() { return nullptr; }
};

// The X server's own pixels of every monitor, read straight from the root window (through
// Qt for unusual pixel layouts): the smallest rectangle around all monitors, where places
// that no monitor shows hold NoMonitorPixel. Sees only X clients.
class X11ScreenCapture : public ScreenCapture {
public:
    std::optional<Bitmap> Capture() override;
};

// The desktop portal's screenshot (org.freedesktop.portal.Screenshot) over the session
// bus: the whole desktop as the compositor shows it, on Wayland desktops too. Capture()
// waits for the answer; Ask() does not.
class PortalScreenCapture : public ScreenCapture {
public:
    std::optional<Bitmap> Capture() override;
    std::unique_ptr<PendingCapture> Ask() override;
};

// The X server's pixels at once, unless it cannot see the whole desktop (a Wayland
// session) or will not hand them out; then the portal's, asked for.
class SystemScreenCapture : public ScreenCapture {
public:
    std::optional<Bitmap> Capture() override;
    std::unique_ptr<PendingCapture> Ask() override;
    std::unique_ptr<FrozenScreen> Freeze() override;

private:
    X11ScreenCapture x11_;
    PortalScreenCapture portal_;
};

// A copy of the screen: the display's own pixels at once, or else the desktop's copy asked
// for, which `wait` waits on (false: the user gave up, and the request is withdrawn).
// Without a copy, `why` says why (None: given up, nothing to tell).
std::optional<Bitmap> TakeScreenCopy(ScreenCapture &capture, const std::function<bool(PendingCapture &)> &wait,
                                     CaptureFailure *why);
// The desktop held still for a pick: where the display can show it itself at once, else
// from a copy taken as TakeScreenCopy takes it.
std::unique_ptr<FrozenScreen> HoldScreen(ScreenCapture &capture, const std::function<bool(PendingCapture &)> &wait,
                                         CaptureFailure *why);

// The primary screen's place and size in device pixels, as the display gives them: a
// logical size times the scale may be a pixel off (1707 x 1.5 for 2560).
QRect PrimaryScreenDeviceGeometry();
// Each monitor's place in device pixels, the primary first.
QList<QRect> MonitorDeviceGeometries();
// The smallest rectangle around every monitor, in device pixels.
QRect DesktopDeviceGeometry();
// Marks what no monitor shows in a copy of `area` of the desktop as NoMonitorPixel.
void BlankUnshown(Bitmap &copy, QRect area, const QList<QRect> &monitors);
// The same for a picture of the whole desktop at a density of its own (the portal's), when
// its shape is the desktop's; a pixel shared by a monitor and the space beside it is kept.
void BlankUnshownInPicture(Bitmap &picture, QRect desktop, const QList<QRect> &monitors);

// The exact pixels of an image, any alpha dropped.
Bitmap BitmapFromImage(const QImage &image);

// Hands memory freed by a large picture back to the system: the heap would keep a
// screen-sized block for later once it has seen one (the portal's picture, Qt's images).
void ReleaseFreedMemory();

} // namespace hv
