#pragma once
#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

class QMenu;

namespace hv {

// What the mouse did on an icon in the notification area.
enum class TrayMouse { LeftDown, LeftDoubleClick, RightDown, Other };

// The desktop's notification area ("tray"): icons with a tip, each known by an id, and
// the mouse on them. Tests put a recording one in place of the desktop's.
class NotificationArea : public QObject {
    Q_OBJECT
public:
    enum class Message { Add, Modify, Delete };
    enum Flags : unsigned { Icon = 2, Tip = 4, All = 7 };
    struct Record {
        const void *id = nullptr;
        unsigned flags = 0;
        QIcon icon;
        QString tip;
    };

    // Adds, changes or removes an icon; which of icon and tip a change carries, flags say.
    virtual void Notify(Message message, const Record &record) = 0;
    // Where the mouse reports for the icon `id` go.
    virtual void Listen(const void *id, std::function<void(TrayMouse)> receiver) = 0;
    virtual void Forget(const void *id) = 0;
    // The icon's menu, for notification areas that show an icon's menu themselves (those
    // speaking StatusNotifierItem ask the program for it over D-Bus); elsewhere the
    // program shows it on the right button itself.
    virtual void SetMenu(const void *id, QMenu *menu) { (void)id, (void)menu; }
    // Whether the desktop shows a notification area at all.
    virtual bool Available() const = 0;
    // The pointer's place on the screen.
    virtual QPoint CursorPos() const = 0;
    // A stock picture for icons that have none of their own.
    virtual QIcon DefaultIcon() const = 0;

signals:
    // A notification area has come or gone.
    void availabilityChanged();
};

// The one in use, the desktop's unless replaced; replacing with nothing puts the
// desktop's back.
NotificationArea &TrayArea();
void SetTrayArea(std::unique_ptr<NotificationArea> area);

} // namespace hv
