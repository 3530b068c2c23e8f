#pragma once
#include "graphics/canvas.h"

#include <string>
#include <vector>

namespace hv {

// The computed palettes, each drawn on the canvas of its image.

// 256 x 128: 8 x 4 blocks of 32 x 32; red rises left to right and green top to bottom
// within a block, blue is 8 * column * row - 1 for the whole block.
void DrawHuePalette(Canvas &canvas);

// 12 x 128: the 256 greys, the even levels in the left half-rows, the odd ones in the
// right, white at the top.
void DrawGrayPalette(Canvas &canvas);

// 12 x 128: the colour lightened by 126 at the top through itself in row 63 to darkened
// by 128 at the bottom.
void DrawSaturationStrip(Canvas &canvas, TColor colour);

// 64 x 128: colours around the given one, red varying across, green in bands, blue in
// steps of 8 rows.
void DrawRefinePalette(Canvas &canvas, TColor colour);

// 252 x 120: 18 x 12 cells of 14 x 10, cell (i, j) showing code line 12 * i + j
// ("RRGGBB" in hexadecimal).
inline constexpr int WebCellWidth = 14;
inline constexpr int WebCellHeight = 10;
void DrawWebPalette(Canvas &canvas, const std::vector<std::string> &codes);

// The 216 web-safe codes in the palette's order.
const std::vector<std::string> &WebSafeCodes();

} // namespace hv
