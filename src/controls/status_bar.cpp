/*
 * Draws a one-panel status line; a changed text schedules a repaint, which lays down background
 * and frame before the text.
 */
#include "controls/status_bar.h"

#include "controls/device_box.h"
#include "controls/qt_colours.h"
#include "graphics/system_colours.h"

#include <QPainter>

namespace hv {

StatusBar::StatusBar(QWidget *parent) : QWidget(parent) { }

void StatusBar::setText(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    update();
}

void StatusBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    {
        // The inner scope destroys the box before the text is drawn with r, the widget's own
        // rectangle.
        DeviceBox box(p, this);
        p.fillRect(box.box(), toQColor(BackColor));
        box.frame(box.box(), toQColor(ColorToRGB(0xFF000010)), toQColor(ColorToRGB(0xFF000014)));
    }
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(r.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, text_);
}

} // namespace hv
