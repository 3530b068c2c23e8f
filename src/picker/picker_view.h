#pragma once
// The picker's pictures: the overview of the frozen screen with its marker, and the
// zoom of the block around the selected point.
#include "picker_geometry.h"

namespace hv {

// Shrinks the whole screen copy onto the overview, leaving its last column and row as
// they were; rows and columns are dropped, never blended.
void DrawOverview(Canvas &overview, const Bitmap &screenCopy);

// Inverts the marker's outline: drawn twice at one place, it leaves no trace.
void ToggleMarker(Canvas &overview, Point at);

// Enlarges the block around a screen point four times onto the zoom, through the 40 x 30
// scratch surface. Pixels beyond the screen copy show the background colour.
void DrawZoom(Canvas &scratch, Canvas &zoom, const Bitmap &screenCopy, Point centre);

// A selection on the overview: moves the marker from `mark` to the clamped point and
// redraws the zoom there. Returns the marker's new place.
Point SelectOnOverview(Canvas &overview, Canvas &scratch, Canvas &zoom, const Bitmap &screenCopy, Point mark, Point at);

} // namespace hv
