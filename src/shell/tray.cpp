// The window's icon in the notification area and hiding to it. Where the desktop has no
// notification area, hiding would lose the window: it keeps a taskbar entry and
// "Свернуть" minimises it, until an area appears.
#include "main_window.h"

#include "about/about_box.h"
#include "output/template_editor.h"
#include "picker/loupe.h"
#include "picker/picker_dialog.h"
#include "pictures.h"
#include "desktop/notification_area.h"
#include "controls/picture_control.h"
#include "desktop/window_activation.h"
#include "desktop/window_placement.h"
#include "desktop/window_presence.h"
#include "desktop/window_styles.h"
#include "desktop/tray_icon.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QPixmap>
#include <QTimer>

namespace hv {

void THV::CreateTrayIcon()
{
    xTrayIcon1 = new TxTrayIcon(this);
    xTrayIcon1->setObjectName("xTrayIcon1");
    xTrayIcon1->SetActive(true);
    xTrayIcon1->SetIcon(PictureIcon(Picture("tray_icon")));
    xTrayIcon1->SetHint(QStringLiteral("Huvelo"));
    xTrayIcon1->SetPopupMenu(PopupMenu4);
    xTrayIcon1->OnClick = [this](TxTrayIcon *) { xTrayIcon1Click(); };
    xTrayIcon1->Loaded();

    SetTaskbarEntry(this, !TrayArea().Available());
    KeepOnScreen(this);
    HoldPlace(this);
    connect(&TrayArea(), &NotificationArea::availabilityChanged, this, &THV::TrayAvailabilityChanged);
    connect(Image11, &PictureControl::clicked, this, &THV::xTrayIcon1Click);
    connect(N16, &QAction::triggered, this, &THV::xTrayIcon1Click);
}

void THV::xTrayIcon1Click()
{
    if (WindowShown) {
        WindowShown = false;
        // Open dialogs end as cancelled, and so do a wait for the desktop's copy and the loupe.
        WithdrawScreenCopy();
        if (ActiveLoupe)
            ActiveLoupe->Cancel();
        for (QDialog *dialog : std::initializer_list<QDialog *>{Form2, Form4, Form5})
            if (dialog && dialog->isVisible())
                dialog->reject();
        if (TrayArea().Available())
            hide();
        else
            showMinimized();
    } else {
        WindowShown = true;
        if (isMinimized())
            showNormal();
        else
            show();
        raise();
        activateWindow();
    }
}

void THV::ComeForward(const std::string &startupId)
{
    if (!WindowShown)
        xTrayIcon1Click();
    else if (isMinimized())
        showNormal();
    ActivateWindow(this, startupId);
}

void THV::PickOnRequest()
{
    QTimer::singleShot(0, this, [this] {
        // A picker already open comes forward instead of a second one; while the desktop
        // is still asked for its copy, the window that waits does.
        if (Form4 && Form4->isVisible()) {
            Form4->raise();
            ActivateWindow(Form4, {});
        } else if (WaitingForScreenCopy()) {
            ComeForward({});
        } else if (!QApplication::activeModalWidget()) {
            OpenLoupe(true);
        }
    });
}

void THV::TrayAvailabilityChanged()
{
    const bool tray = TrayArea().Available();
    SetTaskbarEntry(this, !tray);
    if (WindowShown)
        return;
    // A window put away the other way moves to the way that is possible now.
    if (tray && isMinimized()) {
        hide();
        setWindowState(windowState() & ~Qt::WindowMinimized);
    } else if (!tray && !isVisible()) {
        showMinimized();
    }
}

void THV::changeEvent(QEvent *e)
{
    // Brought back from the taskbar rather than by our own toggle.
    if (e->type() == QEvent::WindowStateChange && !WindowShown && isVisible() && !isMinimized())
        WindowShown = true;
    QWidget::changeEvent(e);
}

} // namespace hv
