// The palettes on the main window: drawing them and picking from them.
#include "main_window.h"

#include "palettes/generated_palettes.h"
#include "palettes/named_colours.h"
#include "palettes/picture_palettes.h"
#include "controls/colour_dialog.h"
#include "controls/controls.h"
#include "controls/image_control.h"
#include "controls/memo.h"
#include "controls/page_control.h"
#include "controls/panel.h"

namespace hv {

void THV::DrawHueAndGrayPalettes()
{
    DrawHuePalette(aPalImage1->canvas());
    DrawGrayPalette(cPalImage1->canvas());
}

void THV::DrawSaturationStrip(TColor c) { hv::DrawSaturationStrip(Image6->canvas(), c); }

void THV::DrawRefinePalette(TColor c) { hv::DrawRefinePalette(bPalImage2->canvas(), c); }

void THV::DrawWebPalette()
{
    std::vector<std::string> codes;
    codes.reserve(static_cast<std::size_t>(Memo4->lines.size()));
    for (const QString &line : Memo4->lines)
        codes.push_back(line.toStdString());
    hv::DrawWebPalette(aPalImage4->canvas(), codes);
}

void THV::DrawPicturePalettes()
{
    DrawRingPicture(aPalImage2->canvas());
    DrawFlowPicture(cPalImage2->canvas());
}

void THV::aPalImage1MouseDown(ImageControl *sender, int x, int y) { SetCurrentColor(sender->bitmap().pixel(x, y)); }

void THV::ColorBox1Change()
{
    const int index = ColorBox1->currentIndex();
    if (index < 0)
        return;
    TColor c = ColorBox1->itemData(index).toUInt();
    if (index == 0 && ColorBox1->ChosenFromOpenList()) {
        // The custom entry chosen from the opened list asks for its colour first; keys
        // passing over it on the closed list just take the colour it has.
        const auto chosen = ColorDialog1->Execute(c, this);
        if (!chosen)
            return;
        c = *chosen;
        SetCustomColourEntry(c);
    }
    SetCurrentColor(c);
}

void THV::Panel13Click(Panel *sender) { SetCurrentColor(sender->color()); }

void THV::PageControl1Change()
{
    if (PageControl1->activePageIndex() != 4)
        return;
    const TColor start = RadioButton1->isChecked() ? Panel4->color() : Panel4->fontColor();
    if (const auto chosen = ColorDialog1->Execute(start, this))
        SetCurrentColor(*chosen);
    PageControl1->setActivePageIndex(0);
}

} // namespace hv
