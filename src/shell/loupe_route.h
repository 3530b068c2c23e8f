#pragma once
// What the loupe's routes share: the window's (Ctrl+P, the menu, a start with --pick) and
// the command line's (--pick --print), which runs without a window.
#include "desktop/screen_capture.h"
#include "graphics/colour_value.h"
#include "picker/picker_area.h"

#include <QString>

#include <functional>
#include <memory>

namespace hv {

// The colour as a text template makes it text (tokens as the template line has them).
QString ColourAsText(const QString &pattern, TColor c);

// The desktop held still for a pick: the display's own pixels at once, or else a copy
// asked for, which `wait` waits on (false: the user gave up). Nothing where none could be
// had, with why (None: given up, nothing to tell).
std::unique_ptr<FrozenScreen> HoldScreen(ScreenCapture &capturer, const std::function<bool(PendingCapture &)> &wait,
                                         CaptureFailure *why);

// The desktop and its monitors as the display lays them out now, in device pixels.
DesktopLayout CurrentDesktopLayout();

} // namespace hv
