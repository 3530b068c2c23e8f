#include "platform/desktop/display_platform.h"

#include <cstdlib>

namespace hv {

namespace {
bool Set(const char *value) { return value && *value; }
} // namespace

std::string DisplayPlatformFor(const char *waylandDisplay, const char *x11Display, const char *qpaPlatform)
{
    if (Set(qpaPlatform) || !Set(waylandDisplay) || !Set(x11Display))
        return {};
    return "xcb";
}

void ChooseDisplayPlatform()
{
    const std::string platform =
        DisplayPlatformFor(std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"), std::getenv("QT_QPA_PLATFORM"));
    if (!platform.empty())
        setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
}

} // namespace hv
