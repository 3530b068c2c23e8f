/*
 * Keeps one current hint text in step with the pointer. The application-wide event filter only
 * records which window the pointer is in and where; finding the widget waits until the event
 * dispatcher is about to block, so a burst of moves costs a single lookup. idle() then climbs from
 * the widget at that point towards its window and emits hintChanged when the text found differs
 * from the last.
 */
#include "controls/hint_tracker.h"

#include "controls/device_pixels.h"
#include "controls/ui_support.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace hv {

HintTracker::HintTracker(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
    if (auto *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &HintTracker::idle);
}

bool HintTracker::eventFilter(QObject *watched, QEvent *event)
{
    // The pointer is followed on the program's windows, which see every move.
    if (watched->isWindowType()) {
        auto *window = static_cast<QWindow *>(watched);
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            window_ = window;
            pointer_ = static_cast<QMouseEvent *>(event)->position();
            break;
        case QEvent::Enter:
            window_ = window;
            pointer_ = static_cast<QEnterEvent *>(event)->position();
            break;
        case QEvent::Leave:
            // A Leave from a window other than the recorded one is ignored, so an Enter that has
            // already named the next window is not undone.
            if (window_ == window)
                window_ = nullptr;
            break;
        default:
            break;
        }
    }
    return false;
}

namespace {

// The widget at a point of a window, the window's own widget where no child is.
QWidget *WidgetAt(const QWindow *window, QPointF position)
{
    const QPoint at = ShownPixel(position, window->devicePixelRatio()).toPoint();
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() != window || !top->isVisible())
            continue;
        if (QWidget *child = top->childAt(at))
            return child;
        return top->rect().contains(at) ? top : nullptr;
    }
    return nullptr;
}

} // namespace

void HintTracker::idle()
{
    // Stays empty with no window or no hint found, so leaving a hinted control announces an empty
    // text.
    QString hint;
    if (window_) {
        for (QWidget *w = WidgetAt(window_, pointer_); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            hint = HintOf(w);
            if (!hint.isEmpty())
                break;
        }
    }
    if (hint == current_)
        return;
    // Stored before the signal, so a slot that calls currentHint() reads the new text.
    current_ = hint;
    emit hintChanged(hint);
}

} // namespace hv
