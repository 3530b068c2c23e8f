// The notification area through QSystemTrayIcon: an XEmbed tray on X11, a
// StatusNotifierItem over D-Bus where the desktop runs a watcher for them.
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
#include <string>

namespace hv {

namespace {

// How long the desktop's StatusNotifierItem watcher may take to say whether a host runs.
constexpr int AnswerMs = 1000;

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

class QtNotificationArea : public NotificationArea {
public:
    explicit QtNotificationArea(QObject *owner)
        : x11_([this] { Announce(); })
        , sni_(QStringLiteral("org.kde.StatusNotifierWatcher"), QDBusConnection::sessionBus(),
               QDBusServiceWatcher::WatchForOwnerChange)
    {
        setParent(owner);
        connect(&sni_, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] { Announce(); });
    }

    void Notify(Message message, const Record &r) override
    {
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
    }
    void SetMenu(const void *id, QMenu *menu) override
    {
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
    bool Available() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }
    QPoint CursorPos() const override { return QCursor::pos(); }
    // The program's own icon: a theme's stock icon would load every image format plugin
    // and the SVG library at start-up (1.4 MiB) for a picture that is normally never shown.
    QIcon DefaultIcon() const override { return QGuiApplication::windowIcon(); }

private:
    // Whether Qt gives its icons to a StatusNotifierItem host: decided once, at the
    // first icon, from the same question Qt asks then.
    static bool StatusNotifierHost()
    {
        static const bool host = [] {
            const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
            QDBusConnection bus = QDBusConnection::sessionBus();
            if (!bus.isConnected() || !bus.interface()->isServiceRegistered(watcher))
                return false;
            QDBusMessage get =
                QDBusMessage::createMethodCall(watcher, QStringLiteral("/StatusNotifierWatcher"),
                                               QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
            get << watcher << QStringLiteral("IsStatusNotifierHostRegistered");
            const QDBusMessage reply = bus.call(get, QDBus::Block, AnswerMs);
            return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
                qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant().toBool();
        }();
        return host;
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
                for (auto &[id, icon] : icons_) {
                    icon->hide();
                    icon->show();
                }
                emit availabilityChanged();
            },
            Qt::QueuedConnection);
    }

    X11TrayWatch x11_;
    QDBusServiceWatcher sni_;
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
