#pragma once
#include <memory>

class QWidget;

namespace hv {

// A window's opacity as one byte, 0 transparent to 255 opaque, where the desktop can
// show it. Tests put a recording one in place of the desktop's.
class WindowOpacity {
public:
    virtual ~WindowOpacity() = default;
    // Whether the desktop shows per-window opacity at all (on X11: a compositing
    // manager runs).
    virtual bool Supported() const = 0;
    virtual int Alpha() const = 0;
    virtual void SetAlpha(int alpha) = 0;
};

// The widget's own opacity, each step sent to the display server at once so that a fade
// shows every step.
class QtWindowOpacity : public WindowOpacity {
public:
    explicit QtWindowOpacity(QWidget *window) : window_(window) { }
    bool Supported() const override;
    int Alpha() const override { return alpha_; }
    void SetAlpha(int alpha) override;

private:
    QWidget *window_;
    int alpha_ = 255;
};

} // namespace hv
