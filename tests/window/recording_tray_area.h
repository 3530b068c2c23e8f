#pragma once
#include "desktop/notification_area.h"

#include <QPixmap>

#include <map>
#include <vector>

namespace hv {

// Stands in for the desktop's notification area: records every request, lets a test
// send mouse reports and make the area come and go.
class RecordingTrayArea : public NotificationArea {
public:
    struct Call {
        Message message;
        const void *id;
        unsigned flags;
        qint64 icon; // the icon's cache key, 0 for none
        QString tip;
    };
    std::vector<Call> calls;
    bool available = true;
    QPoint cursor{123, 45};
    QIcon stock;

    RecordingTrayArea()
    {
        QPixmap p(16, 16);
        p.fill(Qt::magenta);
        stock = QIcon(p);
    }

    void Notify(Message message, const Record &r) override
    {
        calls.push_back({message, r.id, r.flags, r.icon.isNull() ? 0 : r.icon.cacheKey(), r.tip});
    }
    void Listen(const void *id, std::function<void(TrayMouse)> receiver) override { receivers[id] = std::move(receiver); }
    void Forget(const void *id) override { receivers.erase(id); }
    bool Available() const override { return available; }
    QPoint CursorPos() const override { return cursor; }
    QIcon DefaultIcon() const override { return stock; }

    void send(const void *id, TrayMouse m) { receivers.at(id)(m); }
    void setAvailable(bool on)
    {
        available = on;
        emit availabilityChanged();
    }

    std::map<const void *, std::function<void(TrayMouse)>> receivers;
};

} // namespace hv
