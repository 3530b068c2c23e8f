#pragma once
#include "desktop/notification_area.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QMenu;
class QTimer;

namespace hv {

// One icon in the desktop's notification area with a tip: a single left click and a
// double click reach their own handlers (the click waits one double-click time, and a
// double click swallows it); the right button opens a menu at the pointer. Nothing
// reaches the desktop before Loaded().
class TxTrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TxTrayIcon(QObject *owner = nullptr);
    ~TxTrayIcon() override;

    // The owner has set the properties up: from now on they show.
    void Loaded();

    bool Active() const { return active_; }
    void SetActive(bool on);
    QIcon Icon() const { return icon_; }
    void SetIcon(const QIcon &icon);
    QString Hint() const { return hint_; }
    void SetHint(const QString &hint);
    QMenu *PopupMenu() const;
    // Forgotten by itself when the menu is destroyed.
    void SetPopupMenu(QMenu *menu);

    std::function<void(TxTrayIcon *)> OnClick;
    std::function<void(TxTrayIcon *)> OnDblClick;

    // The mouse on the icon, as the notification area reports it.
    void TrayWndProc(TrayMouse message);
    // The click timer's end: a single click unless a double click came meanwhile.
    void ClickTimerFired();

    QTimer *ClickTimer() const { return clickTimer_; }

protected:
    virtual QIcon LoadDefaultIcon();

private:
    void UpdateIcon(NotificationArea::Message message, unsigned flags);
    QIcon IconHandle() const { return icon_.isNull() ? defaultIcon_ : icon_; }

    bool loaded_ = false;
    QIcon defaultIcon_;
    bool active_ = false;
    bool doubleClick_ = false;
    QIcon icon_;
    QTimer *clickTimer_ = nullptr;
    QString hint_;
    QPointer<QMenu> popupMenu_;
};

} // namespace hv
