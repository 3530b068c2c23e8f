#pragma once
// The colour in the spaces style sheets write today (HSL, HWB, OKLCH) and the nearest
// CSS named colour, with the conversions CSS Color 4 gives for sRGB.
#include <string>
#include <string_view>

namespace hv {

// Hue in degrees, 0 up to 360 and 0 where a grey has none; the rest in percent.
struct Hsl {
    double h, s, l;
};
struct Hwb {
    double h, w, b;
};
// Lightness 0..1; chroma from 0 (about 0.32 at most in sRGB); hue in degrees as above.
struct Oklab {
    double l, a, b;
};
struct Oklch {
    double l, c, h;
};

// An 8-bit sRGB channel as linear light, 0 to 1 (the sRGB transfer curve undone).
double LinearChannel(int channel);

Hsl HslOf(int r, int g, int b);
Hwb HwbOf(int r, int g, int b);
Oklab OklabOf(int r, int g, int b);
Oklch OklchOf(int r, int g, int b);

// The named colour closest in OKLab (the first of synonyms such as aqua and cyan), and how
// far: the straight distance in OKLab, 0 for the named colour itself.
struct NearestName {
    std::string_view name;
    double distance;
};
NearestName NearestCssName(int r, int g, int b);

// How many colours CSS names (grey spellings and other synonyms counted each).
int CssNamedColourCount();

// A number as style sheets write it: rounded half away from zero to `decimals` places,
// without trailing zeros, and never "-0".
std::string CssNumber(double value, int decimals);

} // namespace hv
