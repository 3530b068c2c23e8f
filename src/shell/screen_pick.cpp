// The main window's screen-pick button: freezes the screen and runs the picker on it.
#include "main_window.h"
#include "loupe_route.h"

#include "picker/picker_dialog.h"
#include "controls/panel.h"
#include "controls/picture_control.h"
#include "controls/status_bar.h"
#include "desktop/screen_capture.h"

#include <QApplication>
#include <QKeyEvent>

#include <optional>

namespace hv {

namespace {

QSize SizeOf(const std::optional<Bitmap> &copy)
{
    return copy ? QSize(copy->width(), copy->height()) : DesktopDeviceGeometry().size();
}

// Escape in any of the program's windows gives up the wait.
class EscapeWithdraws : public QObject {
public:
    explicit EscapeWithdraws(QEventLoop &loop) : loop_(loop) { qApp->installEventFilter(this); }
    ~EscapeWithdraws() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape && watched->isWidgetType()) {
            loop_.quit();
            return true;
        }
        return false;
    }

private:
    QEventLoop &loop_;
};

} // namespace

bool THV::WaitingForScreenCopy() const { return !ScreenCopyWait.isNull(); }

void THV::WithdrawScreenCopy()
{
    if (ScreenCopyWait)
        ScreenCopyWait->quit();
}

bool THV::WaitForScreenCopy(PendingCapture &pending)
{
    // The main window says that it waits: the desktop copies the screen as it is, and a
    // picker shown meanwhile would be in its copy over what lies beneath.
    const QString status = StatusBar1->text();
    const bool autoHint = StatusBar1->autoHint;
    StatusBar1->autoHint = false;
    StatusBar1->setText(tr("Ожидание снимка экрана…"));
    QApplication::setOverrideCursor(Qt::BusyCursor);
    {
        QEventLoop loop;
        ScreenCopyWait = &loop;
        connect(&pending, &PendingCapture::finished, &loop, &QEventLoop::quit);
        EscapeWithdraws escape(loop);
        loop.exec();
    }
    QApplication::restoreOverrideCursor();
    StatusBar1->autoHint = autoHint;
    StatusBar1->setText(status);
    return pending.Done();
}

void THV::Panel11MouseDown()
{
    if (WaitingForScreenCopy()) {
        WithdrawScreenCopy();
        return;
    }
    if (!Form4 || Picking)
        return;
    Picking = true;
    Panel11->setBevels(Bevel::Lowered, Bevel::None);
    Image5->move(Image5->pos() + QPoint(1, 1));
    {
        // The display's own pixels are taken at once; a desktop that must be asked (and may
        // ask the user) answers while the main window waits, and a press on the button or
        // Escape gives up the request.
        CaptureFailure why = CaptureFailure::Failed;
        std::optional<Bitmap> screenCopy = TakeScreenCopy(
            *ScreenCapturer, [this](PendingCapture &pending) { return WaitForScreenCopy(pending); }, &why);
        const bool givenUp = !screenCopy && why == CaptureFailure::None;
        if (givenUp || !isVisible()) {
            // Given up, or closed or hidden meanwhile: no picker.
        } else {
            Form4->SetDesktopLayout(CurrentDesktopLayout());
            Form4->Execute(
                screenCopy ? &*screenCopy : nullptr, SizeOf(screenCopy), [this](TColor c) { SetCurrentColor(c); }, why);
        }
    }
    ReleaseFreedMemory();
    Panel11->setBevels(Bevel::Raised, Bevel::None);
    Image5->move(Image5->pos() - QPoint(1, 1));
    Picking = false;
}

} // namespace hv
