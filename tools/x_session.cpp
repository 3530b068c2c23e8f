/*
 * Runs programs on an X display and drives them from outside, through one Xlib connection that the
 * session's methods share. The constructor starts listening on the root window before anything is
 * launched, so creation and mapping events queue up until a wait method reads them. These event
 * waits consume the queue and drop what does not match, so their order matters: opacitySteps
 * relies on the listening that waitForMappedWindow set up on the window. State without a suitable
 * event (grabs, focus, geometry, pixels) is asked for repeatedly until it holds or a deadline
 * passes. Input goes out through XTest and is synced, so the server has processed it when the
 * method returns.
 */
#include "x_session.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <poll.h>
#include <signal.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace hvx {

namespace {

// Never negative, because poll takes a negative time-out as "wait for ever". The cast drops
// fractions, so with less than a millisecond left the time already counts as up.
int remainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits up to the deadline for the next event; false on time-out.
bool nextEvent(Display *dpy, XEvent &ev, Clock::time_point deadline)
{
    // XPending sends buffered requests and also counts events Xlib has already read from the
    // socket; poll alone could sleep while one of those waits in the queue. An event already there
    // is returned even when the deadline has passed.
    while (!XPending(dpy)) {
        const int ms = remainingMs(deadline);
        if (ms == 0)
            return false;
        pollfd p{ConnectionNumber(dpy), POLLIN, 0};
        // Waking up does not prove that an event came: a signal or other traffic on the connection
        // ends poll too, so the loop checks the queue and the clock again.
        poll(&p, 1, ms);
    }
    XNextEvent(dpy, &ev);
    return true;
}

// A window may go between the event that names it and the question about it (a program
// replacing its native window, a menu closing); such a question simply fails.
int IgnoreVanishedWindows(Display *, XErrorEvent *e)
{
    // Returning lets the Xlib call that asked report failure (zero, null or not Success), which
    // callers such as waitForFocus and grabWindow test for. BadMatch also comes from XGetImage
    // when the region does not lie within the window. Other errors stop the process.
    if (e->error_code == BadWindow || e->error_code == BadDrawable || e->error_code == BadMatch)
        return 0;
    std::fprintf(stderr, "X error %d (request %d)\n", e->error_code, e->request_code);
    std::abort();
}

// One key pressed and released, with a modifier key held around it (0: none).
void Tap(Display *dpy, KeyCode code, KeyCode modifier)
{
    // The modifier goes down before the key and comes up after it, so that it is in force for the
    // whole stroke and is not left held for the next one.
    if (modifier)
        XTestFakeKeyEvent(dpy, modifier, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, False, CurrentTime);
    if (modifier)
        XTestFakeKeyEvent(dpy, modifier, False, CurrentTime);
}

} // namespace

XSession::XSession()
{
    // The handler belongs to the whole process, not to this connection: other displays opened in
    // the same process get it too.
    XSetErrorHandler(IgnoreVanishedWindows);
    dpy_ = XOpenDisplay(nullptr);
    if (!dpy_)
        throw std::runtime_error("cannot open the X display");
    // The server then reports the creation and mapping of top-level windows. Windows that existed
    // before this produce no CreateNotify here; findWindow or windowList can still find them.
    XSelectInput(dpy_, DefaultRootWindow(dpy_), SubstructureNotifyMask);
    XSync(dpy_, False);
}

XSession::~XSession()
{
    // Whatever launch started and is still running is killed here, so a caller that wants a
    // program's own exit status must call waitForExit before the session goes.
    killLaunched();
    if (dpy_)
        XCloseDisplay(dpy_);
}

// Both sizes come from what Xlib holds for the connection, without a request to the server.
int XSession::screenWidth() const { return DisplayWidth(dpy_, DefaultScreen(dpy_)); }
int XSession::screenHeight() const { return DisplayHeight(dpy_, DefaultScreen(dpy_)); }

pid_t XSession::launch(const std::string &program, const std::string &workdir) { return launch(program, workdir, {}); }

// Returns as soon as the fork is done, before it is known whether the program could start. A
// failure in the child shows only as its exit status: 125 for the change of user, 126 for the
// folder, 127 for the exec. If fork itself fails, the -1 is returned and not recorded.
pid_t XSession::launch(const std::string &program, const std::string &workdir, const std::vector<std::string> &env, uid_t uid,
                       const std::vector<std::string> &args)
{
    // Empties the output buffer before the fork, so the child's copy of the connection holds no
    // unsent requests, and lets the server finish earlier requests before the program starts.
    XSync(dpy_, False);
    const pid_t pid = fork();
    if (pid == 0) {
        // The program runs at the ordinary priority and signal dispositions, whatever its
        // observer runs with.
        setpriority(PRIO_PROCESS, 0, 0);
        // An ignored signal stays ignored across exec, so the default has to be restored here.
        signal(SIGPIPE, SIG_DFL);
        // putenv replaces a variable of the same name, so of two entries with one name the later
        // wins; the rest of the environment is inherited.
        for (const std::string &e : env)
            putenv(const_cast<char *>(e.c_str())); // the child's own copy of env
        // The order matters: dropping the supplementary groups and changing the group need the
        // privileges that setuid gives up, so setuid comes last. The uid also serves as the group
        // number. Leaving with _exit keeps the child from running the parent's exit handlers or
        // flushing its copied stdio buffers.
        if (uid != static_cast<uid_t>(-1) && (setgroups(0, nullptr) != 0 || setgid(uid) != 0 || setuid(uid) != 0))
            _exit(125);
        if (chdir(workdir.c_str()) != 0)
            _exit(126);
        // By convention the first argument is the program itself, and execv needs the null pointer
        // that ends the list.
        std::vector<char *> argv = {const_cast<char *>(program.c_str())};
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        // No search through PATH takes place, and a relative program path is resolved from
        // workdir, since the folder has already been changed. execv returns only when it fails.
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    if (pid > 0)
        launched_.push_back(pid);
    return pid;
}

void XSession::killLaunched()
{
    for (const pid_t pid : launched_) {
        // Only a child not yet reaped is ours to kill: a reaped one's number may be reused.
        int status = 0;
        // Zero means the child still runs. Its own number means it had ended and is reaped by this
        // call; -1 means it was reaped earlier, for example by waitForExit.
        if (waitpid(pid, &status, WNOHANG) != 0)
            continue;
        kill(pid, SIGKILL);
        waitForExit(pid, std::chrono::seconds(10));
    }
    launched_.clear();
}

// Works in two stages: a creation event of the right size makes the session listen to that window
// itself, and the window's own MapNotify then completes the wait. Listening to the window keeps
// working when a window manager moves it into a frame, after which it is no longer a child of the
// root.
XID XSession::waitForMappedWindow(int width, int height, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    XEvent ev;
    while (nextEvent(dpy_, ev, deadline)) {
        if (ev.type == CreateNotify && ev.xcreatewindow.parent == DefaultRootWindow(dpy_) && ev.xcreatewindow.width == width &&
            ev.xcreatewindow.height == height) {
            const Window w = ev.xcreatewindow.window;
            // PropertyChangeMask is not needed here; it is for opacitySteps, which receives its
            // PropertyNotify events through this selection.
            XSelectInput(dpy_, w, StructureNotifyMask | PropertyChangeMask);
            // It may have been mapped before we listened.
            XWindowAttributes a;
            if (XGetWindowAttributes(dpy_, w, &a) && a.map_state == IsViewable)
                return w;
        } else if (ev.type == MapNotify && ev.xmap.event == ev.xmap.window) {
            XWindowAttributes a;
            if (XGetWindowAttributes(dpy_, ev.xmap.window, &a) && a.width == width && a.height == height)
                return ev.xmap.window;
        }
    }
    return 0;
}

// Collects one value for each change it can read. The value is fetched when the event is handled,
// not when the change was made, so two quick changes may yield the same number twice. A list that
// ends in neither 255 nor -1 means that the window went or time ran out.
std::vector<int> XSession::opacitySteps(XID window, std::chrono::milliseconds timeout)
{
    const Atom opacity = XInternAtom(dpy_, "_NET_WM_WINDOW_OPACITY", False);
    std::vector<int> steps;
    const auto deadline = Clock::now() + timeout;
    XEvent ev;
    while (nextEvent(dpy_, ev, deadline)) {
        if (ev.type == DestroyNotify && ev.xdestroywindow.window == window)
            break;
        if (ev.type != PropertyNotify || ev.xproperty.window != window || ev.xproperty.atom != opacity)
            continue;
        if (ev.xproperty.state == PropertyDelete) {
            steps.push_back(-1);
            break;
        }
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(dpy_, window, opacity, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
                Success &&
            data && count == 1) {
            // A format 32 item arrives in a long, so only its low 32 bits count. Adding half the
            // divisor rounds to the nearest step: 0x80000000 gives 128, 0x7FFFFFFF gives 127, and
            // 0xFFFFFFFF gives 255.
            const unsigned long v = *reinterpret_cast<unsigned long *>(data) & 0xFFFFFFFFul;
            steps.push_back(static_cast<int>((v * 255 + 0x7FFFFFFFul) / 0xFFFFFFFFul));
        }
        if (data)
            XFree(data);
        if (!steps.empty() && steps.back() == 255)
            break;
    }
    return steps;
}

XID XSession::waitForMappedPopup(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    XEvent ev;
    while (nextEvent(dpy_, ev, deadline)) {
        // The event comes from the root's selection made in the constructor. Window managers leave
        // override-redirect windows unframed, so such a window is still a child of the root when
        // it is mapped.
        if (ev.type == MapNotify && ev.xmap.event == DefaultRootWindow(dpy_) && ev.xmap.override_redirect)
            return ev.xmap.window;
    }
    return 0;
}

bool XSession::waitForKeyboardGrab(std::chrono::milliseconds timeout) const
{
    // Trying to grab it ourselves is the only way to ask; with the server grabbed around
    // the try, no other client's grab can fall between our grab and its release.
    return waitUntil(
        [&] {
            XGrabServer(dpy_);
            const int result = XGrabKeyboard(dpy_, DefaultRootWindow(dpy_), False, GrabModeAsync, GrabModeAsync, CurrentTime);
            // Success means that nobody held the keyboard, so our own grab is given back at once
            // and the wait goes on.
            if (result == GrabSuccess)
                XUngrabKeyboard(dpy_, CurrentTime);
            XUngrabServer(dpy_);
            // The ungrab requests are only buffered until this sync; without it the server would
            // stay closed to other clients while waitUntil sleeps.
            XSync(dpy_, False);
            return result == AlreadyGrabbed || result == GrabFrozen;
        },
        timeout);
}

bool XSession::waitForPointerFree(std::chrono::milliseconds timeout) const
{
    // Here a successful grab is the wanted answer. It is released and synced before returning, so
    // that the caller's next click is not caught by our own grab.
    return waitUntil(
        [&] {
            const int result =
                XGrabPointer(dpy_, DefaultRootWindow(dpy_), False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
            if (result == GrabSuccess)
                XUngrabPointer(dpy_, CurrentTime);
            XSync(dpy_, False);
            return result == GrabSuccess;
        },
        timeout);
}

bool XSession::waitForFocus(XID window, std::chrono::milliseconds timeout) const
{
    return waitUntil(
        [&] {
            Window focus = 0;
            int revert = 0;
            // The focus can sit on None or PointerRoot, which are not windows; the loop skips
            // both, and the try counts as not focused.
            XGetInputFocus(dpy_, &focus, &revert);
            // From the focused window up to the root.
            for (int depth = 0; focus != 0 && focus != PointerRoot && depth < 64; ++depth) {
                if (focus == window)
                    return true;
                Window root = 0, parent = 0, *children = nullptr;
                unsigned count = 0;
                // A window that vanished during the climb only fails this try; waitUntil asks for
                // the focus afresh 10 ms later.
                if (!XQueryTree(dpy_, focus, &root, &parent, &children, &count))
                    return false;
                if (children)
                    XFree(children);
                // The focused window's top-level has been compared without a match, so the
                // requested window is not among its ancestors.
                if (parent == root)
                    return false;
                focus = parent;
            }
            return false;
        },
        timeout);
}

namespace {

// Depth first, testing a window before its children. A window that is too large or of another
// class is still searched, which is how the walk gets past the root and window managers' frames.
// Siblings come in stacking order from the bottom, so among equals the lowest one is found.
XID FindIn(Display *dpy, Window w, const std::string &wmClass, int maxWidth, int maxHeight)
{
    XWindowAttributes a;
    if (XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable && a.width <= maxWidth && a.height <= maxHeight) {
        XClassHint hint{};
        if (XGetClassHint(dpy, w, &hint)) {
            const bool match = hint.res_class && wmClass == hint.res_class;
            XFree(hint.res_name);
            XFree(hint.res_class);
            if (match)
                return w;
        }
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    XID found = 0;
    if (XQueryTree(dpy, w, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i)
            found = FindIn(dpy, children[i], wmClass, maxWidth, maxHeight);
        XFree(children);
    }
    return found;
}

} // namespace

XID XSession::findWindow(const std::string &wmClass, int maxWidth, int maxHeight) const
{
    return FindIn(dpy_, DefaultRootWindow(dpy_), wmClass, maxWidth, maxHeight);
}

bool XSession::isViewable(XID window) const
{
    XWindowAttributes a;
    // IsViewable requires the window and its ancestors to be mapped; a window inside an unmapped
    // frame does not count. One that has gone gives false.
    return XGetWindowAttributes(dpy_, window, &a) && a.map_state == IsViewable;
}

Geometry XSession::rootGeometry(XID window) const
{
    XWindowAttributes a;
    XGetWindowAttributes(dpy_, window, &a);
    int x = 0, y = 0;
    Window child;
    // The attributes give a position relative to the parent, which may be a frame, so the window's
    // own origin is translated to root coordinates instead.
    XTranslateCoordinates(dpy_, window, DefaultRootWindow(dpy_), 0, 0, &x, &y, &child);
    return {x, y, a.width, a.height};
}

std::vector<XID> XSession::windowList(const char *property) const
{
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    std::vector<XID> out;
    if (XGetWindowProperty(dpy_, DefaultRootWindow(dpy_), XInternAtom(dpy_, property, False), 0, 4096, False, XA_WINDOW, &type,
                           &format, &count, &after, &data) == Success &&
        data) {
        // Xlib hands format 32 data over as an array of longs, the width of Window, so it can be
        // copied directly. When the property is not set the list stays empty.
        const auto *w = reinterpret_cast<const Window *>(data);
        out.assign(w, w + count);
        XFree(data);
    }
    return out;
}

std::vector<Image> XSession::netWmIcons(XID window) const
{
    std::vector<Image> icons;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    // Up to 4 MiB of CARD32s: more than any set of icons a program should give.
    if (XGetWindowProperty(dpy_, window, XInternAtom(dpy_, "_NET_WM_ICON", False), 0, 1 << 20, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) != Success ||
        !data)
        return icons;
    // Format 32 comes as longs, whatever their width.
    const auto *v = reinterpret_cast<const unsigned long *>(data);
    // The property is a run of icons, each a width, a height and then width times height pixels.
    // With a 16x16 and a 32x32 icon count is 1284 and i goes 0, 258, 1284. The loop condition
    // ensures that both sizes can be read and that count - i - 2 below does not wrap.
    for (unsigned long i = 0; i + 2 <= count;) {
        const unsigned long w = v[i], h = v[i + 1];
        // An empty icon, or one that claims more pixels than are left, ends the reading; the icons
        // before it are kept.
        if (w == 0 || h == 0 || w * h > count - i - 2)
            break;
        Image img;
        img.width = static_cast<int>(w);
        img.height = static_cast<int>(h);
        for (unsigned long k = 0; k < w * h; ++k)
            img.rgb.push_back(static_cast<std::uint32_t>(v[i + 2 + k] & 0xFFFFFFFFu));
        icons.push_back(std::move(img));
        i += 2 + w * h;
    }
    XFree(data);
    return icons;
}

bool XSession::managerSupports(const char *atom) const
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    bool found = false;
    if (XGetWindowProperty(dpy_, DefaultRootWindow(dpy_), XInternAtom(dpy_, "_NET_SUPPORTED", False), 0, 4096, False, XA_ATOM,
                           &type, &format, &count, &after, &data) == Success &&
        data) {
        const Atom wanted = XInternAtom(dpy_, atom, False);
        const auto *atoms = reinterpret_cast<const Atom *>(data);
        // Atoms are compared as numbers. A name no client had used before gets a new atom, which
        // is then simply not in the list.
        found = std::find(atoms, atoms + count, wanted) != atoms + count;
        XFree(data);
    }
    return found;
}

std::vector<std::string> XSession::netWmState(XID window) const
{
    std::vector<std::string> names;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(dpy_, window, XInternAtom(dpy_, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        const auto *atoms = reinterpret_cast<Atom *>(data);
        for (unsigned long i = 0; i < count; ++i) {
            char *name = XGetAtomName(dpy_, atoms[i]);
            names.emplace_back(name ? name : "");
            XFree(name);
        }
        XFree(data);
    }
    return names;
}

namespace {

// One channel of a true-colour pixel, brought to 8 bits the way a display shows it: a
// 10-bit value v stands for v / 1023 of full intensity, the nearest 8-bit value to it.
struct Channel {
    // Splits a contiguous mask into its distance from bit 0 and its largest value: 0xF800 gives
    // shift 11 and top 31. A zero mask leaves both at 0.
    explicit Channel(unsigned long mask)
    {
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        top = mask;
    }
    std::uint32_t of(unsigned long pixel) const
    {
        const unsigned long v = (pixel >> shift) & top;
        // Adding half of top rounds to the nearest: with top 31, v = 16 gives (4080 + 15) / 31 =
        // 132. Eight-bit channels need no scaling, and a top of 0 must not reach the division.
        return top == 0xFF || top == 0 ? static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>((v * 255 + top / 2) / top);
    }
    int shift = 0;
    unsigned long top = 0;
};

} // namespace

Image XSession::grab(int x, int y, int width, int height) const
{
    // The root has no parent, so grabWindow's climb stops at once and the coordinates stay as they
    // are.
    return grabWindow(DefaultRootWindow(dpy_), x, y, width, height);
}

Image XSession::grabWindow(XID window, int x, int y, int width, int height) const
{
    // The picture is the top-level's (a window manager's frame holds the window): the
    // place is taken there.
    XID top = window;
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(dpy_, top, &root, &parent, &children, &count))
            break;
        if (children)
            XFree(children);
        // A parent equal to the root marks the top-level; a parent of 0 means that the window is
        // the root itself.
        if (parent == root || parent == 0)
            break;
        top = parent;
    }
    if (top != window) {
        Window child = 0;
        // x and y are overwritten with the same point measured from the top-level's origin, which
        // shifts them by the frame's border and title bar.
        XTranslateCoordinates(dpy_, window, top, x, y, &x, &y, &child);
        window = top;
    }
    Image img;
    XImage *xi = XGetImage(dpy_, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
    // XGetImage fails when, for instance, the region reaches outside the window or the window is
    // not viewable. The caller then gets an empty Image, for which at() answers Outside.
    if (!xi)
        return img;
    const Visual *visual = DefaultVisual(dpy_, DefaultScreen(dpy_));
    const Channel red(visual->red_mask), green(visual->green_mask), blue(visual->blue_mask);
    img.width = width;
    img.height = height;
    img.rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) {
            const unsigned long p = XGetPixel(xi, px, py);
            img.rgb[static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px)] =
                red.of(p) << 16 | green.of(p) << 8 | blue.of(p);
        }
    XDestroyImage(xi);
    return img;
}

Image XSession::waitForImage(int x, int y, int width, int height, const std::function<bool(const Image &)> &pred,
                             std::chrono::milliseconds timeout) const
{
    const auto deadline = Clock::now() + timeout;
    // The region is grabbed and tested at least once, even with a zero time-out. The result does
    // not say whether pred held, so a caller that needs to know must test the returned image.
    Image img = grab(x, y, width, height);
    while (!pred(img) && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        img = grab(x, y, width, height);
    }
    return img;
}

Image XSession::grabSettled(int x, int y, int width, int height, std::chrono::milliseconds timeout) const
{
    const auto deadline = Clock::now() + timeout;
    Image last = grab(x, y, width, height);
    while (Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Image next = grab(x, y, width, height);
        // Equality covers the size and every pixel, so a blinking cursor inside the region can
        // keep this from settling; on time-out the latest grab is returned.
        if (next == last)
            return next;
        last = std::move(next);
    }
    return last;
}

void XSession::click(int x, int y, int button)
{
    // The pointer moves first, because a button event carries no position and lands wherever the
    // pointer is.
    XTestFakeMotionEvent(dpy_, DefaultScreen(dpy_), x, y, CurrentTime);
    XTestFakeButtonEvent(dpy_, static_cast<unsigned>(button), True, CurrentTime);
    XTestFakeButtonEvent(dpy_, static_cast<unsigned>(button), False, CurrentTime);
    XSync(dpy_, False);
}

void XSession::drag(int fromX, int fromY, int toX, int toY)
{
    XTestFakeMotionEvent(dpy_, DefaultScreen(dpy_), fromX, fromY, CurrentTime);
    XTestFakeButtonEvent(dpy_, 1, True, CurrentTime);
    XSync(dpy_, False);
    constexpr int Steps = 10;
    for (int k = 1; k <= Steps; ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        // Multiplying before dividing keeps the steps even and the end exact: from 100 to 205,
        // step 3 gives 100 + 315 / 10 = 131 and step 10 gives 205.
        XTestFakeMotionEvent(dpy_, DefaultScreen(dpy_), fromX + (toX - fromX) * k / Steps, fromY + (toY - fromY) * k / Steps,
                             CurrentTime);
        // Syncing at each step makes the motions reach the server spaced out in time; left in the
        // buffer they would arrive as one burst.
        XSync(dpy_, False);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    XTestFakeButtonEvent(dpy_, 1, False, CurrentTime);
    XSync(dpy_, False);
}

bool XSession::waitUntil(const std::function<bool()> &cond, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    // The condition is tested before the clock, so it runs at least once, and once more after a
    // sleep that passed the deadline. The time-out does not interrupt a cond that is itself slow.
    while (!cond()) {
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

Geometry XSession::waitForGeometry(XID window, const std::function<bool(const Geometry &)> &pred,
                                   std::chrono::milliseconds timeout) const
{
    Geometry g;
    // g keeps the geometry of the last try, whether pred accepted it or not; the result of
    // waitUntil is not passed on.
    waitUntil([&] { return pred(g = rootGeometry(window)); }, timeout);
    return g;
}

void XSession::move(int x, int y)
{
    XTestFakeMotionEvent(dpy_, DefaultScreen(dpy_), x, y, CurrentTime);
    XSync(dpy_, False);
}

void XSession::key(const char *keysym, const char *modifierKeysym)
{
    // Names are X keysym names without the XK_ prefix, such as "Escape" or "Control_L". A code of
    // 0 tells Tap to hold no modifier.
    const KeyCode mod = modifierKeysym ? XKeysymToKeycode(dpy_, XStringToKeysym(modifierKeysym)) : 0;
    Tap(dpy_, XKeysymToKeycode(dpy_, XStringToKeysym(keysym)), mod);
    XSync(dpy_, False);
}

void XSession::type(const std::string &text)
{
    // Printable ASCII characters are their own keysyms; those on a key's second level
    // (capitals, most punctuation) take Shift, as a user types them.
    const KeyCode shift = XKeysymToKeycode(dpy_, XK_Shift_L);
    for (char ch : text) {
        // Going through unsigned char keeps a character above 127 from turning into a huge number
        // by sign extension.
        const auto sym = static_cast<KeySym>(static_cast<unsigned char>(ch));
        const KeyCode code = XKeysymToKeycode(dpy_, sym);
        // Shift is held only when the character is on the second level and not on the first: on a
        // US layout 'A' shares a key with 'a' and needs it, while a digit does not.
        const bool shifted = XkbKeycodeToKeysym(dpy_, code, 0, 0) != sym && XkbKeycodeToKeysym(dpy_, code, 0, 1) == sym;
        Tap(dpy_, code, shifted ? shift : 0);
    }
    XSync(dpy_, False);
}

void XSession::requestClose(XID window)
{
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.message_type = XInternAtom(dpy_, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy_, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the message to the client that created the
    // window. The program decides what to do with it, so follow up with waitForExit or another
    // wait to see the result.
    XSendEvent(dpy_, window, False, NoEventMask, &ev);
    XSync(dpy_, False);
}

// Reaps the process, so a second call for the same pid returns -1, as does a pid that is not our
// child. Death by a signal is reported as 128 plus its number, as shells do: SIGKILL gives 137.
int XSession::waitForExit(pid_t pid, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    int status = 0;
    while (true) {
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (r < 0 || Clock::now() >= deadline)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

double SessionScale()
{
    const char *s = std::getenv("HV_E2E_SCALE");
    // An unset or empty variable means a scale of 1. The environment is read at each call, so a
    // later change takes effect.
    return s && *s ? std::strtod(s, nullptr) : 1.0;
}

// Rounds to the nearest pixel, halves away from zero: 10 at a scale of 1.25 is 12.5 and becomes
// 13.
int Device(double logical) { return static_cast<int>(std::lround(logical * SessionScale())); }

} // namespace hvx
