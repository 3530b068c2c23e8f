// The status line and the pictures that read out the colour under the pointer.
#include "shell/main_window.h"

#include "platform/controls.h"
#include "platform/image_control.h"
#include "platform/status_bar.h"
#include "platform/ui_support.h"

namespace hv {

// Reads the control's bitmap at x, y without a bounds check here, so callers pass a position
// inside it.
void THV::ShowPixelHint(ImageControl *image, int x, int y, const QString &prefix)
{
    if (!CheckBox1->isChecked())
        return;
    const TColor c = image->bitmap().pixel(x, y);
    SetHint(image, QStringLiteral("%1 ( r=%2 g=%3 b=%4 )").arg(prefix).arg(redOf(c)).arg(greenOf(c)).arg(blueOf(c)));
}

void THV::CheckBox1Click()
{
    // The flag changes first: once it is false, ShowApplicationHint drops incoming hints and the
    // prompt set below is not overwritten by them.
    StatusBar1->autoHint = CheckBox1->isChecked();
    if (!StatusBar1->autoHint)
        StatusBar1->setText(QStringLiteral("Для активизации подсказки включите галочку справа"));
}

void THV::ShowApplicationHint(const QString &hint)
{
    if (StatusBar1->autoHint)
        StatusBar1->setText(hint);
}

} // namespace hv
