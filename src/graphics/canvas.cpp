#include "graphics/canvas.h"

#include "graphics/system_colours.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace hv {

namespace {

TColor plain(TColor c) { return ColorToRGB(c) & 0x00FFFFFFu; }

void sortAndDedupe(std::vector<Point> &pts)
{
    std::sort(pts.begin(), pts.end(), [](Point a, Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    pts.erase(std::unique(pts.begin(), pts.end(), [](Point a, Point b) { return a.x == b.x && a.y == b.y; }), pts.end());
}

} // namespace

void Canvas::plot(int x, int y, TColor c)
{
    if (!bmp_->contains(x, y))
        return;
    if (penMode == PenMode::Not)
        bmp_->setPixel(x, y, ~bmp_->pixel(x, y) & 0x00FFFFFFu);
    else
        bmp_->setPixel(x, y, c);
}

void Canvas::setPixel(int x, int y, TColor c)
{
    bmp_->setPixel(x, y, plain(c));
    changed();
}

TColor *Canvas::scanLine(int y)
{
    changed();
    return bmp_->data() + static_cast<std::ptrdiff_t>(y) * bmp_->width();
}

void Canvas::stampPen(std::vector<Point> &mask, int x, int y) const
{
    const int lo = -(penWidth - 1) / 2;
    const int hi = penWidth / 2;
    for (int dy = lo; dy <= hi; ++dy)
        for (int dx = lo; dx <= hi; ++dx)
            mask.push_back({x + dx, y + dy});
}

void Canvas::linePixels(Point a, Point b, std::vector<Point> &out) const
{
    // Bresenham from a towards b; b itself is not drawn.
    const int dx = std::abs(b.x - a.x);
    const int dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1;
    const int sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    int x = a.x;
    int y = a.y;
    while (x != b.x || y != b.y) {
        if (penWidth <= 1)
            out.push_back({x, y});
        else
            stampPen(out, x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void Canvas::applyPen(const std::vector<Point> &pixels)
{
    const TColor c = plain(penColor);
    for (const Point &p : pixels)
        plot(p.x, p.y, c);
}

void Canvas::lineTo(int x, int y)
{
    const Point to{x, y};
    if (penWidth <= 1 && pen_.y == y && penMode == PenMode::Copy) {
        // Fast path for the horizontal lines the palettes are made of: the covered
        // columns run from the start towards the end, the end left out.
        const int from = pen_.x < x ? pen_.x : x + 1;
        const int to = pen_.x < x ? x : pen_.x + 1;
        fillRow(y, from, to, plain(penColor));
    } else {
        std::vector<Point> pts;
        linePixels(pen_, to, pts);
        if (penWidth > 1)
            sortAndDedupe(pts);
        applyPen(pts);
    }
    pen_ = to;
    changed();
}

void Canvas::polyline(const std::vector<Point> &points)
{
    if (points.empty())
        return;
    std::vector<Point> pts;
    for (std::size_t i = 1; i < points.size(); ++i)
        linePixels(points[i - 1], points[i], pts);
    // A closed outline meets itself only at its first vertex, which is drawn once; a
    // thick pen overlaps itself and must still touch each pixel once.
    sortAndDedupe(pts);
    applyPen(pts);
    changed();
}

void Canvas::fillRow(int y, int x1, int x2, TColor c)
{
    if (y < 0 || y >= bmp_->height())
        return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, bmp_->width());
    if (x1 < x2)
        std::fill_n(bmp_->data() + static_cast<std::ptrdiff_t>(y) * bmp_->width() + x1, x2 - x1, c);
}

void Canvas::fillRect(const Rect &r)
{
    const TColor c = plain(brushColor);
    for (int y = r.top; y < r.bottom; ++y)
        fillRow(y, r.left, r.right, c);
    changed();
}

void Canvas::rectangle(int x1, int y1, int x2, int y2)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    if (x2 - x1 < 1 || y2 - y1 < 1)
        return;

    if (penWidth <= 1 && penMode == PenMode::Copy) {
        // The common case, row by row: border rows in the pen, inner rows brush between
        // pen pixels.
        const TColor pen = plain(penColor);
        const TColor fill = plain(brushColor);
        for (int y = y1; y < y2; ++y) {
            if (y == y1 || y == y2 - 1) {
                fillRow(y, x1, x2, pen);
            } else {
                fillRow(y, x1, x1 + 1, pen);
                fillRow(y, x1 + 1, x2 - 1, fill);
                fillRow(y, x2 - 1, x2, pen);
            }
        }
        changed();
        return;
    }

    // The outline: the border pixels of x1..x2-1 by y1..y2-1 (thicker pens grow inwards
    // and outwards around that path).
    std::vector<Point> outline;
    auto edge = [&](int x, int y) {
        if (penWidth <= 1)
            outline.push_back({x, y});
        else
            stampPen(outline, x, y);
    };
    for (int x = x1; x < x2; ++x) {
        edge(x, y1);
        edge(x, y2 - 1);
    }
    for (int y = y1; y < y2; ++y) {
        edge(x1, y);
        edge(x2 - 1, y);
    }
    sortAndDedupe(outline);

    const int inset = penWidth <= 1 ? 1 : penWidth / 2 + 1;
    const TColor fill = plain(brushColor);
    for (int y = y1 + inset; y < y2 - inset; ++y)
        for (int x = x1 + inset; x < x2 - inset; ++x)
            plot(x, y, fill);
    applyPen(outline);
    changed();
}

void Canvas::plainCopy(const Rect &dest, const Bitmap &src, const Rect &source)
{
    // Clip to both bitmaps, moving both rectangles alike.
    int sx = source.left, sy = source.top, dx = dest.left, dy = dest.top;
    int w = dest.width(), h = dest.height();
    const int cutLeft = std::max({0, -sx, -dx});
    const int cutTop = std::max({0, -sy, -dy});
    sx += cutLeft, dx += cutLeft, w -= cutLeft;
    sy += cutTop, dy += cutTop, h -= cutTop;
    w = std::min({w, src.width() - sx, bmp_->width() - dx});
    h = std::min({h, src.height() - sy, bmp_->height() - dy});
    if (w > 0 && h > 0) {
        // Rows go in the order that never reads a row already overwritten.
        const bool upwards = &src == bmp_ && dy > sy;
        for (int k = 0; k < h; ++k) {
            const int row = upwards ? h - 1 - k : k;
            const TColor *from = src.data() + static_cast<std::ptrdiff_t>(sy + row) * src.width() + sx;
            TColor *to = bmp_->data() + static_cast<std::ptrdiff_t>(dy + row) * bmp_->width() + dx;
            std::memmove(to, from, static_cast<std::size_t>(w) * sizeof(TColor));
        }
    }
    changed();
}

void Canvas::copyRect(const Rect &dest, const Bitmap &src, const Rect &source)
{
    const int dw = dest.width();
    const int dh = dest.height();
    const int sw = source.width();
    const int sh = source.height();
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return;
    if (dw == sw && dh == sh) {
        plainCopy(dest, src, source);
        return;
    }

    // Read everything first, so that a copy within one bitmap may overlap itself.
    std::vector<TColor> block(static_cast<std::size_t>(dw) * static_cast<std::size_t>(dh));
    for (int y = 0; y < dh; ++y) {
        const int sy = source.top + static_cast<int>(static_cast<long long>(y) * sh / dh);
        for (int x = 0; x < dw; ++x) {
            const int sx = source.left + static_cast<int>(static_cast<long long>(x) * sw / dw);
            block[static_cast<std::size_t>(y) * static_cast<std::size_t>(dw) + static_cast<std::size_t>(x)] = src.pixel(sx, sy);
        }
    }
    for (int y = 0; y < dh; ++y) {
        for (int x = 0; x < dw; ++x) {
            const TColor c = block[static_cast<std::size_t>(y) * static_cast<std::size_t>(dw) + static_cast<std::size_t>(x)];
            // Source pixels outside the source bitmap leave the target as it was.
            if (c != InvalidPixel)
                bmp_->setPixel(dest.left + x, dest.top + y, c);
        }
    }
    changed();
}

} // namespace hv
