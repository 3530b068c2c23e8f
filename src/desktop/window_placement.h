#pragma once

class QSize;
class QWidget;

namespace hv {

// Makes a top-level window come up where it was asked to (its own top-left, not a
// frame's) on window managers that put their frame's corner there instead (i3 and other
// managers of floating windows): what the manager added at the first showing is measured
// once, made good, and taken off every later request, so no showing or start moves the
// window. A manager that places windows itself is left to it.
void HoldPlace(QWidget *window);

// Gives a shown top-level window a new fixed size with its top-left left where it is.
// Qt sends every resize together with the place it last heard of, and until the window
// manager has told it where a newly mapped window went (late on a busy machine), that
// place is the corner the window was created at: the window would jump there.
void SetFixedSizeInPlace(QWidget *window, const QSize &size);

} // namespace hv
