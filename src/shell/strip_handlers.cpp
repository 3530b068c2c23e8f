// The history strip and the user palette on the main window.
#include "main_window.h"

#include "colour/colour_strip.h"
#include "controls/image_control.h"

namespace hv {

void THV::PushHistory() { PushIfNew(Image2->canvas(), CurrentColor()); }

void THV::SpeedButton1Click() { ShiftAndDraw(Image1->canvas(), CurrentColor()); }

void THV::N1Click() { SpeedButton1Click(); }

// Wipes the Image1 strip alone; Image2 keeps its swatches.
void THV::N3Click() { ClearStrip(Image1->canvas()); }

// Takes the colour from the strip's own bitmap at the pressed point, so both strips share one
// path. A pixel that PicksColour refuses leaves the current colour as it was.
void THV::PickFromStrip(ImageControl *strip, int x, int y)
{
    const TColor pixel = strip->bitmap().pixel(x, y);
    if (PicksColour(pixel))
        SetCurrentColor(pixel);
}

void THV::Image1MouseDown(int x, int y) { PickFromStrip(Image1, x, y); }

void THV::Image2MouseDown(int x, int y) { PickFromStrip(Image2, x, y); }

} // namespace hv
