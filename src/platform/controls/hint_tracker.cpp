/*
 * Splits the work in two: the event filter merely records where the pointer is, and idle looks up
 * the hint there once the event loop has run out of events. A burst of moves therefore costs one
 * lookup.
 */
#include "platform/controls/hint_tracker.h"

#include "platform/controls/ui_support.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace hv {

HintTracker::HintTracker(QObject *parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
    if (auto *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &HintTracker::idle);
}

bool HintTracker::eventFilter(QObject *watched, QEvent *event)
{
    // The pointer is followed on the program's windows, which see every move.
    if (watched->isWindowType()) {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            // Kept in global coordinates, which widgetAt expects.
            pointer_ = static_cast<QMouseEvent *>(event)->globalPosition();
            inside_ = true;
            break;
        case QEvent::Enter:
            pointer_ = static_cast<QEnterEvent *>(event)->globalPosition();
            inside_ = true;
            break;
        case QEvent::Leave:
            // The next idle then finds no hint and clears the current one.
            inside_ = false;
            break;
        default:
            break;
        }
    }
    // Lets every event continue to its target.
    return false;
}

void HintTracker::idle()
{
    QString hint;
    if (inside_) {
        // Climbs from the innermost widget and stops after the window, so an owner window's hint
        // is not used.
        for (QWidget *w = QApplication::widgetAt(pointer_.toPoint()); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            hint = HintOf(w);
            if (!hint.isEmpty())
                break;
        }
    }
    if (hint == current_)
        return;
    // Stored before the signal, so a slot calling currentHint gets the new text.
    current_ = hint;
    emit hintChanged(hint);
}

} // namespace hv
