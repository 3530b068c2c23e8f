// The window's own chrome: dragging by bare spots, the fade, closing, the compact tile,
// stay-on-top and the window menu's forwarders.
#include "main_window.h"

#include "about/about_box.h"
#include "fade.h"
#include "desktop/desktop_services.h"
#include "controls/panel.h"
#include "controls/picture_control.h"
#include "desktop/window_opacity.h"
#include "desktop/window_placement.h"
#include "desktop/window_styles.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTimer>

namespace hv {

namespace {
constexpr QSize FullSize{382, 497};
constexpr QSize TileSize{34, 23};
} // namespace

void THV::mousePressEvent(QMouseEvent *e)
{
    // Only presses on the window's own surface arrive here: the title strip, or the
    // whole tile when compact. Controls keep theirs. A short click only focuses the
    // window: the move waits until the pointer really drags.
    if (e->button() == Qt::LeftButton) {
        PressedAt = e->globalPosition();
        MoveRequested = false;
        OwnMoveFrom.reset();
    }
}

void THV::mouseMoveEvent(QMouseEvent *e)
{
    if (!PressedAt || !(e->buttons() & Qt::LeftButton))
        return;
    const QPoint moved = (e->globalPosition() - *PressedAt).toPoint();
    if (OwnMoveFrom) {
        move(*OwnMoveFrom + moved);
        return;
    }
    if (moved.manhattanLength() < QApplication::startDragDistance())
        return;
    if (MovesItselfWhenDragged()) {
        OwnMoveFrom = pos();
        move(*OwnMoveFrom + moved);
        return;
    }
    // From the press point, so that the spot taken stays under the pointer however late
    // this comes.
    MoveRequested = StartWindowMove(this, *PressedAt);
    PressedAt.reset();
}

void THV::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // Our own release means the window manager had not taken the pointer yet: a move it
    // starts now would follow the pointer with no button held.
    if (MoveRequested)
        CancelWindowMove(this);
    PressedAt.reset();
    MoveRequested = false;
    OwnMoveFrom.reset();
}

void THV::mouseDoubleClickEvent(QMouseEvent *)
{
    // No maximise box and no system menu: a double click on a bare spot does nothing.
}

void THV::Image10Click()
{
    Closing = true;
    if (!Timer1->isActive())
        Timer1->start();
}

void THV::Timer1Timer()
{
    if (Opacity->Supported()) {
        const FadeStep step = NextFadeStep(Opacity->Alpha(), Closing);
        if (step.finished)
            Timer1->stop();
        if (step.close) {
            Timer1->stop();
            close();
        }
        Opacity->SetAlpha(step.alpha);
        return;
    }
    // Without opacity the window is plainly shown; the timer has nothing more to do,
    // and a timer left running would wake the program fifty times a second for good.
    Timer1->stop();
    if (Closing)
        close();
    else
        Opacity->SetAlpha(255);
}

bool THV::Compact() const { return width() <= 100; }

void THV::Image7DblClick()
{
    if (!Compact()) {
        SetFixedSizeInPlace(this, TileSize);
        Image9->show();
        FitTileToWindow();
        SetStayOnTop(this, true);
        N11->setVisible(false);
    } else {
        Image9->hide();
        FitTileToWindow();
        SetFixedSizeInPlace(this, FullSize);
        N11->setVisible(true);
        if (!N11->isChecked())
            SetStayOnTop(this, false);
    }
}

void THV::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    FitTileToWindow();
}

// Some window managers give every window a smallest size (sway: 75 x 50), larger than the
// tile: the tile's picture is then drawn larger to fill it, over the body, and a press
// anywhere on it but the icon still drags.
void THV::FitTileToWindow()
{
    if (!Image9 || !TileCover)
        return;
    const bool larger = !Image9->isHidden() && (width() > TileSize.width() || height() > TileSize.height());
    if (!larger) {
        TileCover->hide();
        Image9->setStretched(false);
        Image9->setGeometry(-5, -5, TileSize.width() + 10, TileSize.height() + 10);
        return;
    }
    const double sx = double(width()) / TileSize.width(), sy = double(height()) / TileSize.height();
    Image9->setStretched(true);
    Image9->setGeometry(QRectF(-5 * sx, -5 * sy, (TileSize.width() + 10) * sx, (TileSize.height() + 10) * sy).toAlignedRect());
    TileCover->setGeometry(rect());
    TileCover->show();
    TileCover->raise();
    Image9->raise();
    Panel29->raise();
}

void THV::N11Click()
{
    const bool on = !IsStayOnTop(this);
    SetStayOnTop(this, on);
    N11->setChecked(on);
}

void THV::N15Click() { Image7DblClick(); }

void THV::N12Click() { Image3Click(); }

void THV::N14Click() { Image10Click(); }

void THV::Image3Click()
{
    Desktop().Beep();
    if (Form5)
        Form5->exec();
}

void THV::WireChrome()
{
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(20);
    connect(Timer1, &QTimer::timeout, this, &THV::Timer1Timer);

    connect(Image10, &PictureControl::clicked, this, &THV::Image10Click);
    connect(Image12, &PictureControl::clicked, this, &THV::Image7DblClick);
    connect(Image13, &PictureControl::clicked, this, &THV::N11Click);
    connect(Image7, &PictureControl::doubleClicked, this, &THV::Image7DblClick);
    connect(Image3, &PictureControl::clicked, this, &THV::Image3Click);
    connect(N15, &QAction::triggered, this, &THV::N15Click);
    // Once the key or the menu is done with: the loupe takes the keys and the pointer.
    connect(N18, &QAction::triggered, this, [this] { QTimer::singleShot(0, this, [this] { OpenLoupe(); }); });
    connect(N11, &QAction::triggered, this, &THV::N11Click);
    connect(N12, &QAction::triggered, this, &THV::N12Click);
    connect(N14, &QAction::triggered, this, &THV::N14Click);
}

} // namespace hv
