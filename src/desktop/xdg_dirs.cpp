/*
 * Resolves base folders from environment variables, accepting absolute paths only and using the
 * empty string for "not known". The config and cache folders share one helper, which falls back to
 * a folder under the home folder. Nothing is kept between calls, so a changed environment shows at
 * the next one.
 */
#include "desktop/xdg_dirs.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace hv {

namespace {

std::string Absolute(const char *value) { return value && value[0] == '/' ? std::string(value) : std::string(); }

std::string UnderHome(const char *variable, const char *fallback)
{
    if (std::string set = Absolute(std::getenv(variable)); !set.empty())
        return set;
    const std::string home = HomeFolder();
    return home.empty() ? home : home + fallback;
}

} // namespace

std::string HomeFolder()
{
    if (std::string home = Absolute(std::getenv("HOME")); !home.empty())
        return home;
    passwd entry{};
    passwd *found = nullptr;
    std::vector<char> buffer(16384);
    // The call returns 0 even when the user has no entry, so found is checked as well.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {};
    return Absolute(found->pw_dir);
}

std::string ConfigHome() { return UnderHome("XDG_CONFIG_HOME", "/.config"); }

std::string CacheHome() { return UnderHome("XDG_CACHE_HOME", "/.cache"); }

std::string RuntimeFolderFromSession() { return Absolute(std::getenv("XDG_RUNTIME_DIR")); }

} // namespace hv
