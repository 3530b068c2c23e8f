#pragma once

class QWidget;

namespace hv {

// Makes a top-level window come up where it was asked to (its own top-left, not a
// frame's) on window managers that put their frame's corner there instead (i3 and other
// managers of floating windows): what the manager added at the first showing is measured
// once, made good, and taken off every later request, so no showing or start moves the
// window. A manager that places windows itself is left to it.
void HoldPlace(QWidget *window);

} // namespace hv
