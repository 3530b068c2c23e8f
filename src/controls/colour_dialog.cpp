/*
 * Runs Qt's colour dialog modally and turns its outcome into an optional colour, empty unless the
 * dialog was accepted.
 */
#include "controls/colour_dialog.h"

#include "controls/qt_colours.h"
#include "graphics/system_colours.h"

#include <QColorDialog>

namespace hv {

std::optional<TColor> QtColourDialog::Execute(TColor initial, QWidget *parent)
{
    // ColorToRGB comes first because toQColor needs plain channels.
    QColorDialog dialog(toQColor(ColorToRGB(initial)), parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setOption(QColorDialog::ShowAlphaChannel, false);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return fromQColor(dialog.selectedColor());
}

} // namespace hv
