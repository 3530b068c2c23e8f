#pragma once
// Small helpers that give Qt widgets the program's conventions: hints that only the
// status line shows, popup menus on the right button, and the program's fonts.
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

#include <utility>

class QLabel;
class QMenu;
class QScreen;
class QWidget;

namespace hv {

// Every control carries a hint text, possibly empty; it is never shown as a tooltip.
void SetHint(QWidget *control, const QString &hint);
QString HintOf(const QWidget *control);

// Opens menu at the pointer when the control is right-clicked.
void AttachPopupMenu(QWidget *control, QMenu *menu);

// Creates a control with its given name (also its object name) at its place in its
// parent.
template <typename T, typename... Args> T *Place(QWidget *parent, const char *name, QRect geometry, Args &&...args)
{
    auto *w = new T(std::forward<Args>(args)..., parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(geometry);
    return w;
}

// A label with its given name at a place in its parent, in a font, sized to its text.
QLabel *PlaceLabel(QWidget *parent, const char *name, QPoint at, const QString &caption, const QFont &font);

// Moves a window to the middle of the primary screen.
void CentreOnPrimaryScreen(QWidget *window);
// The monitor a top-level window is on.
const QScreen *ScreenOf(const QWidget *window);
// Centres a top-level window on the monitor another one is on.
void CentreOnScreenOf(QWidget *window, const QWidget *anchor);

// Where a window asked to stand at wanted comes up: there while enough of its top strip
// lies on one of the screens for the user to see it and drag it; otherwise in the middle
// of the primary screen, since a window nobody can reach is lost.
QPoint ReachablePosition(QPoint wanted, QSize size, const QList<QRect> &screens, QRect primary);
// The same on the screens the desktop has now.
void MoveWithinReach(QWidget *window, QPoint wanted);

// The program's font names at a given height (negative: character height in pixels),
// mapped to an installed family with Cyrillic glyphs.
QFont PlatformFont(const QString &family, int height, bool bold = false);

} // namespace hv
