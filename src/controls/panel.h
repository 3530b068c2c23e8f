#pragma once
#include "graphics/colour_value.h"
#include "controls/left_click.h"

#include <QWidget>

namespace hv {

enum class Bevel { None, Raised, Lowered };

// A panel: a colour (system colours resolved when painted), an outer and an inner
// bevel, an optional single border and a centred caption in its own font colour.
class Panel : public QWidget {
    Q_OBJECT
public:
    explicit Panel(QWidget *parent = nullptr);

    TColor color() const { return color_; }
    void setColor(TColor c);
    TColor fontColor() const { return fontColor_; }
    void setFontColor(TColor c);
    QString caption() const { return caption_; }
    void setCaption(const QString &text);
    void setBevels(Bevel outer, Bevel inner);
    Bevel outerBevel() const { return outer_; }
    void setBorderSingle(bool on);

signals:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // A left-button press and release on the panel.
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    TColor color_ = clBtnFace;
    TColor fontColor_ = 0;
    QString caption_;
    Bevel outer_ = Bevel::None;
    Bevel inner_ = Bevel::None;
    bool border_ = false;
    LeftClick click_;
};

// A bevel drawn on its parent's surface; it takes no mouse input.
class BevelShape : public QWidget {
    Q_OBJECT
public:
    explicit BevelShape(Bevel style, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Bevel style_;
};

} // namespace hv
