#pragma once
#include <QPixmap>
#include <QWidget>

namespace hv {

// A fixed picture (an SVG resource rendered once at the control's size), drawn with
// transparency over its parent. Reports clicks and double clicks.
class PictureControl : public QWidget {
    Q_OBJECT
public:
    PictureControl(const QString &svgResource, QWidget *parent = nullptr);

    // A picture that only decorates its parent's surface lets the mouse through.
    void setMouseTransparent(bool on) { setAttribute(Qt::WA_TransparentForMouseEvents, on); }

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    QString resource_;
    QPixmap pixmap_;
    bool pressed_ = false;
};

// Renders an SVG resource to a pixmap of the given size.
QPixmap RenderSvg(const QString &svgResource, QSize size);

} // namespace hv
