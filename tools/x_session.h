#pragma once
// Drives and reads a real X display from outside the program: start it, wait for its
// window, send real input through XTest, read the screen back.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

typedef struct _XDisplay Display;
typedef unsigned long XID;

namespace hvx {

using Clock = std::chrono::steady_clock;

// The scale the session shows the program at (HV_E2E_SCALE: QT_SCALE_FACTOR or Xft.dpi / 96),
// and a length in the program's logical pixels as the screen's device pixels.
double SessionScale();
int Device(double logical);

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb; // 0x00RRGGBB per pixel, row-major

    // Outside the picture (a failed grab is empty): a value no 24-bit colour has.
    static constexpr std::uint32_t Outside = 0xFF000000u;

    std::uint32_t at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return Outside;
        return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
    bool operator==(const Image &o) const = default;
};

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

class XSession {
public:
    XSession(); // opens $DISPLAY; throws std::runtime_error when it cannot
    ~XSession();
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    Display *display() const { return dpy_; }
    int screenWidth() const;
    int screenHeight() const;

    // Starts a program in a folder. Call before waiting for its window.
    pid_t launch(const std::string &program, const std::string &workdir);
    // The same with extra environment variables ("NAME=value"), when uid is not -1 as
    // that user (and its own group), and with arguments.
    pid_t launch(const std::string &program, const std::string &workdir, const std::vector<std::string> &env,
                 uid_t uid = static_cast<uid_t>(-1), const std::vector<std::string> &args = {});

    // Ends every program this session started that is still running (SIGKILL), and reaps it.
    void killLaunched();

    // Waits for a top-level window of the given size to be mapped, listening to the X
    // server's notifications (no polling). Returns 0 on time-out.
    XID waitForMappedWindow(int width, int height, std::chrono::milliseconds timeout);

    // Waits for an override-redirect window (a menu, a tooltip) to be mapped; 0 on time-out.
    XID waitForMappedPopup(std::chrono::milliseconds timeout);
    // Waits until some client holds the keyboard grab, as an open menu does once it takes
    // the keys; keys sent before that go elsewhere.
    bool waitForKeyboardGrab(std::chrono::milliseconds timeout) const;
    // Waits until no client holds the pointer, as a window manager does until it has seen
    // the end of a move; a click sent before that goes to the manager and is lost.
    bool waitForPointerFree(std::chrono::milliseconds timeout) const;
    // Waits until the keyboard focus is in this window (or one inside it): keys sent
    // before the window manager has given it the focus go elsewhere.
    bool waitForFocus(XID window, std::chrono::milliseconds timeout) const;
    // The first viewable window anywhere in the tree with this WM_CLASS class and at most
    // this size; 0 when there is none.
    XID findWindow(const std::string &wmClass, int maxWidth, int maxHeight) const;
    bool isViewable(XID window) const;

    // The window's opacity (_NET_WM_WINDOW_OPACITY scaled to 0..255) at each change from
    // now on, until it is fully opaque (255) or removed (-1 ends the list), the window
    // goes, or time runs out. The window must have come through waitForMappedWindow.
    std::vector<int> opacitySteps(XID window, std::chrono::milliseconds timeout);

    Geometry rootGeometry(XID window) const;
    // A window list the window manager keeps on the root ("_NET_CLIENT_LIST", ...).
    std::vector<XID> windowList(const char *property) const;
    std::vector<std::string> netWmState(XID window) const;
    // Whether the window manager lists this atom (a window state, say) in _NET_SUPPORTED.
    bool managerSupports(const char *atom) const;
    // The window's icons as it gives them (_NET_WM_ICON), each with its alpha in the top byte.
    std::vector<Image> netWmIcons(XID window) const;

    Image grab(int x, int y, int width, int height) const;
    // The same of a window's own pixels (x, y inside it), read from its top-level (its
    // frame, where a window manager frames it): where the server keeps each top-level's
    // picture apart (XWayland), the root holds none of them.
    Image grabWindow(XID window, int x, int y, int width, int height) const;
    // Grabs until the picture holds still (two equal grabs 50 ms apart) or time runs out.
    Image grabSettled(int x, int y, int width, int height, std::chrono::milliseconds timeout) const;
    // Waits until pred holds for a fresh grab of the region; returns the last grab.
    Image waitForImage(int x, int y, int width, int height, const std::function<bool(const Image &)> &pred,
                       std::chrono::milliseconds timeout) const;

    void click(int x, int y, int button = 1);
    // Presses at one point, moves the pointer to another in small steps and releases.
    void drag(int fromX, int fromY, int toX, int toY);
    // Waits until pred holds for the window's place on the screen; returns the last one.
    Geometry waitForGeometry(XID window, const std::function<bool(const Geometry &)> &pred,
                             std::chrono::milliseconds timeout) const;
    void move(int x, int y);
    void key(const char *keysym, const char *modifierKeysym = nullptr);
    void type(const std::string &text);

    // Checks cond every 10 ms until it holds or time runs out; whether it held.
    static bool waitUntil(const std::function<bool()> &cond, std::chrono::milliseconds timeout);

    // Asks the window to close as a window manager's close button would.
    void requestClose(XID window);
    // Waits for the process to end; returns its exit status, or -1 on time-out.
    static int waitForExit(pid_t pid, std::chrono::milliseconds timeout);

private:
    Display *dpy_ = nullptr;
    std::vector<pid_t> launched_;
};

} // namespace hvx
