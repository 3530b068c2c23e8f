#pragma once

class QWidget;

namespace hv {

// Keeps a shown top-level window on the screen when a window manager that starts at the
// same moment as the program loses it (it takes the window over half-way and lets it go
// unmapped, with nothing left to bring it back): a window that stays unmapped while the
// program shows it, not minimised, is mapped again, once the desktop has settled.
void KeepOnScreen(QWidget *window);

} // namespace hv
