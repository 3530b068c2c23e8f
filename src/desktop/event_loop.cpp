/*
 * Looks for gtk-named files in Qt's platformthemes plugin folder and sets QT_NO_GLIB when there
 * are none; a missing folder counts as none.
 */
#include "desktop/event_loop.h"

#include <QDir>
#include <QLibraryInfo>

namespace hv {

void ChooseEventLoop()
{
    if (qEnvironmentVariableIsSet("QT_NO_GLIB"))
        return;
    const QDir themes(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platformthemes"));
    if (!themes.entryList({QStringLiteral("*gtk*")}, QDir::Files).isEmpty())
        return;
    qputenv("QT_NO_GLIB", "1");
}

} // namespace hv
