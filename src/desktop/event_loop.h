#pragma once

namespace hv {

// Qt runs its event loop on GLib's when GLib is there, which only GTK-based platform
// themes need; Qt's own loop spares the GLib code at start. Chooses Qt's own loop
// unless such a theme plugin is installed or the user chose for themselves (QT_NO_GLIB
// set either way). Call before the application object exists.
void ChooseEventLoop();

} // namespace hv
