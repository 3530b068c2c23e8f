#pragma once
#include <memory>

class QString;
class QUrl;
class QWidget;

namespace hv {

// The desktop's sound, its handler for addresses and its error box. Tests put a recording one in place.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;
    // The desktop's default message sound.
    virtual void Beep() = 0;
    // Opens a web or mail address in the user's own program for it.
    virtual void OpenUrl(const QUrl &url) = 0;
    // A standard error box over a window; returns once the user has closed it.
    virtual void ShowError(QWidget *parent, const QString &text) = 0;
};

// The services in use: Qt's, until SetDesktop replaces them (for good: nothing puts
// Qt's back).
DesktopServices &Desktop();
void SetDesktop(std::unique_ptr<DesktopServices> services);

} // namespace hv
