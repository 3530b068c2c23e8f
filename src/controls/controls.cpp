#include "controls/controls.h"

#include "controls/device_box.h"
#include "graphics/numbers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QStylePainter>

#include <QIcon>
#include <QPixmap>

namespace hv {

namespace {

// The sliders' own measures on top of the desktop's style.
class TrackBarStyle : public QProxyStyle {
public:
    TrackBarStyle() : QProxyStyle(QApplication::style()->name()) { }
    int pixelMetric(PixelMetric m, const QStyleOption *o, const QWidget *w) const override
    {
        // The thumb's length is its extent across a horizontal groove, as trackbars
        // count it; its width is half that.
        if (m == PM_SliderControlThickness || m == PM_SliderThickness)
            return 10;
        if (m == PM_SliderLength)
            return 6;
        return QProxyStyle::pixelMetric(m, o, w);
    }
    int styleHint(StyleHint h, const QStyleOption *o, const QWidget *w, QStyleHintReturn *r) const override
    {
        // No button jumps the thumb to the pointer (the desktop's style uses the middle).
        if (h == SH_Slider_AbsoluteSetButtons)
            return Qt::NoButton;
        return QProxyStyle::styleHint(h, o, w, r);
    }
};

// One for all sliders, owned by the application.
QStyle *SharedTrackBarStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new TrackBarStyle;
        style->setParent(qApp);
    }
    return style;
}

} // namespace

TrackBar::TrackBar(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    setStyle(SharedTrackBarStyle());
    setRange(0, 255);
    setTickPosition(QSlider::NoTicks);
    setFocusPolicy(Qt::ClickFocus);
    setSingleStep(1);
    setPageStep(2);
    connect(this, &QSlider::valueChanged, this, &TrackBar::changed);
}

RadioButton::RadioButton(const QString &caption, QWidget *parent) : QRadioButton(caption, parent)
{
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            emit click();
    });
}

CheckBox::CheckBox(const QString &caption, QWidget *parent) : QCheckBox(caption, parent)
{
    connect(this, &QCheckBox::toggled, this, &CheckBox::click);
}

SpeedButton::SpeedButton(QWidget *parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
}

void SpeedButton::setGlyph(const ScaledPicture &glyph)
{
    setIcon(PictureIcon(glyph));
    setIconSize(glyph.size());
    setToolButtonStyle(text().isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}

namespace {

// The desktop's style but for the drop-down lists' popup: a plain list. A style sheet
// would do the same at the price of the whole style-sheet machinery.
class ListPopupStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *data) const override
    {
        return hint == SH_ComboBox_Popup ? 0 : QProxyStyle::styleHint(hint, option, widget, data);
    }
};

} // namespace

QStringList ComboList::items() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        texts << itemText(i);
    return texts;
}

void ComboList::setScrollingPopup()
{
    static auto *style = new ListPopupStyle;
    setStyle(style);
}

ComboList::ComboList(QWidget *parent) : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this](int index) {
        // Choosing the entry that was already shown changes nothing.
        if (index != before_)
            emit changed();
        before_ = Unknown;
        byKeys_ = false;
    });
}

void ComboList::setFieldLook(bool on)
{
    fieldLook_ = on;
    update();
}

void ComboList::paintEvent(QPaintEvent *e)
{
    if (!fieldLook_)
        return QComboBox::paintEvent(e);
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    {
        DeviceBox box(p, this);
        p.fillRect(box.box(), palette().color(QPalette::Base));
        box.frame(box.box(), palette().color(QPalette::Mid), palette().color(QPalette::Mid));
    }
    QStyleOption arrow = opt;
    arrow.rect = QRect(width() - 16, 0, 16, height());
    p.drawPrimitive(QStyle::PE_IndicatorArrowDown, arrow);
    opt.rect = rect().adjusted(1, 1, -17, -1);
    opt.frame = false;
    p.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

void ComboList::showPopup()
{
    before_ = currentIndex();
    byKeys_ = false;
    QComboBox::showPopup();
}

void ComboList::keyPressEvent(QKeyEvent *e)
{
    before_ = currentIndex();
    byKeys_ = true;
    QComboBox::keyPressEvent(e);
    // A key that opened the list leaves the choice to it.
    if (!view()->isVisible()) {
        byKeys_ = false;
        before_ = Unknown;
    }
}

void ComboList::wheelEvent(QWheelEvent *e)
{
    before_ = currentIndex();
    byKeys_ = true;
    QComboBox::wheelEvent(e);
    byKeys_ = false;
    before_ = Unknown;
}

LinkLabel::LinkLabel(const QString &caption, const QColor &colour, QWidget *parent) : QLabel(caption, parent)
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

SpinEdit::SpinEdit(int min, int max, int value, QWidget *parent) : QSpinBox(parent)
{
    setRange(min, max);
    setValue(value);
}

int SpinEdit::typedValue() const { return SpinEditValue(text().toStdString(), minimum(), maximum()); }

} // namespace hv
