#pragma once
#include <QColor>
#include <QIcon>

namespace hv {

// A colour swatch for lists: the colour inside a black one-pixel border, drawn afresh for
// the density it is shown at, so that its border stays one crisp line.
QIcon ColourSwatchIcon(const QColor &colour);

} // namespace hv
