#pragma once
// The user's base folders as the XDG base-directory rules give them: a variable holding a
// relative path is ignored, and without HOME the home folder comes from the user database,
// so that an unset HOME never turns into "/.config". No Qt: the start reads them first.
#include <string>

namespace hv {

// The home folder: HOME when it is an absolute path, else the user's entry; empty when
// neither gives one.
std::string HomeFolder();
// XDG_CONFIG_HOME, or ~/.config; empty when there is no home folder.
std::string ConfigHome();
// XDG_CACHE_HOME, or ~/.cache; empty when there is no home folder.
std::string CacheHome();
// XDG_RUNTIME_DIR when it is an absolute path; empty otherwise (it has no default).
std::string RuntimeFolderFromSession();

} // namespace hv
