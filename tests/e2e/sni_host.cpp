// A stand-in for a panel that speaks StatusNotifierItem (Xfce's, KDE's, waybar): the
// watcher, a host behind it, and a host's use of an item's menu over com.canonical.dbusmenu.
//   sni_host OUTFILE LABEL...
// Once an item registers, it reads the item's menu, writes one line per entry to OUTFILE
// ("label|enabled|toggle-type|toggle-state", "-" for a separator, then "end"), clicks the
// entry with the first LABEL, reads the menu again, clicks the next LABEL, and so on.
// Writes "ready" to OUTFILE once it owns its bus name.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

struct Entry {
    int id = 0;
    QVariantMap properties;
};

// The layout's top item's children, each a variant holding (ia{sv}av).
std::vector<Entry> Children(const QDBusArgument &layout)
{
    std::vector<Entry> entries;
    int id = 0;
    QVariantMap top;
    layout.beginStructure();
    layout >> id >> top;
    layout.beginArray();
    while (!layout.atEnd()) {
        QDBusVariant child;
        layout >> child;
        const QDBusArgument c = child.variant().value<QDBusArgument>();
        Entry e;
        c.beginStructure();
        c >> e.id >> e.properties;
        c.endStructure();
        entries.push_back(e);
    }
    layout.endArray();
    layout.endStructure();
    return entries;
}

class Watcher : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
public:
    Watcher(QString out, QStringList labels) : out_(std::move(out)), labels_(std::move(labels)) { }
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList items() const { return items_; }

    void say(const QString &line)
    {
        QFile f(out_);
        if (f.open(QIODevice::Append)) {
            f.write(line.toUtf8() + '\n');
        }
    }

public slots:
    void RegisterStatusNotifierHost(const QString &) { }
    void RegisterStatusNotifierItem(const QString &service)
    {
        // Qt names its item by a bus name; the object is at the usual path.
        const QString owner = message().service();
        items_ << service;
        item_ = service.startsWith(QLatin1Char('/')) ? owner : service;
        QTimer::singleShot(0, this, [this] { readMenu(); });
    }

signals:
    void StatusNotifierItemRegistered(const QString &);
    void StatusNotifierHostRegistered();

private:
    // Without blocking, as panels do: the program may be asking us something meanwhile.
    void call(const QString &path, const QString &interface, const QString &method, const QVariantList &args,
              std::function<void(const QDBusMessage &)> then)
    {
        QDBusMessage m = QDBusMessage::createMethodCall(item_, path, interface, method);
        m.setArguments(args);
        auto *watch = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(m, 20000), this);
        connect(watch, &QDBusPendingCallWatcher::finished, this, [watch, then = std::move(then)] {
            watch->deleteLater();
            then(watch->reply());
        });
    }

    void readMenu()
    {
        call(QStringLiteral("/StatusNotifierItem"), QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
             {QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Menu")}, [this](const QDBusMessage &menu) {
                 if (menu.type() != QDBusMessage::ReplyMessage) {
                     say(QStringLiteral("no menu property: ") + menu.errorMessage());
                     return;
                 }
                 menuPath_ = qvariant_cast<QDBusVariant>(menu.arguments().constFirst()).variant().value<QDBusObjectPath>().path();
                 say(QStringLiteral("menu ") + menuPath_);
                 if (menuPath_ != QLatin1String("/NO_DBUSMENU"))
                     next();
             });
    }

    // Reads the layout, then clicks the next label, if any.
    void next()
    {
        const QString dbusmenu = QStringLiteral("com.canonical.dbusmenu");
        call(menuPath_, dbusmenu, QStringLiteral("AboutToShow"), {0}, [](const QDBusMessage &) {});
        call(menuPath_, dbusmenu, QStringLiteral("GetLayout"), {0, -1, QStringList()},
             [this](const QDBusMessage &layout) { show(layout); });
    }

    void show(const QDBusMessage &layout)
    {
        const QString dbusmenu = QStringLiteral("com.canonical.dbusmenu");
        if (layout.type() != QDBusMessage::ReplyMessage || layout.arguments().size() < 2) {
            say(QStringLiteral("no layout: ") + layout.errorMessage());
            return;
        }
        int clickId = -1;
        for (const Entry &e : Children(layout.arguments().at(1).value<QDBusArgument>())) {
            const QVariantMap &p = e.properties;
            if (!p.value(QStringLiteral("visible"), true).toBool())
                continue;
            if (p.value(QStringLiteral("type")).toString() == QLatin1String("separator")) {
                say(QStringLiteral("-"));
                continue;
            }
            QString label = p.value(QStringLiteral("label")).toString();
            label.remove(QLatin1Char('_'));
            say(QStringLiteral("%1|%2|%3|%4")
                    .arg(label)
                    .arg(p.value(QStringLiteral("enabled"), true).toBool() ? 1 : 0)
                    .arg(p.value(QStringLiteral("toggle-type")).toString())
                    .arg(p.value(QStringLiteral("toggle-state"), 0).toInt()));
            if (!labels_.isEmpty() && label == labels_.first())
                clickId = e.id;
        }
        say(QStringLiteral("end"));
        if (labels_.isEmpty())
            return;
        labels_.removeFirst();
        if (clickId < 0) {
            say(QStringLiteral("no such entry"));
            return;
        }
        call(menuPath_, dbusmenu, QStringLiteral("Event"),
             {clickId, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u}, [this](const QDBusMessage &) {
                 // After the last click the program may be gone: nothing more to read.
                 if (!labels_.isEmpty())
                     QTimer::singleShot(300, this, [this] { next(); });
             });
    }

    QString out_;
    QStringList labels_;
    QStringList items_;
    QString item_;
    QString menuPath_;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: sni_host OUTFILE LABEL...\n");
        return 2;
    }
    QStringList labels = app.arguments().mid(2);
    Watcher watcher(app.arguments().at(1), labels);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                QDBusConnection::ExportAllProperties) ||
        !bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"))) {
        std::fprintf(stderr, "sni_host: cannot take the watcher's name\n");
        return 1;
    }
    watcher.say(QStringLiteral("ready"));
    return app.exec();
}

#include "sni_host.moc"
