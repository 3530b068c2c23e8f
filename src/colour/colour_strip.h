#pragma once
#include "graphics/canvas.h"

namespace hv {

// A colour strip keeps its swatches only as pixels: swatch k (0 is the newest) covers
// columns 15k..15k+13; column 15k+14 is never drawn and keeps the fill colour.
inline constexpr int SwatchStep = 15;

// Draws swatch k in a colour over the strip's whole height (pen and brush alike).
void DrawSwatch(Canvas &canvas, int k, TColor colour);

// Where swatch k's colour is read back: a pixel inside it.
inline constexpr int SwatchSampleX(int k) { return SwatchStep * k + 5; }
inline constexpr int SwatchSampleY = 5;

// Moves every swatch one place right (the last falls off) and draws colour as swatch 0.
void ShiftAndDraw(Canvas &canvas, TColor colour);

// Records colour on the history strip unless it is already its newest swatch.
// Returns whether a swatch was drawn.
bool PushIfNew(Canvas &history, TColor colour);

// Fills the whole strip with one colour (pen and brush alike).
void FillStrip(Canvas &canvas, TColor colour);

// Empties the user palette: the button-face colour over every pixel, separators too.
void ClearStrip(Canvas &canvas);

// Whether a strip pixel picks a colour: empty cells and separators in the window's
// background colour do not.
bool PicksColour(TColor pixel);

} // namespace hv
