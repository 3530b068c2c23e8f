#include "controls/panel.h"

#include "controls/device_box.h"
#include "controls/qt_colours.h"
#include "graphics/system_colours.h"

#include <QMouseEvent>
#include <QPainter>

namespace hv {

namespace {

// One one-pixel frame: light on the top and left, shadow on the bottom and right.
void drawBevel(DeviceBox &box, QRect &r, Bevel style)
{
    if (style == Bevel::None)
        return;
    const QColor light = toQColor(ColorToRGB(0xFF000014));  // button highlight
    const QColor shadow = toQColor(ColorToRGB(0xFF000010)); // button shadow
    r = style == Bevel::Raised ? box.frame(r, light, shadow) : box.frame(r, shadow, light);
}

} // namespace

Panel::Panel(QWidget *parent) : QWidget(parent)
{
    // Not opaque: at a fractional scale the box may end a device pixel short of the
    // control's area, and what lies beneath shows there.
}

void Panel::setColor(TColor c)
{
    if (c == color_)
        return;
    color_ = c;
    update();
}

void Panel::setFontColor(TColor c)
{
    if (c == fontColor_)
        return;
    fontColor_ = c;
    update();
}

void Panel::setCaption(const QString &text)
{
    if (text == caption_)
        return;
    caption_ = text;
    update();
}

void Panel::setBevels(Bevel outer, Bevel inner)
{
    outer_ = outer;
    inner_ = inner;
    update();
}

void Panel::setBorderSingle(bool on)
{
    border_ = on;
    update();
}

void Panel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    {
        DeviceBox box(p, this);
        QRect r = box.box();
        if (border_)
            r = box.frame(r, Qt::black, Qt::black);
        p.fillRect(r, toQColor(ColorToRGB(color_)));
        drawBevel(box, r, outer_);
        drawBevel(box, r, inner_);
    }
    if (!caption_.isEmpty()) {
        const int frames = (border_ ? 1 : 0) + (outer_ != Bevel::None) + (inner_ != Bevel::None);
        const QRect inside = rect().adjusted(frames, frames, -frames, -frames);
        p.setPen(toQColor(ColorToRGB(fontColor_)));
        p.setFont(font());
        p.drawText(inside, Qt::AlignCenter, caption_);
    }
}

void Panel::mousePressEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    click_.press(e);
    emit mouseDown(e->button(), e->modifiers(), pos.x(), pos.y());
}

void Panel::mouseReleaseEvent(QMouseEvent *e)
{
    if (click_.release(e, rect()))
        emit clicked();
}

void Panel::mouseDoubleClickEvent(QMouseEvent *e)
{
    // The second press of a double click is a press too.
    const QPoint pos = e->position().toPoint();
    emit mouseDown(e->button(), e->modifiers(), pos.x(), pos.y());
    if (e->button() == Qt::LeftButton)
        emit doubleClicked();
}

BevelShape::BevelShape(Bevel style, QWidget *parent) : QWidget(parent), style_(style)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BevelShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    DeviceBox box(p, this);
    QRect r = box.box();
    drawBevel(box, r, style_);
}

} // namespace hv
