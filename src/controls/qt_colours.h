#pragma once
#include "graphics/colour_value.h"

#include <QColor>

class QPalette;

namespace hv {

// A plain colour value (lowest three bytes) as a QColor.
inline QColor toQColor(TColor c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }
inline TColor fromQColor(const QColor &c) { return rgb(c.red(), c.green(), c.blue()); }

// Fills the system-colour table from the desktop's palette.
void LoadSystemColours(const QPalette &palette);

} // namespace hv
