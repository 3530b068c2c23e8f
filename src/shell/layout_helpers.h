/*
 * Shared helpers for the layout code that create a named child at a fixed place and give it its
 * colours in one call.
 */
#pragma once
#include "graphics/colour_value.h"
#include "controls/panel.h"
#include "controls/qt_colours.h"
#include "controls/ui_support.h"

#include <QLabel>
#include <QWidget>

namespace hv {

inline Panel *PlacePanel(QWidget *parent, const char *name, QRect geometry, TColor colour, Bevel outer, Bevel inner,
                         bool border = false)
{
    // The parent owns the panel, as Qt does for child widgets.
    auto *p = Place<Panel>(parent, name, geometry);
    p->setColor(colour);
    p->setBevels(outer, inner);
    p->setBorderSingle(border);
    return p;
}

inline QLabel *PlaceLabel(QWidget *parent, const char *name, QPoint at, const QString &caption)
{
    // Not a recursion: the extra font argument selects the other overload.
    return PlaceLabel(parent, name, at, caption, parent->font());
}

// The background that text fields use.
inline void SetFieldColours(QWidget *field)
{
    // Works on a copy of the palette, so the field's other colours stay as they were.
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, toQColor(FieldColor));
    field->setPalette(pal);
}

} // namespace hv
