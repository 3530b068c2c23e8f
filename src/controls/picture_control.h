#pragma once
#include "controls/left_click.h"
#include "controls/scaled_picture.h"

#include <QWidget>

namespace hv {

// A fixed picture drawn with transparency over its parent, in the rendering made for the
// window's density (it follows the window to another screen). Reports presses, clicks and
// double clicks.
class PictureControl : public QWidget {
    Q_OBJECT
public:
    explicit PictureControl(const ScaledPicture &picture, QWidget *parent = nullptr);

    // A picture that only decorates its parent's surface lets the mouse through.
    void setMouseTransparent(bool on) { setAttribute(Qt::WA_TransparentForMouseEvents, on); }
    // Drawn to fill the control, whatever its size, rather than at the picture's own.
    void setStretched(bool on)
    {
        stretched_ = on;
        update();
    }

signals:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    ScaledPicture picture_;
    LeftClick click_;
    bool stretched_ = false;
};

} // namespace hv
