#include "desktop/desktop_services.h"

#include "desktop/display_platform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace hv {

namespace {

class QtDesktopServices : public DesktopServices {
public:
    void Beep() override { QApplication::beep(); }
    void OpenUrl(const QUrl &url) override
    {
        // The browser may be started from here, and must not get this program's Qt settings.
        WithTheSessionsEnvironment([&url] { QDesktopServices::openUrl(url); });
    }
    void ShowError(QWidget *parent, const QString &text) override
    {
        // Plain text whatever it holds: a folder's name is never taken for markup.
        QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok, parent);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
};

std::unique_ptr<DesktopServices> &Current()
{
    static std::unique_ptr<DesktopServices> services = std::make_unique<QtDesktopServices>();
    return services;
}

} // namespace

DesktopServices &Desktop() { return *Current(); }

void SetDesktop(std::unique_ptr<DesktopServices> services)
{
    // Null installs a fresh Qt object, so Desktop() has something to dereference. The replaced
    // object is destroyed here, and references to it end with it.
    Current() = services ? std::move(services) : std::make_unique<QtDesktopServices>();
}

} // namespace hv
