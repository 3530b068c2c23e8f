/*
 * Builds the strip along the top of the window: its frame and pictures, the icon and the four
 * buttons at the right. The background is created first and the icon and buttons after it, so they
 * lie on top. The pictures let the mouse through, which leaves presses on the bare strip to the
 * window.
 */
#include "main_window.h"

#include "layout_helpers.h"
#include "pictures.h"
#include "controls/picture_control.h"

namespace hv {

void THV::BuildTitleStrip()
{
    Bevel1 = Place<BevelShape>(this, "Bevel1", {0, 0, 382, 23}, Bevel::Raised);

    // The pictures on the strip only decorate the window's own surface.
    Image8 = Place<PictureControl>(this, "Image8", {-5, -5, 392, 33}, Picture("title"));
    Image8->setMouseTransparent(true);
    // Starts hidden, as does TileCover.
    Image9 = Place<PictureControl>(this, "Image9", {-5, -5, 44, 33}, Picture("tile"));
    Image9->setMouseTransparent(true);
    Image9->hide();
    // Paints nothing and takes no press itself: a press on it is the window's, and drags.
    TileCover = new QWidget(this);
    TileCover->setObjectName("TileCover");
    TileCover->hide();

    Panel29 = PlacePanel(this, "Panel29", {9, 3, 16, 16}, 0x00FF8C8C, Bevel::None, Bevel::None);
    Image7 = Place<PictureControl>(Panel29, "Image7", {0, 0, 16, 16}, Picture("icon"));

    // The references lead to the window's members, so the loop fills Panel30 to Panel33 and
    // Image10 to Image13 directly.
    struct Button {
        Panel *&panel;
        PictureControl *&image;
        const char *panelName;
        const char *imageName;
        int left;
        const char *picture;
        QString hint;
    };
    const Button buttons[] = {
        {Panel33, Image13, "Panel33", "Image13", 303, "button_ontop", tr("Включение/отключение режима \"поверх всех\"")},
        {Panel31, Image11, "Panel31", "Image11", 322, "button_hide", tr("Свернуть")},
        {Panel32, Image12, "Panel32", "Image12", 341, "button_compact", tr("Уменьшить")},
        {Panel30, Image10, "Panel30", "Image10", 360, "button_close", tr("Закрыть")},
    };
    for (const Button &b : buttons) {
        b.panel = PlacePanel(this, b.panelName, {b.left, 4, 14, 14}, BackColor, Bevel::None, Bevel::None);
        // The picture is five pixels larger than the panel on each side, 14 + 10 = 24, and the
        // panel clips that margin away. The hint goes on the picture because it covers the whole
        // panel.
        b.image = Place<PictureControl>(b.panel, b.imageName, {-5, -5, 24, 24}, Picture(b.picture));
        SetHint(b.image, b.hint);
    }
}

} // namespace hv
