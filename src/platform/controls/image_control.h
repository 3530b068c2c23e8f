#pragma once
#include "platform/graphics/canvas.h"

#include <QWidget>

#include <memory>

namespace hv {

// An image control that owns a bitmap of its own size (created on first use, white) and
// shows it without copying. A resized control keeps the pixels both sizes share; new
// ones are white. Reports mouse presses and moves in its own pixels.
class ImageControl : public QWidget {
    Q_OBJECT
public:
    explicit ImageControl(QWidget *parent = nullptr);

    Canvas &canvas();
    const Bitmap &bitmap();

signals:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    void ensureBitmap();

    Bitmap bitmap_;
    std::unique_ptr<Canvas> canvas_;
};

} // namespace hv
