// The full-screen loupe, opened from the window (Ctrl+P, the window menu) or by a start
// with --pick: the desktop held still, a click on the pixel itself.
#include "main_window.h"
#include "loupe_route.h"

#include "desktop/desktop_services.h"
#include "output/text_template.h"
#include "picker/loupe.h"
#include "picker/picker_dialog.h"
#include "controls/controls.h"

#include <QComboBox>

namespace hv {

DesktopLayout CurrentDesktopLayout()
{
    DesktopLayout layout;
    const auto rect = [](const QRect &r) { return Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}; };
    layout.desktop = rect(DesktopDeviceGeometry());
    for (const QRect &monitor : MonitorDeviceGeometries())
        layout.monitors.push_back(rect(monitor));
    return layout;
}

void THV::OpenLoupe(bool toClipboard)
{
    if (Picking || ActiveLoupe)
        return;
    Picking = true;
    CaptureFailure why = CaptureFailure::Failed;
    std::unique_ptr<FrozenScreen> frozen = HoldScreen(
        *ScreenCapturer, [this](PendingCapture &pending) { return WaitForScreenCopy(pending); }, &why);
    if (!frozen) {
        Picking = false;
        if (why != CaptureFailure::None)
            Desktop().ShowError(this, TForm4::FailureText(why));
        return;
    }
    // The area taken around the pixel is the picker's own choice, shared.
    LoupeOptions options;
    options.radius = Form4 ? std::max(0, Form4->AreaBox->currentIndex()) : 0;
    options.describe = [this](TColor c) { return ExpandTemplate(ComboBox1->currentText(), c); };
    Loupe loupe(*frozen, CurrentDesktopLayout(), options);
    ActiveLoupe = &loupe;
    const std::optional<TColor> colour = loupe.Run();
    ActiveLoupe = nullptr;
    if (Form4)
        Form4->AreaBox->setCurrentIndex(loupe.Radius());
    frozen.reset();
    ReleaseFreedMemory();
    Picking = false;
    if (!colour)
        return;
    SetCurrentColor(*colour);
    if (toClipboard)
        SpeedButton2Click();
}

} // namespace hv
