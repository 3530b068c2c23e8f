// The X server's pixels of every monitor. The desktop is read in bands straight into
// the copy: a 4K screen in one piece would pass through three screen-sized buffers on
// its way (the reply, Qt's image, its pixmap), each of them fresh memory to fault in.
#include "desktop/screen_capture.h"

#include "desktop/x11_pixels.h"
#include "desktop/x11_support.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <qpa/qplatformscreen.h>

#include <cstdlib>
#include <vector>

namespace hv {

namespace {

// Two replies of this size in flight fit in a local socket's buffer, so the server never
// waits to write and neither side allocates fresh memory for them (measured on Xvfb at
// 3840 x 2160: 64 KiB bands 33 ms, 256 KiB 135 ms, 1 MiB 155 ms).
constexpr std::size_t BandBytes = std::size_t{64} << 10;

} // namespace

namespace {

std::optional<PixelLayout::Channel> ChannelOf(std::uint32_t mask)
{
    PixelLayout::Channel channel;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++channel.shift;
    }
    // One run of at least 8 and at most 16 bits.
    if ((mask & (mask + 1)) != 0 || mask < 0xFF || mask > 0xFFFF)
        return std::nullopt;
    channel.top = mask;
    return channel;
}

// The 8-bit value of each of a channel's values: the nearest intensity.
std::vector<std::uint8_t> EightBits(std::uint32_t top)
{
    std::vector<std::uint8_t> table(top + 1);
    for (std::uint32_t v = 0; v <= top; ++v)
        table[v] = static_cast<std::uint8_t>((v * 255 + top / 2) / top);
    return table;
}

} // namespace

std::optional<PixelLayout> WordPixelLayout(xcb_connection_t *c, const xcb_screen_t *screen)
{
    const xcb_setup_t *setup = xcb_get_setup(c);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return std::nullopt;
    bool wordPixels = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == screen->root_depth)
            wordPixels = f.data->bits_per_pixel == 32;
    if (!wordPixels)
        return std::nullopt;
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
            if (v.data->visual_id != screen->root_visual)
                continue;
            const auto red = ChannelOf(v.data->red_mask), green = ChannelOf(v.data->green_mask),
                       blue = ChannelOf(v.data->blue_mask);
            if (v.data->_class != XCB_VISUAL_CLASS_TRUE_COLOR || !red || !green || !blue)
                return std::nullopt;
            return PixelLayout{*red, *green, *blue};
        }
    return std::nullopt;
}

bool PlainTrueColour(xcb_connection_t *c, const xcb_screen_t *screen)
{
    const std::optional<PixelLayout> layout = WordPixelLayout(c, screen);
    return layout && layout->Plain();
}

bool ReadPixelsInto(xcb_connection_t *c, xcb_drawable_t drawable, QRect area, Bitmap &into, QPoint at, const PixelLayout &layout)
{
    if (at.x() < 0 || at.y() < 0 || at.x() + area.width() > into.width() || at.y() + area.height() > into.height())
        return false;
    const bool plain = layout.Plain();
    const std::vector<std::uint8_t> reds = plain ? std::vector<std::uint8_t>() : EightBits(layout.red.top);
    const std::vector<std::uint8_t> greens = plain ? std::vector<std::uint8_t>() : EightBits(layout.green.top);
    const std::vector<std::uint8_t> blues = plain ? std::vector<std::uint8_t>() : EightBits(layout.blue.top);
    const int rowsPerBand = std::max(1, static_cast<int>(BandBytes / (static_cast<std::size_t>(area.width()) * 4)));
    auto request = [&](int top) {
        const int rows = std::min(rowsPerBand, area.height() - top);
        return xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, static_cast<int16_t>(area.x()),
                             static_cast<int16_t>(area.y() + top), static_cast<uint16_t>(area.width()),
                             static_cast<uint16_t>(rows), ~0u);
    };
    // One band on its way while the last one is converted.
    xcb_get_image_cookie_t next = request(0);
    for (int top = 0; top < area.height(); top += rowsPerBand) {
        const xcb_get_image_cookie_t cookie = next;
        const int rows = std::min(rowsPerBand, area.height() - top);
        if (top + rows < area.height())
            next = request(top + rows);
        xcb_get_image_reply_t *reply = xcb_get_image_reply(c, cookie, nullptr);
        const std::size_t need = static_cast<std::size_t>(area.width()) * static_cast<std::size_t>(rows) * 4;
        if (!reply || static_cast<std::size_t>(xcb_get_image_data_length(reply)) < need) {
            std::free(reply);
            if (top + rows < area.height())
                xcb_discard_reply(c, next.sequence);
            return false;
        }
        const auto *from = reinterpret_cast<const uint32_t *>(xcb_get_image_data(reply));
        // Rows that follow each other in the copy go as one run.
        const int run = area.width() == into.width() ? rows : 1;
        for (int y = 0; y < rows; y += run) {
            TColor *to = into.data() + static_cast<std::ptrdiff_t>(at.y() + top + y) * into.width() + at.x();
            const uint32_t *row = from + static_cast<std::ptrdiff_t>(y) * area.width();
            const std::size_t n = static_cast<std::size_t>(area.width()) * static_cast<std::size_t>(run);
            if (plain) {
                for (std::size_t k = 0; k < n; ++k) {
                    const uint32_t p = row[k];
                    to[k] = ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
                }
            } else {
                for (std::size_t k = 0; k < n; ++k) {
                    const uint32_t p = row[k];
                    to[k] =
                        rgb(reds[(p >> layout.red.shift) & layout.red.top], greens[(p >> layout.green.shift) & layout.green.top],
                            blues[(p >> layout.blue.shift) & layout.blue.top]);
                }
            }
        }
        std::free(reply);
    }
    return true;
}

std::optional<Bitmap> ReadPixels(xcb_connection_t *c, xcb_drawable_t drawable, QRect area, const PixelLayout &layout)
{
    Bitmap copy(area.width(), area.height());
    if (!ReadPixelsInto(c, drawable, area, copy, QPoint(0, 0), layout))
        return std::nullopt;
    return copy;
}

std::optional<Bitmap> X11ScreenCapture::Capture()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    xcb_connection_t *c = X11Connection();
    if (!screen || !c)
        return std::nullopt;
    const xcb_screen_t *root = X11Screen(c);
    if (!root)
        return std::nullopt;
    const QList<QRect> monitors = MonitorDeviceGeometries();
    // Monitors the server has since shrunk the root away from are read as far as it reaches.
    const QRect area = DesktopDeviceGeometry() & QRect(0, 0, root->width_in_pixels, root->height_in_pixels);
    if (area.isEmpty())
        return std::nullopt;
    std::optional<Bitmap> copy;
    if (const std::optional<PixelLayout> layout = WordPixelLayout(c, root)) {
        copy = ReadPixels(c, root->root, area, *layout);
    } else {
        // Other pixel layouts go through Qt's conversion, in device pixels from the primary
        // screen's corner.
        const QPoint from = area.topLeft() - PrimaryScreenDeviceGeometry().topLeft();
        const QPixmap grab = screen->handle()->grabWindow(0, from.x(), from.y(), area.width(), area.height());
        if (grab.isNull())
            return std::nullopt;
        copy = BitmapFromImage(grab.toImage());
    }
    if (copy)
        BlankUnshown(*copy, area, monitors);
    return copy;
}

} // namespace hv
