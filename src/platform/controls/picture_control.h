#pragma once
#include "platform/controls/left_click.h"

#include <QImage>
#include <QWidget>

namespace hv {

// A fixed picture drawn with transparency over its parent. Reports presses, clicks and
// double clicks.
class PictureControl : public QWidget {
    Q_OBJECT
public:
    explicit PictureControl(const QImage &picture, QWidget *parent = nullptr);

    // A picture that only decorates its parent's surface lets the mouse through.
    void setMouseTransparent(bool on) { setAttribute(Qt::WA_TransparentForMouseEvents, on); }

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
    QImage picture_;
    LeftClick click_;
};

} // namespace hv
