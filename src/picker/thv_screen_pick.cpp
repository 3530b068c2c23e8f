// The main window's screen-pick button: freezes the screen and runs the picker on it.
#include "shell/main_window.h"

#include "picker/picker_dialog.h"
#include "platform/controls/panel.h"
#include "platform/controls/picture_control.h"
#include "platform/desktop/screen_capture.h"

#include <optional>

namespace hv {

void THV::Panel11MouseDown()
{
    // Waiting for the desktop's screenshot keeps events flowing, a second press included.
    if (!Form4 || Picking)
        return;
    Picking = true;
    Panel11->setBevels(Bevel::Lowered, Bevel::None);
    Image5->move(Image5->pos() + QPoint(1, 1));
    {
        const std::optional<Bitmap> ScreenCopy = ScreenCapturer->Capture();
        const QSize screen = ScreenCopy ? QSize(ScreenCopy->width(), ScreenCopy->height()) : PrimaryScreenSize();
        // A window closed or hidden while the desktop took its time opens no picker.
        if (isVisible())
            Form4->Execute(ScreenCopy ? &*ScreenCopy : nullptr, screen, [this](TColor c) { SetCurrentColor(c); });
    }
    ReleaseFreedMemory();
    Panel11->setBevels(Bevel::Raised, Bevel::None);
    Image5->move(Image5->pos() - QPoint(1, 1));
    Picking = false;
}

} // namespace hv
