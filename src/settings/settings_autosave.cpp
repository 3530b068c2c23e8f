#include "settings_autosave.h"

#include <QCoreApplication>
#include <QEvent>

namespace hv {

SettingsAutosave::SettingsAutosave(QObject *window, std::function<void()> save, std::chrono::milliseconds delay)
    : QObject(window)
    , window_(window)
{
    timer_.setSingleShot(true);
    timer_.setInterval(delay);
    connect(&timer_, &QTimer::timeout, this, std::move(save));
    QCoreApplication::instance()->installEventFilter(this);
}

bool SettingsAutosave::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    // Every change the user makes ends in one of these: a click, a key, the wheel, a drop.
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Drop:
        timer_.start();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        touched_ = true;
        break;
    case QEvent::Move:
        // The window manager's drag follows a press on the window; the placing of the
        // window at start-up is no change of the user's.
        if (watched == window_ && touched_)
            timer_.start();
        break;
    default:
        break;
    }
    return false;
}

} // namespace hv
