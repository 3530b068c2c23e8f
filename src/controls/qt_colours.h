#pragma once
#include "graphics/bitmap.h"
#include "graphics/colour_value.h"

#include <QColor>
#include <QImage>

class QPalette;

namespace hv {

// A plain colour value (lowest three bytes) as a QColor.
inline QColor toQColor(TColor c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }
inline TColor fromQColor(const QColor &c) { return rgb(c.red(), c.green(), c.blue()); }

// A bitmap's plain colours as an opaque image that Qt may draw on a screen of any depth.
// (Its pixels keep 0 in the top byte, which an RGBX or RGB32 view would claim is 255: on a
// 10-bit screen Qt takes that byte for alpha and draws nothing but black.)
QImage ImageFromBitmap(const Bitmap &bitmap);

// Fills the system-colour table from the desktop's palette.
void LoadSystemColours(const QPalette &palette);

} // namespace hv
