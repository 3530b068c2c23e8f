// The status line and the pictures that read out the colour under the pointer.
#include "main_window.h"

#include "controls/controls.h"
#include "controls/image_control.h"
#include "controls/status_bar.h"
#include "controls/ui_support.h"

namespace hv {

void THV::ShowPixelHint(ImageControl *image, int x, int y, const QString &prefix)
{
    if (!CheckBox1->isChecked())
        return;
    const TColor c = image->bitmap().pixel(x, y);
    SetHint(image, QStringLiteral("%1 ( r=%2 g=%3 b=%4 )").arg(prefix).arg(redOf(c)).arg(greenOf(c)).arg(blueOf(c)));
}

namespace {

// An empty cell or a gap of a strip reads out nothing, whether the switch is on or off.
bool EmptyCell(ImageControl *strip, int x, int y)
{
    if (strip->bitmap().pixel(x, y) != BackColor)
        return false;
    SetHint(strip, QString());
    return true;
}

} // namespace

void THV::Image1MouseMove(int x, int y)
{
    if (!EmptyCell(Image1, x, y))
        ShowPixelHint(Image1, x, y, tr("Пользовательская палитра"));
}

void THV::Image2MouseMove(int x, int y)
{
    if (!EmptyCell(Image2, x, y))
        ShowPixelHint(Image2, x, y, tr("Предыдущие и смежные цвета"));
}

void THV::CheckBox1Click()
{
    StatusBar1->autoHint = CheckBox1->isChecked();
    if (!StatusBar1->autoHint)
        StatusBar1->setText(tr("Для активизации подсказки включите галочку справа"));
}

void THV::ShowApplicationHint(const QString &hint)
{
    if (StatusBar1->autoHint)
        StatusBar1->setText(hint);
}

} // namespace hv
