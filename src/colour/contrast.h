#pragma once
// How readable text in one colour is on another, by WCAG 2.x.
#include "graphics/colour_value.h"

#include <string>

namespace hv {

// Relative luminance (0 black to 1 white) of a plain sRGB colour.
double RelativeLuminance(TColor c);

// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double ContrastRatio(TColor a, TColor b);

// What a ratio meets: normal text needs 4.5 (AA) or 7 (AAA), large text 3 (AA) or 4.5 (AAA).
enum class ContrastLevel { Below, LargeTextAA, AA, AAA };
ContrastLevel LevelOf(double ratio);

// "4.52:1": cut, not rounded, to two decimals, so that a ratio that falls short of a level
// never reads as meeting it (4.499 is "4.49:1").
std::string RatioText(double ratio);

} // namespace hv
