/*
 * Draws the picker's surfaces. SelectOnOverview ties the steps together: it moves the marker by
 * inverting pixels, then has DrawZoom fill the scratch surface and enlarge it. The overview must
 * be drawn before the first marker, since redrawing it wipes most of the outline.
 */
#include "picker_view.h"

#include <algorithm>

namespace hv {

void DrawOverview(Canvas &overview, const Bitmap &screenCopy)
{
    const Bitmap &target = overview.bitmap();
    overview.copyRect({0, 0, target.width() - 1, target.height() - 1}, screenCopy,
                      {0, 0, screenCopy.width(), screenCopy.height()});
}

void ToggleMarker(Canvas &overview, Point at)
{
    overview.penMode = PenMode::Not;
    overview.polyline(MarkerOutline(at));
}

Rect DrawZoom(Canvas &scratch, Canvas &zoom, const Bitmap &screenCopy, Point centre)
{
    const Rect whole{0, 0, scratch.bitmap().width(), scratch.bitmap().height()};
    const Rect source = ZoomSource(centre, screenCopy.width(), screenCopy.height());
    scratch.brushColor = BackColor;
    // Has to precede the copy, which it would otherwise paint over.
    scratch.fillRect(whole);
    scratch.copyRect(whole, screenCopy, source);
    zoom.copyRect({0, 0, zoom.bitmap().width(), zoom.bitmap().height()}, scratch.bitmap(), whole);
    return source;
}

Point SelectOnOverview(Canvas &overview, Canvas &scratch, Canvas &zoom, const Bitmap &screenCopy, Point mark, Point at,
                       Rect *zoomSource)
{
    const Bitmap &o = overview.bitmap();
    const Point marker = ClampToOverview(at, o.width(), o.height());
    // Erases the old outline, so mark must be exactly what the previous call returned; NoMarker's
    // outline lies wholly outside the bitmap.
    ToggleMarker(overview, mark);
    ToggleMarker(overview, marker);
    // Clamped separately from the marker: a press at x = 0 puts the marker at 5 but centres the
    // zoom on screen column 0.
    const Point within{std::clamp(at.x, 0, o.width() - 1), std::clamp(at.y, 0, o.height() - 1)};
    const Rect source =
        DrawZoom(scratch, zoom, screenCopy, ZoomCentre(within, screenCopy.width(), screenCopy.height(), o.width(), o.height()));
    if (zoomSource)
        *zoomSource = source;
    return marker;
}

} // namespace hv
