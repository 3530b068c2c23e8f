// The notification area through QSystemTrayIcon: an XEmbed tray on X11, a
// StatusNotifierItem over D-Bus where the desktop runs a watcher for them. Qt chooses
// between the two once, at its first icon, for good: no icon is made until one of them is
// there, so that a panel starting after the program still gets the icon it can show.
#include "desktop/notification_area.h"

#include "desktop/tray_click_pairing.h"
#include "desktop/x11_support.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusServiceWatcher>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QStyleHints>
#include <QSystemTrayIcon>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace hv {

namespace {

// How long the desktop's StatusNotifierItem watcher may take to say whether a host runs.
constexpr int AnswerMs = 1000;
const QString WatcherName = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString WatcherPath = QStringLiteral("/StatusNotifierWatcher");

// Hears an X11 tray manager arrive (its MANAGER announcement on the root window) and go
// (its window destroyed): the X server tells us, nothing is polled.
class X11TrayWatch : public QAbstractNativeEventFilter {
public:
    explicit X11TrayWatch(std::function<void()> changed) : changed_(std::move(changed))
    {
        c_ = X11Connection();
        const xcb_screen_t *screen = c_ ? X11Screen(c_) : nullptr;
        if (!screen) {
            c_ = nullptr;
            return;
        }
        root_ = screen->root;
        manager_ = X11Atom(c_, "MANAGER");
        selection_ = X11Atom(c_, "_NET_SYSTEM_TRAY_S" + std::to_string(X11ScreenNumber()));
        // Add structure events on the root to what Qt already listens for there.
        xcb_get_window_attributes_reply_t *a = xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, root_), nullptr);
        const uint32_t mask = (a ? a->your_event_mask : 0) | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        std::free(a);
        xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
        WatchTray();
        qApp->installNativeEventFilter(this);
    }
    bool Present() const { return tray_ != XCB_WINDOW_NONE; }
    ~X11TrayWatch() override
    {
        if (c_ && QCoreApplication::instance())
            qApp->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *ev = static_cast<const xcb_generic_event_t *>(message);
        const uint8_t kind = ev->response_type & 0x7F;
        if (kind == XCB_CLIENT_MESSAGE) {
            const auto *cm = reinterpret_cast<const xcb_client_message_event_t *>(ev);
            if (cm->window == root_ && cm->type == manager_ && cm->data.data32[1] == selection_) {
                WatchTray();
                changed_();
            }
        } else if (kind == XCB_DESTROY_NOTIFY) {
            const auto *d = reinterpret_cast<const xcb_destroy_notify_event_t *>(ev);
            if (tray_ != XCB_WINDOW_NONE && d->window == tray_) {
                tray_ = XCB_WINDOW_NONE;
                changed_();
            }
        }
        return false;
    }

private:
    // Listens for the current tray manager's window to go away.
    void WatchTray()
    {
        xcb_get_selection_owner_reply_t *o = xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, selection_), nullptr);
        tray_ = o ? o->owner : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
        std::free(o);
        if (tray_ != XCB_WINDOW_NONE) {
            const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(c_, tray_, XCB_CW_EVENT_MASK, &mask);
        }
        xcb_flush(c_);
    }

    std::function<void()> changed_;
    xcb_connection_t *c_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_window_t tray_ = XCB_WINDOW_NONE;
    xcb_atom_t manager_ = XCB_ATOM_NONE;
    xcb_atom_t selection_ = XCB_ATOM_NONE;
};

// Hears a StatusNotifierItem host register with the watcher (a D-Bus signal).
class HostRegistrations : public QObject {
    Q_OBJECT
public:
    explicit HostRegistrations(std::function<void()> heard) : heard_(std::move(heard))
    {
        QDBusConnection::sessionBus().connect(WatcherName, WatcherPath, WatcherName,
                                              QStringLiteral("StatusNotifierHostRegistered"), this, SLOT(Registered()));
    }

public slots:
    void Registered() { heard_(); }

private:
    std::function<void()> heard_;
};

class QtNotificationArea : public NotificationArea {
public:
    explicit QtNotificationArea(QObject *owner)
        : x11_([this] { Changed(); })
        , sni_(WatcherName, QDBusConnection::sessionBus(), QDBusServiceWatcher::WatchForOwnerChange)
        , hosts_([this] { Changed(); })
    {
        setParent(owner);
        connect(&sni_, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] { Changed(); });
        // The host's answer now is the one Qt gets at the first icon, moments later.
        if (x11_.Present())
            decided_ = true;
        else
            decided_ = *(host_ = HostRegistered());
    }

    void Notify(Message message, const Record &r) override
    {
        if (!decided_) {
            // Kept for the area that comes: the icon as it would stand by then.
            if (message == Message::Delete) {
                waiting_.erase(r.id);
            } else if (const auto w = waiting_.find(r.id); w != waiting_.end()) {
                if (r.flags & Icon)
                    w->second.icon = r.icon;
                if (r.flags & Tip)
                    w->second.tip = r.tip;
            } else if (message == Message::Add) {
                waiting_[r.id] = {r.id, All, r.icon, r.tip};
            }
            return;
        }
        if (message == Message::Delete) {
            icons_.erase(r.id);
            return;
        }
        auto &icon = icons_[r.id];
        if (!icon) {
            icon = std::make_unique<QSystemTrayIcon>();
            connect(icon.get(), &QSystemTrayIcon::activated, this,
                    [this, id = r.id](QSystemTrayIcon::ActivationReason why) { Report(id, why); });
            if (const auto m = menus_.find(r.id); m != menus_.end() && StatusNotifierHost())
                icon->setContextMenu(m->second.get());
        }
        if (r.flags & Icon)
            icon->setIcon(r.icon);
        if (r.flags & Tip)
            icon->setToolTip(r.tip);
        if (message == Message::Add)
            icon->show();
    }

    void Listen(const void *id, std::function<void(TrayMouse)> receiver) override { receivers_[id] = std::move(receiver); }
    void Forget(const void *id) override
    {
        receivers_.erase(id);
        clicks_.erase(id);
        menus_.erase(id);
        waiting_.erase(id);
        waitingMenus_.erase(id);
    }
    void SetMenu(const void *id, QMenu *menu) override
    {
        if (!decided_) {
            waitingMenus_[id] = menu;
            return;
        }
        // On an XEmbed tray Qt would open the menu on the right button too, beside ours.
        if (!menu || !StatusNotifierHost()) {
            menus_.erase(id);
            return;
        }
        // A menu of the same actions, so items, checks and enabled states are the same;
        // the menu itself stays a plain popup wherever else the program opens it.
        auto mirror = std::make_unique<QMenu>();
        mirror->addActions(menu->actions());
        if (const auto i = icons_.find(id); i != icons_.end())
            i->second->setContextMenu(mirror.get());
        menus_[id] = std::move(mirror);
    }
    bool Available() const override { return decided_ && QSystemTrayIcon::isSystemTrayAvailable(); }
    QPoint CursorPos() const override { return QCursor::pos(); }
    // The program's own icon: a theme's stock icon would load every image format plugin
    // and the SVG library at start-up (1.4 MiB) for a picture that is normally never shown.
    QIcon DefaultIcon() const override { return QGuiApplication::windowIcon(); }

private:
    // The question Qt asks before its first icon: whether a host shows StatusNotifierItems.
    static bool HostRegistered()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected() || !bus.interface()->isServiceRegistered(WatcherName))
            return false;
        QDBusMessage get = QDBusMessage::createMethodCall(
            WatcherName, WatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << WatcherName << QStringLiteral("IsStatusNotifierHostRegistered");
        const QDBusMessage reply = bus.call(get, QDBus::Block, AnswerMs);
        return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
            qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant().toBool();
    }

    // Whether Qt gives its icons to a StatusNotifierItem host: decided once, at the
    // first icon, from the same question Qt asks then.
    bool StatusNotifierHost()
    {
        if (!host_)
            host_ = HostRegistered();
        return *host_;
    }

    // An area came or went. The first one that comes gets the icons kept for it.
    void Changed()
    {
        if (decided_) {
            Announce();
        } else if (x11_.Present() || *(host_ = HostRegistered())) {
            decided_ = true;
            if (x11_.Present())
                host_.reset(); // asked again at the first icon, as Qt does
            QMetaObject::invokeMethod(
                this,
                [this] {
                    for (const auto &[id, record] : std::exchange(waiting_, {}))
                        Notify(Message::Add, record);
                    for (const auto &[id, menu] : std::exchange(waitingMenus_, {}))
                        if (menu)
                            SetMenu(id, menu);
                    emit availabilityChanged();
                },
                Qt::QueuedConnection);
        }
    }

    void Report(const void *id, QSystemTrayIcon::ActivationReason why)
    {
        const auto r = receivers_.find(id);
        if (r == receivers_.end())
            return;
        // A StatusNotifierItem host reports each click of a double click as an activation
        // of its own; the second one, soon after, is the double click an XEmbed tray reports.
        // On an XEmbed tray Qt tells double clicks by the clicks' own times: timing them here,
        // by when the program got round to them, would take two clicks of a busy moment for one.
        if (StatusNotifierHost()) {
            TrayClickPairing &pairing = clicks_[id];
            if (why != QSystemTrayIcon::Trigger)
                pairing.Other();
            else if (pairing.Activation(clock_.elapsed(), QGuiApplication::styleHints()->mouseDoubleClickInterval()))
                why = QSystemTrayIcon::DoubleClick;
        }
        switch (why) {
        case QSystemTrayIcon::Trigger:
            r->second(TrayMouse::LeftDown);
            break;
        case QSystemTrayIcon::DoubleClick:
            r->second(TrayMouse::LeftDoubleClick);
            break;
        case QSystemTrayIcon::Context:
            r->second(TrayMouse::RightDown);
            break;
        default:
            r->second(TrayMouse::Other);
            break;
        }
    }

    // Qt learns of the change from the same event; ask it once that is done, and show
    // the icons again in the new area.
    void Announce()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                // An icon shown while no area is there only earns an error from Qt.
                const bool there = QSystemTrayIcon::isSystemTrayAvailable();
                for (auto &[id, icon] : icons_) {
                    icon->hide();
                    if (there)
                        icon->show();
                }
                emit availabilityChanged();
            },
            Qt::QueuedConnection);
    }

    X11TrayWatch x11_;
    QDBusServiceWatcher sni_;
    HostRegistrations hosts_;
    // Whether Qt may choose its kind of icon: until an area is there, icons wait.
    bool decided_ = false;
    // The answer Qt's choice was (or is about to be) made from, once asked.
    std::optional<bool> host_;
    std::map<const void *, Record> waiting_;
    std::map<const void *, QPointer<QMenu>> waitingMenus_;
    std::map<const void *, std::unique_ptr<QSystemTrayIcon>> icons_;
    std::map<const void *, std::function<void(TrayMouse)>> receivers_;
    QElapsedTimer clock_ = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    std::map<const void *, TrayClickPairing> clicks_;
    std::map<const void *, std::unique_ptr<QMenu>> menus_;
};

// The desktop's area lives and dies with the application object.
QPointer<NotificationArea> &Desktops()
{
    static QPointer<NotificationArea> area;
    return area;
}

std::unique_ptr<NotificationArea> &Replacement()
{
    static std::unique_ptr<NotificationArea> area;
    return area;
}

} // namespace

NotificationArea &TrayArea()
{
    if (Replacement())
        return *Replacement();
    if (!Desktops())
        Desktops() = new QtNotificationArea(qApp);
    return *Desktops();
}

void SetTrayArea(std::unique_ptr<NotificationArea> area) { Replacement() = std::move(area); }

} // namespace hv

#include "qt_notification_area.moc"
