#pragma once
// Small helpers that give Qt widgets the program's conventions: hints that only the
// status line shows, popup menus on the right button, and the program's fonts.
#include <QFont>
#include <QString>

class QMenu;
class QWidget;

namespace hv {

// Every control carries a hint text, possibly empty; it is never shown as a tooltip.
void SetHint(QWidget *control, const QString &hint);
QString HintOf(const QWidget *control);

// Opens menu at the pointer when the control is right-clicked.
void AttachPopupMenu(QWidget *control, QMenu *menu);

// The program's font names at a given height (negative: character height in pixels),
// mapped to an installed family with Cyrillic glyphs.
QFont PlatformFont(const QString &family, int height, bool bold = false);

} // namespace hv
