#pragma once
#include "graphics/bitmap.h"

#include <functional>
#include <vector>

namespace hv {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point &) const = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

enum class PenMode { Copy, Not };

// Drawing on a Bitmap with exact, device-independent coverage:
// - a rectangle (x1, y1)-(x2, y2) covers x1..x2-1 by y1..y2-1, outlined with the pen and
//   filled with the brush;
// - a line leaves out its end point, and a polyline each segment's end point, so every
//   pixel of a closed outline is touched exactly once;
// - pen mode Not inverts what it covers, whatever the colours.
// System colours are resolved when they are drawn.
class Canvas {
public:
    explicit Canvas(Bitmap &bitmap) : bmp_(&bitmap) { }

    TColor penColor = 0;
    int penWidth = 1;
    PenMode penMode = PenMode::Copy;
    TColor brushColor = 0x00FFFFFF;

    // Called after every drawing operation, e.g. to schedule a repaint.
    std::function<void()> onChanged;

    // Holds change reports back while it lives and gives one at its end, for drawings
    // made of many single pixels.
    class Batch {
    public:
        explicit Batch(Canvas &c) : c_(c) { ++c_.batchDepth_; }
        ~Batch()
        {
            if (--c_.batchDepth_ == 0 && c_.pending_) {
                c_.pending_ = false;
                c_.changed();
            }
        }
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        Canvas &c_;
    };

    Bitmap &bitmap() { return *bmp_; }
    const Bitmap &bitmap() const { return *bmp_; }

    TColor pixel(int x, int y) const { return bmp_->pixel(x, y); }
    void setPixel(int x, int y, TColor c);
    // Row y of the bitmap for drawings that set every pixel themselves, with plain
    // colours only; counts as a change.
    TColor *scanLine(int y);

    void rectangle(int x1, int y1, int x2, int y2);
    void fillRect(const Rect &r);
    void moveTo(int x, int y) { pen_ = {x, y}; }
    void lineTo(int x, int y);
    void polyline(const std::vector<Point> &points);

    // Copies src's rectangle into this bitmap's rectangle: pixel for pixel when the sizes
    // agree, otherwise stretched, each target pixel taking its nearest source pixel.
    // Source and target may be the same bitmap and overlap.
    void copyRect(const Rect &dest, const Bitmap &src, const Rect &source);

private:
    void changed()
    {
        if (batchDepth_ > 0)
            pending_ = true;
        else if (onChanged)
            onChanged();
    }
    void plot(int x, int y, TColor c);
    void fillRow(int y, int x1, int x2, TColor c);
    void stampPen(std::vector<Point> &mask, int x, int y) const;
    void linePixels(Point a, Point b, std::vector<Point> &out) const;
    void applyPen(const std::vector<Point> &pixels);
    void plainCopy(const Rect &dest, const Bitmap &src, const Rect &source);

    Bitmap *bmp_;
    Point pen_;
    int batchDepth_ = 0;
    bool pending_ = false;
};

} // namespace hv
