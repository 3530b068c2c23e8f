#pragma once
#include <QObject>

class QSocketNotifier;

namespace hv {

// Turns the requests to end the program (SIGTERM from a logout or `kill`, SIGINT from a
// terminal, SIGHUP from a closed terminal) into a Qt signal on the event loop. The
// handler itself only writes a byte to a pipe. The first request is passed on, later ones
// are ignored to the end of the run. One object at a time; its destruction puts the
// default actions back, unless an end was requested.
class ExitSignals : public QObject {
    Q_OBJECT
public:
    explicit ExitSignals(QObject *parent = nullptr);
    ~ExitSignals() override;

signals:
    void received(int signalNumber);

private:
    void Drain();

    QSocketNotifier *notifier_ = nullptr;
    bool ending_ = false;
};

} // namespace hv
