#pragma once
// Standard controls with the event order the program relies on.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

#include "controls/left_click.h"
#include "controls/scaled_picture.h"

namespace hv {

// A horizontal slider 0..255 whose change event runs at once whenever its position
// changes, by the user or by code, and never when it is set to the position it has.
// A click gives it the focus (it is no tab stop) and the arrow keys then move it by one;
// its thumb is 10 pixels long across the groove; the middle button does nothing.
class TrackBar : public QSlider {
    Q_OBJECT
public:
    explicit TrackBar(QWidget *parent = nullptr);
    int position() const { return value(); }
    void setPosition(int p) { setValue(p); }

signals:
    void changed();
};

// A radio button whose click handler runs whenever it becomes checked, by the user or by
// code; checking it unchecks its siblings.
class RadioButton : public QRadioButton {
    Q_OBJECT
public:
    RadioButton(const QString &caption, QWidget *parent = nullptr);

signals:
    void click();
};

// A check box whose click handler runs on every change of its state.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    CheckBox(const QString &caption, QWidget *parent = nullptr);

signals:
    void click();
};

// A flat button with an optional glyph and caption.
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit SpeedButton(QWidget *parent = nullptr);
    void setGlyph(const ScaledPicture &glyph);
};

// A drop-down list whose change event runs only when the user picks another item than
// the one shown; setting the selected index from code raises none.
class ComboList : public QComboBox {
    Q_OBJECT
public:
    explicit ComboList(QWidget *parent = nullptr);
    void showPopup() override;
    // Whether the change came from the opened list (not from keys or the wheel on the
    // closed one).
    bool ChosenFromOpenList() const { return !byKeys_; }
    // Drawn as a field in its base colour with the arrow beside it, rather than as a
    // button face.
    void setFieldLook(bool on);
    // Opens as a scrolling list of maxVisibleItems() entries under the field, rather
    // than as a menu as tall as the screen.
    void setScrollingPopup();
    // The items' texts, in order.
    QStringList items() const;

signals:
    void changed();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    static constexpr int Unknown = -2;
    bool fieldLook_ = false;
    int before_ = Unknown;
    bool byKeys_ = false;
};

// A spin edit whose value is what its text stands for at the moment it is read, typed
// text included: a whole number kept within the range, anything else the minimum.
class SpinEdit : public QSpinBox {
    Q_OBJECT
public:
    SpinEdit(int min, int max, int value, QWidget *parent = nullptr);
    int typedValue() const;
};

// A label that reads as a link: underlined, in its own colour, with the hand pointer;
// reports a left click.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString &caption, const QColor &colour, QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    LeftClick click_;
};

} // namespace hv
