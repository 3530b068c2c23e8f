/*
 * Converts 8-bit sRGB colours to the forms CSS can write (HSL, HWB, OKLab, OKLCH), finds the
 * nearest CSS colour name and formats numbers for such text. HSL and HWB work on the gamma-encoded
 * channels and share one hue function. The OK forms first undo the gamma with LinearChannel, then
 * go through matrices; OklchOf and NearestCssName both build on OklabOf. There is no state apart
 * from a table of converted names, filled on the first search.
 */
#include "colour/css_colour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace hv {

namespace {

// Channels are 0..255. Some colours appear under two names, such as aqua and cyan, so the order of
// the table decides which one a search returns.
struct Named {
    std::string_view name;
    int r, g, b;
};

// CSS Color 4's named colours, in its (alphabetical) order.
constexpr std::array<Named, 148> Names = {{
    {"aliceblue", 240, 248, 255},
    {"antiquewhite", 250, 235, 215},
    {"aqua", 0, 255, 255},
    {"aquamarine", 127, 255, 212},
    {"azure", 240, 255, 255},
    {"beige", 245, 245, 220},
    {"bisque", 255, 228, 196},
    {"black", 0, 0, 0},
    {"blanchedalmond", 255, 235, 205},
    {"blue", 0, 0, 255},
    {"blueviolet", 138, 43, 226},
    {"brown", 165, 42, 42},
    {"burlywood", 222, 184, 135},
    {"cadetblue", 95, 158, 160},
    {"chartreuse", 127, 255, 0},
    {"chocolate", 210, 105, 30},
    {"coral", 255, 127, 80},
    {"cornflowerblue", 100, 149, 237},
    {"cornsilk", 255, 248, 220},
    {"crimson", 220, 20, 60},
    {"cyan", 0, 255, 255},
    {"darkblue", 0, 0, 139},
    {"darkcyan", 0, 139, 139},
    {"darkgoldenrod", 184, 134, 11},
    {"darkgray", 169, 169, 169},
    {"darkgreen", 0, 100, 0},
    {"darkgrey", 169, 169, 169},
    {"darkkhaki", 189, 183, 107},
    {"darkmagenta", 139, 0, 139},
    {"darkolivegreen", 85, 107, 47},
    {"darkorange", 255, 140, 0},
    {"darkorchid", 153, 50, 204},
    {"darkred", 139, 0, 0},
    {"darksalmon", 233, 150, 122},
    {"darkseagreen", 143, 188, 143},
    {"darkslateblue", 72, 61, 139},
    {"darkslategray", 47, 79, 79},
    {"darkslategrey", 47, 79, 79},
    {"darkturquoise", 0, 206, 209},
    {"darkviolet", 148, 0, 211},
    {"deeppink", 255, 20, 147},
    {"deepskyblue", 0, 191, 255},
    {"dimgray", 105, 105, 105},
    {"dimgrey", 105, 105, 105},
    {"dodgerblue", 30, 144, 255},
    {"firebrick", 178, 34, 34},
    {"floralwhite", 255, 250, 240},
    {"forestgreen", 34, 139, 34},
    {"fuchsia", 255, 0, 255},
    {"gainsboro", 220, 220, 220},
    {"ghostwhite", 248, 248, 255},
    {"gold", 255, 215, 0},
    {"goldenrod", 218, 165, 32},
    {"gray", 128, 128, 128},
    {"green", 0, 128, 0},
    {"greenyellow", 173, 255, 47},
    {"grey", 128, 128, 128},
    {"honeydew", 240, 255, 240},
    {"hotpink", 255, 105, 180},
    {"indianred", 205, 92, 92},
    {"indigo", 75, 0, 130},
    {"ivory", 255, 255, 240},
    {"khaki", 240, 230, 140},
    {"lavender", 230, 230, 250},
    {"lavenderblush", 255, 240, 245},
    {"lawngreen", 124, 252, 0},
    {"lemonchiffon", 255, 250, 205},
    {"lightblue", 173, 216, 230},
    {"lightcoral", 240, 128, 128},
    {"lightcyan", 224, 255, 255},
    {"lightgoldenrodyellow", 250, 250, 210},
    {"lightgray", 211, 211, 211},
    {"lightgreen", 144, 238, 144},
    {"lightgrey", 211, 211, 211},
    {"lightpink", 255, 182, 193},
    {"lightsalmon", 255, 160, 122},
    {"lightseagreen", 32, 178, 170},
    {"lightskyblue", 135, 206, 250},
    {"lightslategray", 119, 136, 153},
    {"lightslategrey", 119, 136, 153},
    {"lightsteelblue", 176, 196, 222},
    {"lightyellow", 255, 255, 224},
    {"lime", 0, 255, 0},
    {"limegreen", 50, 205, 50},
    {"linen", 250, 240, 230},
    {"magenta", 255, 0, 255},
    {"maroon", 128, 0, 0},
    {"mediumaquamarine", 102, 205, 170},
    {"mediumblue", 0, 0, 205},
    {"mediumorchid", 186, 85, 211},
    {"mediumpurple", 147, 112, 219},
    {"mediumseagreen", 60, 179, 113},
    {"mediumslateblue", 123, 104, 238},
    {"mediumspringgreen", 0, 250, 154},
    {"mediumturquoise", 72, 209, 204},
    {"mediumvioletred", 199, 21, 133},
    {"midnightblue", 25, 25, 112},
    {"mintcream", 245, 255, 250},
    {"mistyrose", 255, 228, 225},
    {"moccasin", 255, 228, 181},
    {"navajowhite", 255, 222, 173},
    {"navy", 0, 0, 128},
    {"oldlace", 253, 245, 230},
    {"olive", 128, 128, 0},
    {"olivedrab", 107, 142, 35},
    {"orange", 255, 165, 0},
    {"orangered", 255, 69, 0},
    {"orchid", 218, 112, 214},
    {"palegoldenrod", 238, 232, 170},
    {"palegreen", 152, 251, 152},
    {"paleturquoise", 175, 238, 238},
    {"palevioletred", 219, 112, 147},
    {"papayawhip", 255, 239, 213},
    {"peachpuff", 255, 218, 185},
    {"peru", 205, 133, 63},
    {"pink", 255, 192, 203},
    {"plum", 221, 160, 221},
    {"powderblue", 176, 224, 230},
    {"purple", 128, 0, 128},
    {"rebeccapurple", 102, 51, 153},
    {"red", 255, 0, 0},
    {"rosybrown", 188, 143, 143},
    {"royalblue", 65, 105, 225},
    {"saddlebrown", 139, 69, 19},
    {"salmon", 250, 128, 114},
    {"sandybrown", 244, 164, 96},
    {"seagreen", 46, 139, 87},
    {"seashell", 255, 245, 238},
    {"sienna", 160, 82, 45},
    {"silver", 192, 192, 192},
    {"skyblue", 135, 206, 235},
    {"slateblue", 106, 90, 205},
    {"slategray", 112, 128, 144},
    {"slategrey", 112, 128, 144},
    {"snow", 255, 250, 250},
    {"springgreen", 0, 255, 127},
    {"steelblue", 70, 130, 180},
    {"tan", 210, 180, 140},
    {"teal", 0, 128, 128},
    {"thistle", 216, 191, 216},
    {"tomato", 255, 99, 71},
    {"turquoise", 64, 224, 208},
    {"violet", 238, 130, 238},
    {"wheat", 245, 222, 179},
    {"white", 255, 255, 255},
    {"whitesmoke", 245, 245, 245},
    {"yellow", 255, 255, 0},
    {"yellowgreen", 154, 205, 50},
}};

// The hue shared by HSL and HWB, in degrees; 0 where the channels are all equal.
double SrgbHue(double r, double g, double b, double max, double d)
{
    // Equal channels must leave here, since d is the divisor in each branch below.
    if (d == 0)
        return 0;
    // Counted in sixths of the circle: the largest channel sets the base 0, 2 or 4, and the other
    // two shift it by at most one. The red branch adds 6 when blue exceeds green, which keeps the
    // hue from going negative: 255, 0, 128 gives -0.502 + 6 = 5.498, or about 329.9 degrees.
    // Comparing doubles for equality works because max is a copy of one of the channels.
    double h;
    if (max == r)
        h = (g - b) / d + (g < b ? 6 : 0);
    else if (max == g)
        h = (b - r) / d + 2;
    else
        h = (r - g) / d + 4;
    return h * 60;
}

using Matrix = std::array<std::array<double, 3>, 3>;

// Matrix times column vector; in nested calls the inner matrix is therefore applied first.
std::array<double, 3> Times(const Matrix &m, const std::array<double, 3> &v)
{
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

} // namespace

// Undoes the sRGB gamma, giving 0..1 in proportion to light. Near black the curve is a straight
// line: channel 10 (0.0392) still takes it, 11 (0.0431) takes the power.
double LinearChannel(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Hue in degrees, saturation and lightness in percent. For 200, 100, 50 the hue is (100 - 50) /
// 150 * 60 = 20, the lightness 49.02 and the saturation 0.2941 / 0.4902 = 60 percent.
Hsl HslOf(int r, int g, int b)
{
    const double rr = r / 255.0, gg = g / 255.0, bb = b / 255.0;
    const double max = std::max({rr, gg, bb}), min = std::min({rr, gg, bb}), d = max - min;
    const double l = (max + min) / 2;
    // Black and white would make the divisor zero, and a grey has no saturation, so these cases
    // give 0.
    const double s = (d == 0 || l == 0 || l == 1) ? 0 : (max - l) / std::min(l, 1 - l);
    return {SrgbHue(rr, gg, bb, max, d), s * 100, l * 100};
}

// The hue is the same as in HslOf; whiteness is the smallest channel and blackness what the
// largest lacks to full. 200, 100, 50 gives 20 degrees, 19.61 and 21.57 percent.
Hwb HwbOf(int r, int g, int b)
{
    const double rr = r / 255.0, gg = g / 255.0, bb = b / 255.0;
    const double max = std::max({rr, gg, bb}), min = std::min({rr, gg, bb});
    return {SrgbHue(rr, gg, bb, max, max - min), min * 100, (1 - max) * 100};
}

// Lightness here runs from 0 to 1, not in percent as in HslOf; a and b are near 0 for greys and
// may be negative.
Oklab OklabOf(int r, int g, int b)
{
    // Linear sRGB to XYZ (D65), XYZ to the cone responses, and those to OKLab: CSS Color 4's matrices.
    static constexpr Matrix ToXyz = {{{506752.0 / 1228815, 87881.0 / 245763, 12673.0 / 70218},
                                      {87098.0 / 409605, 175762.0 / 245763, 12673.0 / 175545},
                                      {7918.0 / 409605, 87881.0 / 737289, 1001167.0 / 1053270}}};
    static constexpr Matrix ToLms = {{{0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
                                      {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
                                      {0.0481771893596242, 0.2642395317527308, 0.6335478284694309}}};
    static constexpr Matrix ToLab = {{{0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
                                      {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
                                      {0.0259040424655478, 0.7827717124575296, -0.8086757549230774}}};
    // The matrices hold only for linear light, so passing channel / 255 directly would give wrong
    // colours without any error.
    std::array<double, 3> lms = Times(ToLms, Times(ToXyz, {LinearChannel(r), LinearChannel(g), LinearChannel(b)}));
    // The cube root must come between the two matrices. Unlike pow with a fractional exponent,
    // cbrt also accepts a negative value.
    for (double &v : lms)
        v = std::cbrt(v);
    const std::array<double, 3> lab = Times(ToLab, lms);
    return {lab[0], lab[1], lab[2]};
}

// The polar form of OKLab: chroma is the distance from the grey axis, hue the angle around it.
// This hue is not the one HslOf gives for the same colour.
Oklch OklchOf(int r, int g, int b)
{
    const Oklab lab = OklabOf(r, g, b);
    const double c = std::hypot(lab.a, lab.b);
    // A grey's a and b are rounding noise: its hue means nothing.
    if (c < 0.00005)
        return {lab.l, 0, 0};
    double h = std::atan2(lab.b, lab.a) * 180 / M_PI;
    // atan2 covers -180..180, so -90 becomes 270.
    if (h < 0)
        h += 360;
    return {lab.l, c, h};
}

// Compares against every name by straight-line distance in OKLab, where equal distances look about
// equally different. An exact match has distance 0, so the caller can tell it from an
// approximation.
NearestName NearestCssName(int r, int g, int b)
{
    struct Place {
        std::string_view name;
        Oklab lab;
    };
    // Converted once, at the first call, because each conversion costs several powers and cube
    // roots. The names view string literals, so a returned name stays valid for the whole run.
    static const std::array<Place, Names.size()> places = [] {
        std::array<Place, Names.size()> p{};
        for (std::size_t i = 0; i < Names.size(); ++i)
            p[i] = {Names[i].name, OklabOf(Names[i].r, Names[i].g, Names[i].b)};
        return p;
    }();
    const Oklab lab = OklabOf(r, g, b);
    // Starting from infinity lets the first entry set the name.
    NearestName best{{}, std::numeric_limits<double>::infinity()};
    for (const Place &p : places) {
        const double d = std::hypot(lab.l - p.lab.l, lab.a - p.lab.a, lab.b - p.lab.b);
        // Strictly less, so of two names for one colour the earlier wins: aqua over cyan, darkgray
        // over darkgrey.
        if (d < best.distance)
            best = {p.name, d};
    }
    return best;
}

// Counts names, not distinct colours: gray and grey are two.
int CssNamedColourCount() { return static_cast<int>(Names.size()); }

std::string CssNumber(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // Rounded before printing because printf rounds an exact half to even: 0.5 without decimals
    // would print as "0" instead of "1".
    double rounded = std::round(value * scale) / scale; // half away from zero
    if (rounded == 0)
        rounded = 0; // no "-0"
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
    std::string s = text;
    // Without a decimal point the zeros belong to the number: stripping "100" would leave "1".
    if (s.find('.') != std::string::npos) {
        s.erase(s.find_last_not_of('0') + 1);
        // When all decimals were zeros the point is left last, as in "20.", and must go too.
        if (s.back() == '.')
            s.pop_back();
    }
    return s;
}

} // namespace hv
