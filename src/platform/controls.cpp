/*
 * Adapts Qt's widgets to the program's own signals and defaults. The constructors forward Qt's
 * signals as changed or click, so handlers connect to those instead.
 */
#include "controls.h"

#include "numbers.h"

#include <QIcon>
#include <QPixmap>

namespace hv {

TrackBar::TrackBar(QWidget *parent)
    : QSlider(Qt::Horizontal, parent)
{
    setRange(0, 255);
    setTickPosition(QSlider::NoTicks);
    setFocusPolicy(Qt::NoFocus);
    setPageStep(2);
    // Connected after the range is set, so the setup itself announces nothing.
    connect(this, &QSlider::valueChanged, this, &TrackBar::changed);
}

RadioButton::RadioButton(const QString &caption, QWidget *parent)
    : QRadioButton(caption, parent)
{
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        // Switching one button of a group turns another off; only the one turned on emits click.
        if (on)
            emit click();
    });
}

CheckBox::CheckBox(const QString &caption, QWidget *parent)
    : QCheckBox(caption, parent)
{
    // Unlike the radio button, this reports both switching on and switching off.
    connect(this, &QCheckBox::toggled, this, &CheckBox::click);
}

SpeedButton::SpeedButton(QWidget *parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
}

void SpeedButton::setGlyph(const QImage &glyph)
{
    setIcon(QIcon(QPixmap::fromImage(glyph)));
    setIconSize(glyph.size());
    // The style is chosen from the text present now, so a caption has to be set before the glyph.
    setToolButtonStyle(text().isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}

ComboList::ComboList(QWidget *parent)
    : QComboBox(parent)
{
    // activated follows a user's choice, even of the same item, but not a change made by code.
    connect(this, &QComboBox::activated, this, &ComboList::changed);
}

LinkLabel::LinkLabel(const QString &caption, const QColor &colour, QWidget *parent)
    : QLabel(caption, parent)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, colour);
    setPalette(pal);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mousePressEvent(QMouseEvent *e) { click_.press(e); }

void LinkLabel::mouseReleaseEvent(QMouseEvent *e)
{
    if (click_.release(e, rect()))
        emit clicked();
}

SpinEdit::SpinEdit(int min, int max, int value, QWidget *parent)
    : QSpinBox(parent)
{
    // The range goes first, as setValue would clamp to the old limits.
    setRange(min, max);
    setValue(value);
}

// Reads the text as it stands, so a half-typed entry counts too.
int SpinEdit::Value() const { return SpinEditValue(text().toStdString(), minimum(), maximum()); }

} // namespace hv
