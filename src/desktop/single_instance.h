#pragma once
#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QSocketNotifier;

namespace hv {

// One running copy per user and display. The first start owns a local socket in the
// user's private runtime folder; a later start hands its request to that copy and ends,
// within a few seconds whatever the other side does.
// Plain Unix sockets under Qt's notifiers: Qt's own local sockets would load its network
// library and Kerberos with it, two mebibytes for one line of text.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The socket's name for this user and display.
    static std::string SocketName();

    // In the user's private runtime folder; where no folder of the user's alone can be
    // had, the program simply runs.
    SingleInstance();
    // In this folder (a handle the instance takes over; -1: none).
    SingleInstance(int folder, std::string name);
    ~SingleInstance() override;

    // Before the application exists: hands the request to a running copy. True when one
    // took it; otherwise this start is the one, and stays the only one until Listen.
    bool HandOver(const QByteArray &request);
    // Once the application exists: takes requests from later starts.
    bool Listen();
    // As the program ends: later starts find nobody and start afresh.
    void Stop();
    // While this holds (the program is on its way out, fading), requests go unanswered,
    // so that their starts come up themselves instead of handing over to a copy that ends.
    void RefuseWhile(std::function<bool()> ending) { ending_ = std::move(ending); }

signals:
    // A later start's request, from a process of this same user.
    void requested(const QByteArray &request);

private:
    bool Lock(QDeadlineTimer deadline);
    void Unlock();
    void accept();
    void Read(QSocketNotifier *notifier);
    void Finish(QSocketNotifier *notifier);

    int folder_ = -1;
    std::string name_;
    std::string path_; // the socket's, through the folder's handle
    std::function<bool()> ending_;
    int lockFd_ = -1;
    int listener_ = -1;
    // Connections whose line has not come yet, oldest first.
    std::vector<QSocketNotifier *> pending_;
    QSocketNotifier *notifier_ = nullptr;
};

} // namespace hv
