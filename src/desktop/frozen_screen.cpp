#include "desktop/frozen_screen.h"

#include "desktop/screen_capture.h"
#include "desktop/x11_pixels.h"
#include "desktop/x11_support.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace hv {

namespace {

// The band a put request carries: small enough for any server's request limit, large
// enough that a 4K screen goes in a few hundred requests.
constexpr std::size_t BandBytes = std::size_t{64} << 10;

// A crosshair from the cursor font, for the frozen screen: the pixel under its middle is
// the one taken.
xcb_cursor_t Crosshair(xcb_connection_t *c)
{
    constexpr std::uint16_t Glyph = 34; // XC_crosshair
    const xcb_font_t font = xcb_generate_id(c);
    constexpr std::string_view name = "cursor";
    xcb_open_font(c, font, static_cast<std::uint16_t>(name.size()), name.data());
    const xcb_cursor_t cursor = xcb_generate_id(c);
    xcb_create_glyph_cursor(c, cursor, font, font, Glyph, Glyph + 1, 0, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF);
    xcb_close_font(c, font);
    return cursor;
}

// The monitors' parts of the desktop `area`, each once (a mirrored output shows the same).
std::vector<QRect> Parts(QRect area)
{
    QList<QRect> monitors = MonitorDeviceGeometries();
    if (monitors.isEmpty())
        monitors << area;
    std::vector<QRect> parts;
    for (const QRect &monitor : monitors) {
        const QRect part = monitor & area;
        if (!part.isEmpty() && std::find(parts.begin(), parts.end(), part) == parts.end())
            parts.push_back(part);
    }
    return parts;
}

xcb_pixmap_t NewPixmap(xcb_connection_t *c, const xcb_screen_t *screen, QSize size)
{
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, screen->root_depth, pixmap, screen->root, static_cast<std::uint16_t>(size.width()),
                      static_cast<std::uint16_t>(size.height()));
    return pixmap;
}

} // namespace

std::unique_ptr<FrozenScreen> FrozenScreen::FromServer()
{
    xcb_connection_t *c = X11Connection();
    const xcb_screen_t *screen = c ? X11Screen(c) : nullptr;
    if (!screen)
        return nullptr;
    const QRect area = DesktopDeviceGeometry() & QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
    if (area.isEmpty())
        return nullptr;
    std::unique_ptr<FrozenScreen> frozen(new FrozenScreen(Bitmap(), area));
    frozen->parts_ = Parts(area);
    // The server copies its own screen, windows and all, a picture for each monitor (no
    // picture of the space no monitor shows, and none larger than it must be), and the
    // windows that show them go up, with no other client's drawing in between: the screen
    // then is the copy, pixel for pixel, and need not be drawn again.
    xcb_grab_server(c);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    const std::uint32_t inferiors = XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS;
    xcb_create_gc(c, gc, screen->root, XCB_GC_SUBWINDOW_MODE, &inferiors);
    for (const QRect &part : frozen->parts_) {
        const xcb_pixmap_t pixmap = NewPixmap(c, screen, part.size());
        xcb_copy_area(c, screen->root, pixmap, gc, static_cast<std::int16_t>(part.x()), static_cast<std::int16_t>(part.y()), 0, 0,
                      static_cast<std::uint16_t>(part.width()), static_cast<std::uint16_t>(part.height()));
        frozen->pixmaps_.push_back(pixmap);
    }
    xcb_free_gc(c, gc);
    // Under a compositing manager too: the server fills a window without a background with
    // what was under it.
    frozen->Show(true);
    xcb_ungrab_server(c);
    xcb_flush(c);
    // What is picked is what is shown: the pixels come from the server's copies.
    if (const std::optional<PixelLayout> layout = WordPixelLayout(c, screen)) {
        frozen->copy_ = Bitmap(area.width(), area.height());
        for (std::size_t k = 0; k < frozen->parts_.size(); ++k) {
            const QRect &part = frozen->parts_[k];
            if (!ReadPixelsInto(c, frozen->pixmaps_[k], QRect(QPoint(0, 0), part.size()), frozen->copy_,
                                part.topLeft() - area.topLeft(), *layout))
                return nullptr;
        }
    } else {
        std::optional<Bitmap> copy = X11ScreenCapture().Capture();
        if (!copy || copy->width() != area.width() || copy->height() != area.height())
            return nullptr;
        frozen->copy_ = std::move(*copy);
    }
    BlankUnshown(frozen->copy_, area, MonitorDeviceGeometries());
    return frozen;
}

std::unique_ptr<FrozenScreen> FrozenScreen::FromCopy(Bitmap copy, QRect area)
{
    std::unique_ptr<FrozenScreen> frozen(new FrozenScreen(std::move(copy), area));
    xcb_connection_t *c = X11Connection();
    const xcb_screen_t *screen = c ? X11Screen(c) : nullptr;
    // Another layout of the server's pixels, or a picture of another size than the
    // desktop's (a portal's at a density of its own): the program shows it itself.
    if (!screen || !PlainTrueColour(c, screen) || frozen->copy_.width() != area.width() ||
        frozen->copy_.height() != area.height() || area.isEmpty())
        return frozen;
    frozen->parts_ = Parts(area);
    const Bitmap &pixels = frozen->copy_;
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, screen->root, 0, nullptr);
    std::vector<std::uint32_t> band;
    for (const QRect &part : frozen->parts_) {
        const xcb_pixmap_t pixmap = NewPixmap(c, screen, part.size());
        const int rowsPerBand = std::max(1, static_cast<int>(BandBytes / (static_cast<std::size_t>(part.width()) * 4)));
        for (int top = 0; top < part.height(); top += rowsPerBand) {
            const int rows = std::min(rowsPerBand, part.height() - top);
            band.resize(static_cast<std::size_t>(part.width()) * static_cast<std::size_t>(rows));
            for (int y = 0; y < rows; ++y) {
                const TColor *from = pixels.data() + static_cast<std::ptrdiff_t>(part.y() - area.y() + top + y) * area.width() +
                    (part.x() - area.x());
                std::transform(from, from + part.width(), band.begin() + static_cast<std::ptrdiff_t>(y) * part.width(),
                               [](TColor p) { return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu); });
            }
            xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, static_cast<std::uint16_t>(part.width()),
                          static_cast<std::uint16_t>(rows), 0, static_cast<std::int16_t>(top), 0, screen->root_depth,
                          static_cast<std::uint32_t>(band.size() * 4), reinterpret_cast<const std::uint8_t *>(band.data()));
        }
        frozen->pixmaps_.push_back(pixmap);
    }
    xcb_free_gc(c, gc);
    // The picture may not be what the screen shows now (the desktop's question was on it).
    frozen->Show(false);
    xcb_flush(c);
    return frozen;
}

void FrozenScreen::Show(bool screenIsTheCopy)
{
    xcb_connection_t *c = X11Connection();
    const xcb_screen_t *screen = c ? X11Screen(c) : nullptr;
    if (!screen)
        return;
    cursor_ = Crosshair(c);
    // A window for each monitor, each showing its part: a compositor (XWayland's) shows a
    // window on one output, and the pointer over another output would not reach it.
    for (std::size_t k = 0; k < parts_.size(); ++k) {
        const QRect &part = parts_[k];
        // Override-redirect: no window manager frames, places or decorates it, and it goes
        // up at once, over everything. Where the screen already shows the copy, the window
        // keeps what is on it when it maps (no background yet) and takes the copy for
        // whatever is uncovered later: a whole screen is not drawn twice.
        const xcb_window_t window = xcb_generate_id(c);
        const std::uint32_t values[] = {screenIsTheCopy ? std::uint32_t{XCB_BACK_PIXMAP_NONE} : pixmaps_[k], 1, cursor_};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, static_cast<std::int16_t>(part.x()),
                          static_cast<std::int16_t>(part.y()), static_cast<std::uint16_t>(part.width()),
                          static_cast<std::uint16_t>(part.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                          XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_CURSOR, values);
        // Its class names it for whoever looks (tests, window lists).
        constexpr char wmClass[] = "huvelo-loupe\0Huvelo";
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof wmClass, wmClass);
        xcb_map_window(c, window);
        if (screenIsTheCopy)
            xcb_change_window_attributes(c, window, XCB_CW_BACK_PIXMAP, &pixmaps_[k]);
        windows_.push_back(window);
    }
}

FrozenScreen::~FrozenScreen()
{
    xcb_connection_t *c = X11Connection();
    if (!c)
        return;
    for (const std::uint32_t window : windows_)
        xcb_destroy_window(c, window);
    if (cursor_)
        xcb_free_cursor(c, cursor_);
    for (const std::uint32_t pixmap : pixmaps_)
        xcb_free_pixmap(c, pixmap);
    xcb_flush(c);
}

} // namespace hv
