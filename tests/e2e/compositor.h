#pragma once
// A compositing manager (xcompmgr) on the session's display for the tests that run under
// one: there once it owns its selection, stopped again when the test is done.
// Google Test before Xlib, whose macros would clash with its names.
#include "e2e_fixture.h"

#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <unistd.h>

namespace hve2e {

class Compositor {
public:
    Compositor(Display *display, std::chrono::milliseconds patience) : patience_(patience)
    {
        pid_ = fork();
        if (pid_ == 0) {
            execlp("xcompmgr", "xcompmgr", static_cast<char *>(nullptr));
            _exit(127);
        }
        const Atom cm = XInternAtom(display, "_NET_WM_CM_S0", False);
        running_ = pid_ > 0 && hvx::XSession::waitUntil([&] { return XGetSelectionOwner(display, cm) != None; }, patience);
    }
    ~Compositor()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            hvx::XSession::waitForExit(pid_, patience_);
        }
    }
    Compositor(const Compositor &) = delete;
    Compositor &operator=(const Compositor &) = delete;

    bool running() const { return running_; }

private:
    std::chrono::milliseconds patience_;
    pid_t pid_ = -1;
    bool running_ = false;
};

} // namespace hve2e
