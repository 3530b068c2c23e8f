// The current colour: the one operation that changes it and the controls that edit it.
#include "main_window.h"

#include "colour/channel_text.h"
#include "colour/contrast.h"
#include "controls/controls.h"
#include "controls/panel.h"
#include "controls/ui_support.h"
#include "graphics/system_colours.h"

#include <QLineEdit>

namespace hv {

namespace {

// The fields are written after the slider has moved, so this call's value has the last word over
// what a nested SetCurrentColor put there.
void ShowChannel(Panel *swatch, TrackBar *slider, QLineEdit *decimal, QLineEdit *hex, TColor pure, int value)
{
    swatch->setColor(pure);
    // Moving the slider re-enters SetCurrentColor with the sliders' combined value.
    slider->setPosition(value);
    decimal->setText(QString::fromStdString(DecimalText(value)));
    hex->setText(QString::fromStdString(HexText(value)));
}

} // namespace

// The three slider positions are the current colour; no separate copy is kept that could drift
// from them.
TColor THV::CurrentColor() const { return rgb(RTrackBar->position(), GTrackBar->position(), BTrackBar->position()); }

void THV::SetCurrentColor(TColor c)
{
    // Kept as locals because the sliders pass through mixed colours on the way. Going from
    // 10,20,30 to 200,100,50, the red slider re-enters with 200,20,30, the green one with
    // 200,100,30, and the blue one arrives at the wanted colour.
    const int r = redOf(c);
    const int g = greenOf(c);
    const int b = blueOf(c);

    PushHistory();
    DrawSaturationStrip(c);
    ShowChannel(RPanel, RTrackBar, RdEdit, RhEdit, rgb(r, 0, 0), r);
    ShowChannel(GPanel, GTrackBar, GdEdit, GhEdit, rgb(0, g, 0), g);
    ShowChannel(BPanel, BTrackBar, BdEdit, BhEdit, rgb(0, 0, b), b);

    if (RadioButton1->isChecked())
        Panel4->setColor(c);
    if (RadioButton2->isChecked())
        Panel4->setFontColor(c);
    ShowSampleContrast();

    // Flips the three colour bytes, so each channel v becomes 255 - v: 200,100,50 gives
    // 55,155,205.
    const TColor complement = c ^ 0x00FFFFFFu;
    Panel12->setColor(complement);
    SetHint(Panel12,
            tr("Дополнительный цвет ( r=%1 g=%2 b=%3 )").arg(redOf(complement)).arg(greenOf(complement)).arg(blueOf(complement)));
    UpdateTextRepresentation();
    DrawRefinePalette(c);
}

void THV::RTrackBarChange() { SetCurrentColor(CurrentColor()); }

// Reads the three decimal fields together; if they yield no colour, the current one stays.
void THV::RdEditKeyPress()
{
    if (const auto c =
            ColourFromDecimalFields(RdEdit->text().toStdString(), GdEdit->text().toStdString(), BdEdit->text().toStdString()))
        SetCurrentColor(*c);
}

void THV::RhEditKeyPress()
{
    if (const auto c =
            ColourFromHexFields(RhEdit->text().toStdString(), GhEdit->text().toStdString(), BhEdit->text().toStdString()))
        SetCurrentColor(*c);
}

// The swatch holds the red part alone, so at 200,100,50 a left click gives 200,0,0 and drops green
// and blue.
void THV::RPanelMouseDown(Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        SetCurrentColor(RPanel->color());
}

void THV::GPanelMouseDown(Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        SetCurrentColor(GPanel->color());
}

void THV::BPanelMouseDown(Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        SetCurrentColor(BPanel->color());
}

void THV::Panel12MouseDown() { SetCurrentColor(Panel12->color()); }

// Makes a grey by copying the red level to all three channels: 200,100,50 becomes 200,200,200.
void THV::N4Click()
{
    const int v = RTrackBar->position();
    SetCurrentColor(rgb(v, v, v));
}

void THV::N5Click()
{
    const int v = GTrackBar->position();
    SetCurrentColor(rgb(v, v, v));
}

void THV::N6Click()
{
    const int v = BTrackBar->position();
    SetCurrentColor(rgb(v, v, v));
}

// Takes the sample's background into the sliders, so switching the target does not overwrite it
// with the text's colour.
void THV::RadioButton1Click() { SetCurrentColor(Panel4->color()); }

void THV::RadioButton2Click() { SetCurrentColor(Panel4->fontColor()); }

// The caption doubles as the switch for sample text. Without it the text colour has no use, so the
// background becomes the target before RadioButton2 is disabled; the hint is then refreshed
// through SetCurrentColor, while the other branch refreshes it directly.
void THV::Panel4DblClick()
{
    if (!Panel4->caption().isEmpty()) {
        Panel4->setCaption(QString());
        RadioButton1->setChecked(true);
        RadioButton1Click();
        RadioButton2->setEnabled(false);
    } else {
        Panel4->setCaption(tr("Цвет текста"));
        RadioButton2->setEnabled(true);
        ShowSampleContrast();
    }
}

void THV::ShowSampleContrast()
{
    // Only text on a background has a contrast to tell.
    if (Panel4->caption().isEmpty()) {
        SetHint(Panel4, tr("Пример использования цвета"));
        return;
    }
    // The sample can hold a system colour, such as the clBtnFace it starts with, so both colours
    // are resolved to RGB first.
    const double ratio = ContrastRatio(ColorToRGB(Panel4->color()), ColorToRGB(Panel4->fontColor()));
    // Indexed by the numeric value of LevelOf's result, so the order here must match that
    // enumeration. The texts are only marked here and translated by tr when shown.
    static const char *const meets[] = {QT_TR_NOOP("ниже AA"), QT_TR_NOOP("крупный текст AA"),
                                        QT_TR_NOOP("текст AA, крупный AAA"), QT_TR_NOOP("текст AAA")};
    SetHint(Panel4,
            tr("Пример цвета: контраст %1, %2")
                .arg(QString::fromStdString(RatioText(ratio)), tr(meets[static_cast<int>(LevelOf(ratio))])));
}

void THV::N10Click() { Panel4DblClick(); }

} // namespace hv
