#pragma once
#include "graphics/canvas.h"

namespace hv {

// The channels (0..1 each) of the fully saturated hue at angle degrees: red at 0,
// yellow at 60, green at 120, cyan at 180, blue at 240, magenta at 300.
struct HueChannels {
    double r, g, b;
};
HueChannels SaturatedHue(double degrees);

// The ring picture, 128 x 128: grey bands outside, a hue ring (red at the top, hue
// growing anticlockwise), a grey gradient disc inside; both circles smoothed.
void DrawRingPicture(Canvas &canvas);

// The flow picture, 120 x 128: one hue per row, from black through the full hue to
// white along the row.
void DrawFlowPicture(Canvas &canvas);

} // namespace hv
