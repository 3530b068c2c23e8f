/*
 * Draws a panel from the outside in: an optional black border, the fill, an outer and an inner
 * bevel, then a caption centred in what is left. The setters store their value and schedule a
 * repaint, so several changes in a row can share one paint. Mouse events become signals, with
 * click_ deciding on release whether a click took place. BevelShape puts the same bevel drawing on
 * a widget of its own.
 */
#include "platform/controls/panel.h"

#include "platform/controls/qt_colours.h"
#include "platform/graphics/system_colours.h"

#include <QMouseEvent>
#include <QPainter>

namespace hv {

namespace {

// One 1-pixel frame: light on the top and left, shadow on the bottom and right.
void drawBevel(QPainter &p, QRect &r, Bevel style)
{
    if (style == Bevel::None)
        return;
    const QColor light = toQColor(ColorToRGB(0xFF000014)); // button highlight
    const QColor shadow = toQColor(ColorToRGB(0xFF000010)); // button shadow
    const QColor &topLeft = style == Bevel::Raised ? light : shadow;
    const QColor &bottomRight = style == Bevel::Raised ? shadow : light;
    // Top and left go first, so the bottom and right lines own the two corners they share with
    // them.
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    // The caller's rectangle shrinks as well, which puts the next bevel inside this one;
    // Bevel::None returns before this and takes no room.
    r.adjust(1, 1, -1, -1);
}

} // namespace

Panel::Panel(QWidget *parent)
    : QWidget(parent)
{
    // Qt then leaves the old background in place, so paintEvent has to cover the whole widget; its
    // border and fill do.
    setAttribute(Qt::WA_OpaquePaintEvent);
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
    QRect r = rect();
    if (border_) {
        p.fillRect(r, Qt::black);
        r.adjust(1, 1, -1, -1);
    }
    p.fillRect(r, toQColor(ColorToRGB(color_)));
    drawBevel(p, r, outer_);
    drawBevel(p, r, inner_);
    if (!caption_.isEmpty()) {
        p.setPen(toQColor(ColorToRGB(fontColor_)));
        p.setFont(font());
        // With the border and two bevels, each taking a pixel a side, a 100 x 40 panel leaves 94 x
        // 34 here.
        p.drawText(r, Qt::AlignCenter, caption_);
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

BevelShape::BevelShape(Bevel style, QWidget *parent)
    : QWidget(parent)
    , style_(style)
{
    // Presses go to whatever lies beneath the shape.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BevelShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QRect r = rect();
    drawBevel(p, r, style_);
}

} // namespace hv
