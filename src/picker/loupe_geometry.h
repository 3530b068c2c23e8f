#pragma once
// Where the full-screen loupe stands and what it shows: all in device pixels of the
// desktop, pure arithmetic.
#include "graphics/canvas.h"

#include <vector>

namespace hv {

// The magnifications the wheel steps through, and the one a loupe starts at.
const std::vector<int> &LoupeZooms();
inline constexpr int StartZoom = 8;
// The next magnification up (steps > 0) or down, within the range.
int NextZoom(int zoom, int steps);

// How many screen pixels, whole or cut at the edges, a square of `side` device pixels
// shows at `zoom` times: an odd number, so that one stands exactly in the middle.
int LoupeCells(int side, int zoom);
// Where the first of them starts in the square (0 or less: cut by the edge).
int LoupeOffset(int side, int zoom);

// The copy pixels the magnified square shows around `centre`: `cells` by `cells`, the
// centre in the middle (parts may lie outside the copy).
Rect LoupeSource(Point centre, int cells);

// Where the loupe's box (`size`, device pixels) goes for the pointer's pixel: beside it,
// below and to the right, or on the other side where the monitor ends there, always whole
// on the monitor (`monitor`) and never over the pixel itself, with `gap` between them.
Point PlaceLoupe(Point pixel, Point size, const Rect &monitor, int gap);

// The monitor (of `monitors`) that shows a desktop pixel; the nearest one where none does.
int MonitorOf(Point pixel, const std::vector<Rect> &monitors);

// A pixel moved by (dx, dy), kept on the desktop's monitors: a step into a place no
// monitor shows goes as far as the monitor reaches.
Point MovedWithin(Point pixel, int dx, int dy, const std::vector<Rect> &monitors);

} // namespace hv
