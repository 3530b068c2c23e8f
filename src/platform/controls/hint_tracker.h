#pragma once
#include <QObject>
#include <QPointF>
#include <QString>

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
    QPointF pointer_;
    bool inside_ = false;
};

} // namespace hv
