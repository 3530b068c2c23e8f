#pragma once
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWindow>

namespace hv {

// The application's hint mechanism: each time the program becomes idle, the control
// under the pointer (or its nearest enclosing control with a hint, within its window)
// gives the current hint text; a change of that text is announced once.
class HintTracker : public QObject {
    Q_OBJECT
public:
    explicit HintTracker(QObject *parent = nullptr);

    QString currentHint() const { return current_; }

    // Runs when the event loop is about to wait; tests call it to stand for that moment.
    void idle();

signals:
    void hintChanged(const QString &hint);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString current_;
    // The window the pointer is over and where in it: the window's own coordinates hold
    // even while its place on the screen is still on its way from the window manager.
    QPointer<QWindow> window_;
    QPointF pointer_;
};

} // namespace hv
