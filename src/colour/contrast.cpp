#include "colour/contrast.h"

#include "colour/css_colour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace hv {

namespace {

// Cut, not rounded, to two decimals; the small allowance keeps a ratio of exactly 4.5
// (computed as 4.4999999…) at 4.5. The levels are judged on the same figure as is shown.
double Cut(double ratio) { return std::floor(ratio * 100 + 1e-9) / 100; }

} // namespace

double RelativeLuminance(TColor c)
{
    return 0.2126 * LinearChannel(redOf(c)) + 0.7152 * LinearChannel(greenOf(c)) + 0.0722 * LinearChannel(blueOf(c));
}

double ContrastRatio(TColor a, TColor b)
{
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ContrastLevel LevelOf(double ratio)
{
    ratio = Cut(ratio);
    if (ratio >= 7)
        return ContrastLevel::AAA;
    if (ratio >= 4.5)
        return ContrastLevel::AA;
    if (ratio >= 3)
        return ContrastLevel::LargeTextAA;
    return ContrastLevel::Below;
}

std::string RatioText(double ratio)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f:1", Cut(ratio));
    return text;
}

} // namespace hv
