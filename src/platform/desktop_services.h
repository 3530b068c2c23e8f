#pragma once
#include <memory>

class QUrl;

namespace hv {

// The desktop's sound and its handler for addresses. Tests put a recording one in place.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;
    // The desktop's default message sound.
    virtual void Beep() = 0;
    // Opens a web or mail address in the user's own program for it.
    virtual void OpenUrl(const QUrl &url) = 0;
};

// The one in use: Qt's unless replaced (nothing puts Qt's back).
DesktopServices &Desktop();
void SetDesktop(std::unique_ptr<DesktopServices> services);

} // namespace hv
