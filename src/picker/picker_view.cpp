#include "picker_view.h"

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

void DrawZoom(Canvas &scratch, Canvas &zoom, const Bitmap &screenCopy, Point centre)
{
    const Rect whole{0, 0, scratch.bitmap().width(), scratch.bitmap().height()};
    scratch.brushColor = BackColor;
    scratch.fillRect(whole);
    scratch.copyRect(whole, screenCopy, ZoomSource(centre));
    zoom.copyRect({0, 0, zoom.bitmap().width(), zoom.bitmap().height()}, scratch.bitmap(), whole);
}

Point SelectOnOverview(Canvas &overview, Canvas &scratch, Canvas &zoom, const Bitmap &screenCopy, Point mark, Point at)
{
    const Bitmap &o = overview.bitmap();
    at = ClampToOverview(at, o.width(), o.height());
    ToggleMarker(overview, mark);
    ToggleMarker(overview, at);
    DrawZoom(scratch, zoom, screenCopy, ZoomCentre(at, screenCopy.width(), o.width()));
    return at;
}

} // namespace hv
