/*
 * Turns a request for the screen into pixels by trying the quickest way first. HoldScreen tries
 * Freeze, then falls back to TakeScreenCopy, which tries Capture and only then Ask and the
 * caller's wait. In a Wayland session SystemScreenCapture declines the first two, so control ends
 * up at the portal. The geometry functions all work in device pixels, taken from Qt's platform
 * screens, and the blanking functions rely on that when they map monitors into a copy.
 */
#include "desktop/screen_capture.h"

#include "desktop/frozen_screen.h"

#include <QGuiApplication>
#include <QImage>
#include <QRegion>
#include <QScreen>
#include <qpa/qplatformscreen.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace hv {

namespace {

// A variable that is set but empty counts as no Wayland session.
bool InWaylandSession() { return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"); }

} // namespace

Bitmap BitmapFromImage(const QImage &image)
{
    const QImage source = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
        ? image
        : image.convertToFormat(QImage::Format_RGB32);
    Bitmap out(source.width(), source.height());
    for (int y = 0; y < source.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        TColor *to = out.data() + static_cast<std::ptrdiff_t>(y) * out.width();
        // Swaps red and blue, since TColor keeps red in the low byte: 0xFF112233 becomes
        // 0x00332211. The masks leave the top byte zero, which drops the alpha.
        std::transform(from, from + source.width(), to,
                       [](QRgb p) { return static_cast<TColor>(((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16)); });
    }
    return out;
}

void PendingCapture::Finish(std::optional<Bitmap> copy, CaptureFailure failure)
{
    // Only the first answer counts; a later one changes nothing and emits nothing.
    if (done_)
        return;
    done_ = true;
    // Read before the move below; the signal goes last, so a slot already finds the copy and the
    // reason in place.
    failure_ = copy ? CaptureFailure::None : failure;
    copy_ = std::move(copy);
    emit finished();
}

std::optional<Bitmap> SystemScreenCapture::Capture()
{
    // Under XWayland the X server holds only its own clients' pixels.
    if (InWaylandSession())
        return std::nullopt;
    return x11_.Capture();
}

std::unique_ptr<PendingCapture> SystemScreenCapture::Ask() { return portal_.Ask(); }

std::unique_ptr<FrozenScreen> SystemScreenCapture::Freeze()
{
    // Under XWayland the X server holds only its own clients' pixels.
    if (InWaylandSession())
        return nullptr;
    return FrozenScreen::FromServer();
}

std::optional<Bitmap> TakeScreenCopy(ScreenCapture &capture, const std::function<bool(PendingCapture &)> &wait,
                                     CaptureFailure *why)
{
    *why = CaptureFailure::Failed;
    std::optional<Bitmap> copy = capture.Capture();
    if (copy) {
        *why = CaptureFailure::None;
        return copy;
    }
    std::unique_ptr<PendingCapture> pending = capture.Ask();
    if (!pending)
        return std::nullopt;
    // A request that is already done has emitted finished(), which will not come again, so it is
    // not waited for.
    if (!pending->Done() && !wait(*pending)) {
        pending->Cancel();
        *why = CaptureFailure::None;
        return std::nullopt;
    }
    *why = pending->Failure();
    // Copy() refers into `pending`, which dies on return: the move takes the picture out without
    // duplicating it.
    return std::move(pending->Copy());
}

std::unique_ptr<FrozenScreen> HoldScreen(ScreenCapture &capture, const std::function<bool(PendingCapture &)> &wait,
                                         CaptureFailure *why)
{
    *why = CaptureFailure::Failed;
    if (std::unique_ptr<FrozenScreen> frozen = capture.Freeze())
        return frozen;
    std::optional<Bitmap> copy = TakeScreenCopy(capture, wait, why);
    if (!copy)
        return nullptr;
    return FrozenScreen::FromCopy(std::move(*copy), DesktopDeviceGeometry());
}

QRect PrimaryScreenDeviceGeometry()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen || !screen->handle())
        return {};
    return screen->handle()->geometry();
}

QList<QRect> MonitorDeviceGeometries()
{
    QList<QRect> monitors;
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen->handle())
            monitors << screen->handle()->geometry();
    return monitors;
}

QRect DesktopDeviceGeometry()
{
    // A null rectangle adds nothing to the union, so without monitors the result stays null.
    QRect box;
    for (const QRect &monitor : MonitorDeviceGeometries())
        box |= monitor;
    return box;
}

void BlankUnshown(Bitmap &copy, QRect area, const QList<QRect> &monitors)
{
    // With monitors 1920x1080 at (0,0) and 1280x1024 at (1920,0), an area of 3200x1080 leaves
    // 1280x56 at (1920,1024).
    QRegion unshown(area);
    for (const QRect &monitor : monitors)
        unshown -= monitor;
    for (const QRect &r : unshown) {
        // Clipped to the copy, which may be smaller than `area`; an empty result has its bottom
        // above its top, so no row is written.
        const QRect inCopy = r.translated(-area.topLeft()) & QRect(0, 0, copy.width(), copy.height());
        for (int y = inCopy.top(); y <= inCopy.bottom(); ++y) {
            TColor *row = copy.data() + static_cast<std::ptrdiff_t>(y) * copy.width();
            std::fill(row + inCopy.left(), row + inCopy.left() + inCopy.width(), NoMonitorPixel);
        }
    }
}

void BlankUnshownInPicture(Bitmap &picture, QRect desktop, const QList<QRect> &monitors)
{
    if (desktop.isEmpty() || picture.width() <= 0 || picture.height() <= 0)
        return;
    // Another shape means another layout than the one known here: nothing is marked.
    const qint64 crossW = qint64(picture.width()) * desktop.height(), crossH = qint64(picture.height()) * desktop.width();
    // Compares the proportions without dividing, allowing about a pixel of rounding: for a
    // 2560x1440 desktop, 1707x960 differs by 480 and passes, 1707x962 differs by 4640 and is left
    // alone.
    if (std::abs(crossW - crossH) > std::max(desktop.width(), desktop.height()))
        return;
    const double scaleX = double(picture.width()) / desktop.width(), scaleY = double(picture.height()) / desktop.height();
    QList<QRect> inPicture;
    for (const QRect &m : monitors) {
        const QPoint from = m.topLeft() - desktop.topLeft();
        // Rounded outwards, so that shared pixels count as the monitor's: at scale 0.5 a monitor
        // 1367 wide ends at 683.5, and column 683 is kept.
        const int left = int(std::floor(from.x() * scaleX)), top = int(std::floor(from.y() * scaleY));
        const int right = int(std::ceil((from.x() + m.width()) * scaleX)),
                  bottom = int(std::ceil((from.y() + m.height()) * scaleY));
        // QRect's corner points are inclusive, hence the minus one.
        inPicture << QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    }
    BlankUnshown(picture, QRect(0, 0, picture.width(), picture.height()), inPicture);
}

void ReleaseFreedMemory()
{
#if defined(__GLIBC__)
    // Specific to glibc; with other C libraries the function does nothing.
    malloc_trim(0);
#endif
}

} // namespace hv
