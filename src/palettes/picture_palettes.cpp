/*
 * Computes two hue pictures pixel by pixel in floating point and rounds to bytes only when a pixel
 * is set. Both take their pure hue from SaturatedHue: the ring picture by the angle around the
 * centre, the flow picture by the row. The first then blends the hue with greys by distance, the
 * second scales it between two tabulated channel levels.
 */
#include "picture_palettes.h"

#include "graphics/numbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hv {

HueChannels SaturatedHue(double h)
{
    // fmod keeps the sign, so a negative angle is lifted by a full turn: -30 becomes 330, s is 5.5
    // and the result is {1, 0, 0.5}.
    h = std::fmod(h, 360.0);
    if (h < 0)
        h += 360.0;
    const double s = h / 60.0;
    if (s < 1)
        return {1, s, 0};
    if (s < 2)
        return {2 - s, 1, 0};
    if (s < 3)
        return {0, 1, s - 2};
    if (s < 4)
        return {0, 4 - s, 1};
    if (s < 5)
        return {s - 4, 0, 1};
    return {1, 0, 6 - s};
}

namespace {

struct Rgbf {
    double r, g, b;
};

Rgbf Mix(const Rgbf &a, const Rgbf &b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

int Level(double v) { return ClampByte(static_cast<int>(RoundHalfEven(v))); }

// Each circle blends its two regions over two pixels to either side of it.
constexpr double InnerRadius = 49.0;
constexpr double OuterRadius = 62.0;
constexpr double Blend = 2.0;

// The share of the outer region: for radius 49 it is 0 up to 47, 0.5 at 49 and 1 from 51 on.
double Ramp(double d, double radius) { return std::clamp((d - (radius - Blend)) / (2 * Blend), 0.0, 1.0); }

} // namespace

void DrawRingPicture(Canvas &canvas)
{
    Canvas::Batch batch(canvas);
    for (int y = 0; y < 128; ++y) {
        const double outerGrey = 254 - 2 * y;
        // White down to row 14, black from row 112, and 127.5 in row 63.
        const double innerGrey = std::clamp(255.0 * (112 - y) / 98.0, 0.0, 255.0);
        for (int x = 0; x < 128; ++x) {
            // The centre lies between pixels 63 and 64, which keeps the circles symmetrical in 128
            // pixels.
            const double dx = x - 63.5;
            const double dy = y - 63.5;
            const double d = std::hypot(dx, dy);
            // 0 degrees straight up, growing anticlockwise through the left side.
            const double theta = std::atan2(-dx, -dy) * 180.0 / std::numbers::pi;
            const HueChannels c = SaturatedHue(theta);
            const Rgbf ring{8 + 224 * c.r, 8 + 224 * c.g, 8 + 224 * c.b};
            const Rgbf inner{innerGrey, innerGrey, innerGrey};
            const Rgbf outer{outerGrey, outerGrey, outerGrey};
            // The split at 55.5 falls where both ramps leave the ring pure (51 to 60), so one
            // blend per pixel is enough and no seam shows.
            Rgbf v = d < (InnerRadius + OuterRadius) / 2 ? Mix(inner, ring, Ramp(d, InnerRadius))
                                                         : Mix(ring, outer, Ramp(d, OuterRadius));
            canvas.setPixel(x, y, rgb(Level(v.r), Level(v.g), Level(v.b)));
        }
    }
}

void DrawFlowPicture(Canvas &canvas)
{
    // The strongest and weakest channel at every tenth column (and the last).
    static constexpr int Columns[] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 119};
    static constexpr int Strongest[] = {0, 34, 74, 119, 165, 210, 254, 253, 249, 246, 244, 246, 255};
    static constexpr int Weakest[] = {0, 8, 11, 9, 5, 2, 1, 45, 91, 136, 181, 221, 255};

    double strongest[120], weakest[120];
    for (int x = 0; x < 120; ++x) {
        int k = 0;
        // k stops at 11, so k + 1 stays a valid index. Column 65 lies halfway between 60 and 70
        // and gets strongest 253.5 and weakest 23.
        while (k + 1 < 12 && Columns[k + 1] < x)
            ++k;
        const double t = static_cast<double>(x - Columns[k]) / (Columns[k + 1] - Columns[k]);
        strongest[x] = Strongest[k] + (Strongest[k + 1] - Strongest[k]) * t;
        weakest[x] = Weakest[k] + (Weakest[k + 1] - Weakest[k]) * t;
    }

    Canvas::Batch batch(canvas);
    for (int y = 0; y < 128; ++y) {
        // Dividing by 128 ends the last row just short of 360 degrees, so red is not repeated.
        const HueChannels c = SaturatedHue(360.0 * y / 128.0);
        for (int x = 0; x < 120; ++x) {
            const double w = weakest[x];
            const double span = strongest[x] - w;
            canvas.setPixel(x, y, rgb(Level(w + span * c.r), Level(w + span * c.g), Level(w + span * c.b)));
        }
    }
}

} // namespace hv
