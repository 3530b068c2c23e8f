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

// Enlarges the block around a screen point (see ZoomSource) four times onto the zoom,
// through the 40 x 30 scratch surface. Where the screen copy is smaller than the block,
// the rest shows the background colour. Returns the block (ZoomSource).
Rect DrawZoom(Canvas &scratch, Canvas &zoom, const Bitmap &screenCopy, Point centre);

// A selection on the overview: moves the marker from `mark` to the point, kept clear of
// the overview's edges, and redraws the zoom around the screen pixel under the point
// itself (within the overview), so that a selection at the overview's very edge brings
// the screen's edge under the zoom. Returns the marker's new place, and the zoom's block
// where asked.
Point SelectOnOverview(Canvas &overview, Canvas &scratch, Canvas &zoom, const Bitmap &screenCopy, Point mark, Point at,
                       Rect *zoomSource = nullptr);

} // namespace hv
