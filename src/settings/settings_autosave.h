#pragma once
// Saves a short moment after the user last did something, so that an end which saves
// nothing (the display gone, kill -9, power loss) loses only those last moments. Only
// input and the window's moves start the wait: while nobody touches the program no
// timer runs; a burst of changes saves once.
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace hv {

class SettingsAutosave : public QObject {
public:
    // Watches all input of the application and the moves of window.
    SettingsAutosave(QObject *window, std::function<void()> save, std::chrono::milliseconds delay = std::chrono::seconds(2));

    bool Pending() const { return timer_.isActive(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QObject *window_;
    QTimer timer_;
    bool touched_ = false;
};

} // namespace hv
