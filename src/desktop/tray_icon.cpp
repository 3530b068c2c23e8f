/*
 * Keeps one tray icon's state and turns raw mouse reports into click, double-click and menu
 * actions. Setters only record their values until the icon is both loaded and active; after that
 * each change goes to the notification area through UpdateIcon. Mouse reports arrive through the
 * listener registered in the constructor, and a single click is held back by a timer so that a
 * double click can cancel it.
 */
#include "tray_icon.h"

#include <QGuiApplication>
#include <QMenu>
#include <QStyleHints>
#include <QTimer>

namespace hv {

TxTrayIcon::TxTrayIcon(QObject *owner) : QObject(owner)
{
    clickTimer_ = new QTimer(this);
    clickTimer_->setSingleShot(true);
    // Never early: a press the desktop still counts as the second of a double click must
    // find the timer running.
    clickTimer_->setTimerType(Qt::PreciseTimer);
    clickTimer_->setInterval(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    connect(clickTimer_, &QTimer::timeout, this, &TxTrayIcon::ClickTimerFired);
    defaultIcon_ = LoadDefaultIcon();
    TrayArea().Listen(this, [this](TrayMouse m) { TrayWndProc(m); });
}

TxTrayIcon::~TxTrayIcon()
{
    TrayArea().Forget(this);
    SetActive(false);
}

QIcon TxTrayIcon::LoadDefaultIcon() { return TrayArea().DefaultIcon(); }

// Shows an icon that was activated earlier, since SetActive sent nothing at that time.
void TxTrayIcon::Loaded()
{
    loaded_ = true;
    if (active_)
        UpdateIcon(NotificationArea::Message::Add, NotificationArea::All);
}

void TxTrayIcon::SetActive(bool on)
{
    if (on == active_)
        return;
    active_ = on;
    if (loaded_)
        UpdateIcon(on ? NotificationArea::Message::Add : NotificationArea::Message::Delete, NotificationArea::All);
}

void TxTrayIcon::SetIcon(const QIcon &icon)
{
    icon_ = icon;
    if (active_ && loaded_)
        UpdateIcon(NotificationArea::Message::Modify, NotificationArea::Icon);
}

void TxTrayIcon::SetHint(const QString &hint)
{
    if (hint == hint_)
        return;
    hint_ = hint;
    if (active_ && loaded_)
        UpdateIcon(NotificationArea::Message::Modify, NotificationArea::Tip);
}

QMenu *TxTrayIcon::PopupMenu() const { return popupMenu_; }

void TxTrayIcon::SetPopupMenu(QMenu *menu)
{
    popupMenu_ = menu;
    TrayArea().SetMenu(this, menu);
}

void TxTrayIcon::UpdateIcon(NotificationArea::Message message, unsigned flags)
{
    // The tip holds 63 characters; the hint itself keeps its whole text.
    TrayArea().Notify(message, {this, flags, IconHandle(), hint_.left(63)});
}

void TxTrayIcon::TrayWndProc(TrayMouse message)
{
    switch (message) {
    case TrayMouse::LeftDown:
        // A further press leaves a running timer alone, so the click stays due one interval after
        // the first press.
        if (!clickTimer_->isActive())
            clickTimer_->start();
        break;
    // With an interval of 400 ms and a press at 0, a report at 250 sets the flag and the timeout
    // at 400 skips OnClick. A report at 450 finds the timer idle: OnClick has already run, and the
    // flag stays false.
    case TrayMouse::LeftDoubleClick:
        // Only a click still waiting is swallowed; a late report must not take the next one.
        doubleClick_ = clickTimer_->isActive();
        if (OnDblClick)
            OnDblClick(this);
        break;
    case TrayMouse::RightDown:
        if (popupMenu_)
            popupMenu_->exec(TrayArea().CursorPos());
        break;
    case TrayMouse::Other:
        break;
    }
}

void TxTrayIcon::ClickTimerFired()
{
    clickTimer_->stop();
    if (!doubleClick_ && OnClick)
        OnClick(this);
    // Cleared on either outcome, so one double click swallows no more than one click.
    doubleClick_ = false;
}

} // namespace hv
