// The main window's screen-pick button: freezes the screen and runs the picker on it.
#include "main_window.h"

#include "picker/picker_dialog.h"
#include "controls/panel.h"
#include "controls/picture_control.h"
#include "desktop/screen_capture.h"

#include <optional>

namespace hv {

namespace {

QSize SizeOf(const std::optional<Bitmap> &copy) { return copy ? QSize(copy->width(), copy->height()) : PrimaryScreenSize(); }

} // namespace

void THV::Panel11MouseDown()
{
    if (!Form4 || Picking)
        return;
    Picking = true;
    Panel11->setBevels(Bevel::Lowered, Bevel::None);
    Image5->move(Image5->pos() + QPoint(1, 1));
    {
        const auto apply = [this](TColor c) { SetCurrentColor(c); };
        // The display's own pixels are taken before the picker shows, so that it is not in
        // them; a desktop that must be asked (and may ask the user) answers while the
        // picker waits, and closing the picker gives up the request.
        std::optional<Bitmap> screenCopy = ScreenCapturer->Capture();
        std::unique_ptr<PendingCapture> pending = screenCopy ? nullptr : ScreenCapturer->Ask();
        if (!isVisible()) {
            // Closed or hidden while the display handed over its copy: no picker.
        } else if (pending && !pending->Done()) {
            connect(pending.get(), &PendingCapture::finished, Form4, [&] {
                screenCopy = std::move(pending->Copy());
                Form4->ShowOverview(screenCopy ? &*screenCopy : nullptr, SizeOf(screenCopy), pending->Failure());
            });
            Form4->ShowWaiting();
            Form4->Run(apply);
            if (!pending->Done())
                pending->Cancel();
        } else {
            if (pending)
                screenCopy = std::move(pending->Copy());
            Form4->Execute(screenCopy ? &*screenCopy : nullptr, SizeOf(screenCopy), apply,
                           pending ? pending->Failure() : CaptureFailure::Failed);
        }
    }
    ReleaseFreedMemory();
    Panel11->setBevels(Bevel::Raised, Bevel::None);
    Image5->move(Image5->pos() - QPoint(1, 1));
    Picking = false;
}

} // namespace hv
