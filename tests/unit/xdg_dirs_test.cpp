/*
 * Checks how the home, config, cache and runtime folders are derived from environment variables.
 * Each table row sets or unsets the four variables through a scoped helper, calls the four lookups
 * and compares the results. The rows without a usable HOME take their expected value from the user
 * database, so they hold for whichever account runs the tests.
 */
#include "desktop/xdg_dirs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace hv {
namespace {

// Sets (or, with nullopt, unsets) a variable for one test and puts it back afterwards.
class Variable {
public:
    Variable(const char *name, std::optional<std::string> value) : name_(name)
    {
        // The old value is copied before the change, because setenv and unsetenv may invalidate
        // the pointer getenv returned.
        if (const char *old = std::getenv(name))
            old_ = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    // An empty optional means the variable did not exist, so it is removed again rather than left
    // as an empty string.
    ~Variable() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object; the literals used here do.
    const char *name_;
    std::optional<std::string> old_;
};

std::string UsersHome()
{
    // getpwuid returns null when the user has no entry; the result is then an empty string.
    const passwd *entry = getpwuid(geteuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

TEST(XdgDirs, RelativePathsAreIgnoredAndAMissingHomeComesFromTheUserDatabase)
{
    const struct {
        const char *what;
        std::optional<std::string> home, config, cache, runtime;
        std::string expectedHome, expectedConfig, expectedCache, expectedRuntime;
    } cases[] = {
        {"all set", "/home/u", "/cfg", "/cch", "/run/u", "/home/u", "/cfg", "/cch", "/run/u"},
        {"defaults under HOME", "/home/u", std::nullopt, std::nullopt, std::nullopt, "/home/u", "/home/u/.config",
         "/home/u/.cache", ""},
        {"relative ones ignored", "/home/u", "cfg", "./cch", "run", "/home/u", "/home/u/.config", "/home/u/.cache", ""},
        {"empty ones ignored", "/home/u", "", "", "", "/home/u", "/home/u/.config", "/home/u/.cache", ""},
        {"HOME unset", std::nullopt, std::nullopt, std::nullopt, std::nullopt, UsersHome(), UsersHome() + "/.config",
         UsersHome() + "/.cache", ""},
        {"HOME relative", "somewhere", std::nullopt, std::nullopt, std::nullopt, UsersHome(), UsersHome() + "/.config",
         UsersHome() + "/.cache", ""},
    };
    for (const auto &c : cases) {
        // These live for one pass of the loop, so each row starts from the original environment.
        const Variable home("HOME", c.home), config("XDG_CONFIG_HOME", c.config), cache("XDG_CACHE_HOME", c.cache),
            runtime("XDG_RUNTIME_DIR", c.runtime);
        EXPECT_EQ(HomeFolder(), c.expectedHome) << c.what;
        EXPECT_EQ(ConfigHome(), c.expectedConfig) << c.what;
        EXPECT_EQ(CacheHome(), c.expectedCache) << c.what;
        EXPECT_EQ(RuntimeFolderFromSession(), c.expectedRuntime) << c.what;
    }
}

} // namespace
} // namespace hv
