/*
 * Paints and reads a row of colour cells whose only store is the bitmap itself. A new colour
 * shifts the pixels right and overwrites the left cell, and a repeat is found by reading a pixel
 * back.
 */
#include "colour_strip.h"

#include "graphics/system_colours.h"

namespace hv {

void DrawSwatch(Canvas &canvas, int k, TColor colour)
{
    canvas.penColor = colour;
    canvas.brushColor = colour;
    canvas.rectangle(SwatchStep * k, 0, SwatchStep * k + SwatchStep - 1, canvas.bitmap().height());
}

void ShiftAndDraw(Canvas &canvas, TColor colour)
{
    const Bitmap &bmp = canvas.bitmap();
    const int w = bmp.width();
    const int h = bmp.height();
    // In a strip 150 wide, columns 0..134 move to 15..149, separators included.
    canvas.copyRect({SwatchStep, 0, w, h}, bmp, {0, 0, w - SwatchStep, h});
    DrawSwatch(canvas, 0, colour);
}

bool PushIfNew(Canvas &history, TColor colour)
{
    // This pixel lies inside swatch 0; an older swatch of the same colour does not stop a new one.
    if (history.pixel(2, 2) == colour)
        return false;
    ShiftAndDraw(history, colour);
    return true;
}

void FillStrip(Canvas &canvas, TColor colour)
{
    canvas.penColor = colour;
    canvas.brushColor = colour;
    canvas.rectangle(0, 0, canvas.bitmap().width(), canvas.bitmap().height());
}

void ClearStrip(Canvas &canvas)
{
    canvas.penWidth = 1;
    canvas.brushColor = clBtnFace;
    // Reaching one pixel past each edge keeps the outline, whose colour is not set here, off the
    // bitmap.
    canvas.rectangle(-1, -1, canvas.bitmap().width() + 1, canvas.bitmap().height() + 1);
}

bool PicksColour(TColor pixel) { return ColorToRGB(pixel) != ColorToRGB(BackColor); }

} // namespace hv
