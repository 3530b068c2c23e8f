#pragma once
#include "graphics/colour_value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hv {

struct ScreenMetrics {
    int widthPx, heightPx; // the screen in pixels
    int widthMm, heightMm; // and in millimetres
};

// The multiply-divide of the metafile frame: a * b / c rounded to the nearest integer.
int MulDiv(int a, int b, int c);

// An enhanced metafile that draws one filled rectangle of width x height reference
// pixels in the colour: header (frame in hundredths of a millimetre from the screen's
// size), pen and brush in the colour, the rectangle, end record.
std::vector<std::uint8_t> RectangleMetafile(TColor colour, int width, int height, const ScreenMetrics &screen);

// The same rectangle as an SVG document.
std::string RectangleSvg(TColor colour, int width, int height);

} // namespace hv
