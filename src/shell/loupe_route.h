#pragma once
// What the screen's pickers share: the dialog's, the window's loupe (Ctrl+P, the menu, a
// start with --pick) and the command line's (--pick --print), which runs without a window.
#include "picker/picker_area.h"

namespace hv {

// The desktop and its monitors as the display lays them out now, in device pixels.
DesktopLayout CurrentDesktopLayout();

} // namespace hv
