/*
 * Builds the main window's controls at fixed pixel positions and stores them in the window's
 * members. BuildPages has to run first, since it makes Panel2, the parent of the panels the other
 * Build methods place. Down to the sample panel, the page control and the panels below it overlap
 * by one pixel (Panel5 covers 173 to 254, Panel6 starts at 253), so a change of one height moves
 * everything beneath. Qt stacks later siblings over earlier ones, which makes the order of
 * creation matter where controls overlap.
 */
#include "main_window.h"

#include "layout_helpers.h"
#include "colour/colour_strip.h"
#include "controls/controls.h"
#include "controls/image_control.h"
#include "controls/memo.h"
#include "controls/page_control.h"
#include "pictures.h"
#include "controls/picture_control.h"
#include "controls/status_bar.h"
#include "controls/swatch_icon.h"
#include "graphics/system_colours.h"
#include "palettes/generated_palettes.h"
#include "palettes/named_colours.h"

#include <QLineEdit>

#include <limits>

namespace hv {

namespace {

// The name becomes the control's name through Place; the hint is what tells the user which palette
// this is.
ImageControl *PlaceImage(QWidget *parent, const char *name, QRect geometry, const QString &hint)
{
    auto *image = Place<ImageControl>(parent, name, geometry);
    SetHint(image, hint);
    return image;
}

QLineEdit *PlaceField(QWidget *parent, const char *name, QRect geometry)
{
    auto *field = Place<QLineEdit>(parent, name, geometry);
    SetFieldColours(field);
    field->setTextMargins(0, 0, 0, 0);
    return field;
}

// The swatch an entry of the named-colour list shows beside its name.
QIcon SwatchIcon(TColor c) { return ColourSwatchIcon(toQColor(ColorToRGB(c))); }

QIcon TabIcon(const char *picture) { return PictureIcon(Picture(picture)); }

} // namespace

void THV::BuildPages()
{
    Panel2 = PlacePanel(this, "Panel2", {0, 24, 382, 473}, BackColor, Bevel::None, Bevel::Raised);
    PageControl1 = Place<PageControl>(Panel2, "PageControl1", {4, 8, 373, 166});

    QWidget *hues = PageControl1->addPage(tr("Оттенки"), TabIcon("tab_hues"), "TabSheet1");
    aPalImage1 = PlaceImage(hues, "aPalImage1", {2, 6, 256, 128}, tr("Палитра градации оттенков"));

    QWidget *flow = PageControl1->addPage(tr("Перетекание"), TabIcon("tab_flow"), "TabSheet2");
    aPalImage2 = PlaceImage(flow, "aPalImage2", {2, 6, 128, 128}, tr("Круговая палитра "));
    cPalImage2 = PlaceImage(flow, "cPalImage2", {137, 6, 120, 128}, tr("Палитра перетекания"));
    // Of the palette images only aPalImage1, aPalImage2 and cPalImage2 exist by now; those of the
    // HTML page and of Panel9 are made later, so the drawing must not touch them here.
    DrawPicturePalettes();

    QWidget *basis = PageControl1->addPage(tr("Базис"), TabIcon("tab_basis"), "TabSheet3");
    ColorBox1 = Place<ComboList>(basis, "ColorBox1", {8, 8, 249, 22});
    SetHint(ColorBox1, tr("Базисные и системные цвета"));
    FillColourBox();
    // In the first three rows the first column sits one pixel higher.
    static constexpr QPoint swatchPlaces[16] = {
        {9, 33}, {72, 34}, {135, 34}, {198, 34}, {9, 59},  {72, 60},  {135, 60},  {198, 60},
        {9, 85}, {72, 86}, {135, 86}, {198, 86}, {9, 112}, {72, 112}, {135, 112}, {198, 112},
    };
    // Names run from Panel13 to Panel28, row by row, and the same index picks the place and the
    // colour: i = 5 is Panel18 at (72, 60), with SwatchColours()[5].
    for (int i = 0; i < 16; ++i) {
        const QByteArray name = "Panel" + QByteArray::number(13 + i);
        SwatchPanels[i] = PlacePanel(basis, name.constData(), {swatchPlaces[i], QSize(59, 22)},
                                     SwatchColours()[static_cast<std::size_t>(i)], Bevel::None, Bevel::None, true);
    }

    QWidget *html = PageControl1->addPage(QStringLiteral("HTML"), TabIcon("tab_html"), "TabSheet4");
    // One code to a line, in the order of WebSafeCodes. Panel10 is made afterwards on the same
    // page and lies over nearly all of this memo.
    Memo4 = Place<Memo>(html, "Memo4", {56, 8, 185, 129});
    for (const std::string &code : WebSafeCodes())
        Memo4->lines << QString::fromStdString(code);
    Panel10 = PlacePanel(html, "Panel10", {2, 6, 260, 128}, rgb(255, 255, 255), Bevel::None, Bevel::None, true);
    aPalImage4 = PlaceImage(Panel10, "aPalImage4", {3, 4, 252, 120}, tr("Цвета для экранного дизайна"));
    // Takes the background from Panel10 itself, so the panel has to exist first and a change of
    // its colour carries over to the cells.
    aPalImage4->setEvenCells(WebCellWidth, WebCellHeight, Panel10->color());

    QWidget *win = PageControl1->addPage(QStringLiteral("Win"), TabIcon("tab_win"), "TabSheet5");
    Label7 = PlaceLabel(win, "Label7", {64, 48}, tr("Системная палитра"));
    Label8 = PlaceLabel(win, "Label8", {64, 64}, QStringLiteral("Windows"));
    for (QLabel *l : {Label7, Label8})
        l->setFont(PlatformFont(QStringLiteral("MS Sans Serif"), -13));
    // The font is set after the labels were placed, so their final sizes are fixed here rather
    // than left to the text's width at placing.
    Label7->setGeometry(64, 48, 129, 16);
    Label8->setGeometry(64, 64, 55, 16);
    PageControl1->setActivePageIndex(0);
}

// Needs ColorBox1 in place and empty: entries are appended without clearing, so a second call
// would list every colour twice.
void THV::FillColourBox()
{
    ColorBox1->setIconSize(QSize(16, 12));
    // A scrolling list of a dozen entries rather than a menu as tall as the screen.
    ColorBox1->setScrollingPopup();
    // Qt applies this limit to a list that scrolls, not to one a style opens as a menu, hence the
    // call before it.
    ColorBox1->setMaxVisibleItems(12);
    ColorBox1->addItem(SwatchIcon(0), QStringLiteral("Custom..."), QVariant::fromValue<uint>(0));
    // The icon shows the colour resolved to plain RGB, while the entry's data keeps the value as
    // listed.
    for (const NamedColour &entry : NamedColours())
        ColorBox1->addItem(SwatchIcon(entry.value), QString::fromStdString(entry.name), QVariant::fromValue<uint>(entry.value));
    // Row 0 is "Custom...", so named colours start at row 1 and row 2 is the second of them. A new
    // entry at the head of the list would shift this choice.
    ColorBox1->setCurrentIndex(2); // maroon
}

// Rewrites row 0, which FillColourBox must have added. The data goes in as uint under the same
// default role as in addItem, so row 0 reads back like the others; the selection stays where it
// is.
void THV::SetCustomColourEntry(TColor c)
{
    ColorBox1->setItemData(0, QVariant::fromValue<uint>(c));
    ColorBox1->setItemIcon(0, SwatchIcon(c));
}

// Runs after BuildPages, so that Panel9 is stacked above PageControl1. It ends at x = 370, inside
// the page control's right edge at 377. Controls on the pages stop at x = 262 of their page or
// earlier, and a wider one could slip under this panel.
void THV::BuildPalettePanel()
{
    // Lies over the right part of the page control, so it shows on every page.
    Panel9 = PlacePanel(Panel2, "Panel9", {272, 32, 98, 138}, BackColor, Bevel::None, Bevel::None);
    bPalImage2 = PlaceImage(Panel9, "bPalImage2", {1, 6, 64, 128}, tr("Палитра уточнения значения"));
    Image6 = PlaceImage(Panel9, "Image6", {69, 6, 12, 128}, tr("Насыщенность цвета"));
    cPalImage1 = PlaceImage(Panel9, "cPalImage1", {85, 6, 12, 128}, tr("Палитра градаций серого"));
}

void THV::BuildChannelPanel()
{
    Panel5 = PlacePanel(Panel2, "Panel5", {4, 173, 373, 81}, BackColor, Bevel::None, Bevel::Raised);
    PlaceLabel(Panel5, "LabelR", {32, 16}, QStringLiteral("R"));
    PlaceLabel(Panel5, "LabelG", {32, 36}, QStringLiteral("G"));
    PlaceLabel(Panel5, "LabelB", {32, 56}, QStringLiteral("B"));

    const QString hints[3] = {tr("Красная компонента в базисе RGB"), tr("Зелёная компонента в базисе RGB"),
                              tr("Синяя компонента в базисе RGB")};
    // The three colour panels start out black, the value 0.
    RPanel = PlacePanel(Panel5, "RPanel", {10, 11, 20, 20}, 0, Bevel::Lowered, Bevel::None);
    GPanel = PlacePanel(Panel5, "GPanel", {10, 32, 20, 20}, 0, Bevel::Lowered, Bevel::None);
    BPanel = PlacePanel(Panel5, "BPanel", {10, 53, 20, 20}, 0, Bevel::Lowered, Bevel::None);

    RadioButton1 = Place<RadioButton>(Panel5, "RadioButton1", {136, 2, 52, 17}, tr("Фон"));
    RadioButton2 = Place<RadioButton>(Panel5, "RadioButton2", {192, 2, 60, 17}, tr("Текст"));
    SetHint(RadioButton1, tr("Цвет применять к фону примера"));
    SetHint(RadioButton2, tr("Цвет применять к тексту примера"));
    // The chosen colour goes to the sample's background at first, not to its text.
    RadioButton1->setChecked(true);

    RTrackBar = Place<TrackBar>(Panel5, "RTrackBar", {40, 16, 257, 20});
    GTrackBar = Place<TrackBar>(Panel5, "GTrackBar", {40, 36, 257, 20});
    BTrackBar = Place<TrackBar>(Panel5, "BTrackBar", {40, 56, 258, 20});

    // Two columns of three fields. Each is 33 wide but the second column starts 32 further right,
    // so neighbours overlap by one pixel and their borders merge. Created column by column, they
    // are also tabbed through downwards by default.
    RdEdit = PlaceField(Panel5, "RdEdit", {296, 6, 33, 21});
    GdEdit = PlaceField(Panel5, "GdEdit", {296, 30, 33, 21});
    BdEdit = PlaceField(Panel5, "BdEdit", {296, 54, 33, 21});
    RhEdit = PlaceField(Panel5, "RhEdit", {328, 6, 33, 21});
    GhEdit = PlaceField(Panel5, "GhEdit", {328, 30, 33, 21});
    BhEdit = PlaceField(Panel5, "BhEdit", {328, 54, 33, 21});

    // The table copies the pointers, so it has to come after all six controls are made. Row i
    // takes hints[i]: the panel and the slider of a channel read out the same text.
    QWidget *const channel[3][2] = {{RPanel, RTrackBar}, {GPanel, GTrackBar}, {BPanel, BTrackBar}};
    for (int i = 0; i < 3; ++i)
        for (QWidget *w : channel[i])
            SetHint(w, hints[i]);
}

void THV::BuildStripPanel()
{
    Panel6 = PlacePanel(Panel2, "Panel6", {4, 253, 373, 52}, BackColor, Bevel::None, Bevel::Raised);
    Image1 = PlaceImage(Panel6, "Image1", {40, 7, 254, 17}, tr("Пользовательская палитра"));
    Image2 = PlaceImage(Panel6, "Image2", {40, 29, 254, 17}, tr("Палитра предыдущих и смежных цветов"));
    // BackColor is also the colour EmptyCell compares a pixel with to keep gaps and empty cells
    // silent, so the two have to stay the same.
    for (ImageControl *strip : {Image1, Image2})
        strip->setEvenCells(SwatchStep, 0, BackColor);
    PlaceLabel(Panel6, "LabelPalette", {6, 8}, tr("Пал.:"));
    PlaceLabel(Panel6, "LabelHistory", {6, 33}, tr("Пред.:"));

    SpeedButton1 = Place<SpeedButton>(Panel6, "SpeedButton1", {301, 7, 20, 17});
    SpeedButton1->setGlyph(Picture("glyph_add"));
    SetHint(SpeedButton1, tr("Занести текущий цвет в палитру"));

    Panel12 = PlacePanel(Panel6, "Panel12", {301, 29, 20, 17}, 0x00FFFFFF, Bevel::None, Bevel::None, true);
    SetHint(Panel12, tr("Дополнительный цвет"));

    Panel11 = PlacePanel(Panel6, "Panel11", {326, 7, 39, 40}, BackColor, Bevel::Raised, Bevel::None);
    // The picture fills the middle of Panel11 and leaves a rim of about 7 pixels, so both get the
    // same hint and the pointer reads the same on either.
    Image5 = Place<PictureControl>(Panel11, "Image5", {7, 7, 25, 25}, Picture("screen_pick"));
    SetHint(Panel11, tr("Выбор экранного цвета (лупа: Ctrl+P)"));
    SetHint(Image5, tr("Выбор экранного цвета (лупа: Ctrl+P)"));
}

void THV::BuildTemplatePanel()
{
    Panel7 = PlacePanel(Panel2, "Panel7", {4, 304, 373, 57}, BackColor, Bevel::None, Bevel::Raised);
    PlaceLabel(Panel7, "LabelTemplate", {16, 8}, tr("Шаблон:"));
    ComboBox1 = Place<ComboList>(Panel7, "ComboBox1", {16, 24, 169, 21});
    SetHint(ComboBox1, tr("Шаблон текстового представления"));
    SetFieldColours(ComboBox1);
    ComboBox1->setFieldLook(true);
    // The first entry equals the default of CommandLine::printTemplate. The chosen text is also
    // what OpenLoupe expands to describe a colour.
    ComboBox1->addItems({QStringLiteral("#hRhGhB"), QStringLiteral("RGB(dR,dG,dB)"), QStringLiteral("0xhRhGhB")});
    ComboBox1->setCurrentIndex(0);
    SpeedButton5 = Place<SpeedButton>(Panel7, "SpeedButton5", {165, 4, 20, 17});
    SpeedButton5->setText(QStringLiteral("..."));
    SetHint(SpeedButton5, tr("Редактор шаблоны"));
    Edit1 = PlaceField(Panel7, "Edit1", {192, 24, 169, 21});
    // QLineEdit stops at 32767 characters by default, and SpeedButton2Click copies what the field
    // holds, so a cut here would reach the clipboard too.
    Edit1->setMaxLength(std::numeric_limits<int>::max()); // a long template keeps its tail
    SetHint(Edit1, tr("Текстовое представление"));

    // The button is a reference to the window's own pointer member, so the loop below can set that
    // member through the table, even though the rows are const.
    struct Copy {
        SpeedButton *&button;
        const char *name;
        int left;
        const char *glyph;
        QString hint;
    };
    // 20 wide and 24 apart, the buttons end at 361, level with the right edge of Edit1 below them
    // (192 + 169).
    const Copy copies[] = {
        {SpeedButton2, "SpeedButton2", 293, "copy_text", tr("Скопировать текстовое представление")},
        {SpeedButton3, "SpeedButton3", 317, "copy_bitmap", tr("Скопировать растровый экземпляр")},
        {SpeedButton4, "SpeedButton4", 341, "copy_vector", tr("Скопировать векторный экземпляр")},
    };
    for (const Copy &c : copies) {
        c.button = Place<SpeedButton>(Panel7, c.name, {c.left, 4, 20, 17});
        c.button->setGlyph(Picture(c.glyph));
        SetHint(c.button, c.hint);
    }
}

void THV::BuildSamplePanel()
{
    Panel3 = PlacePanel(Panel2, "Panel3", {4, 360, 373, 81}, BackColor, Bevel::None, Bevel::Raised);
    // The starting look of the sample: white text on the system's button colour, with a margin of
    // 10 pixels at the sides and 8 above and below.
    Panel4 = PlacePanel(Panel3, "Panel4", {10, 8, 353, 65}, clBtnFace, Bevel::None, Bevel::None, true);
    Panel4->setFont(PlatformFont(QStringLiteral("MS Sans Serif"), -19));
    Panel4->setFontColor(rgb(255, 255, 255));
    Panel4->setCaption(tr("Цвет текста"));
    SetHint(Panel4, tr("Пример использования цвета"));

    Memo1 = Place<Memo>(Panel2, "Memo1", {56, 64, 137, 57});
}

void THV::BuildStatusPanel()
{
    Panel1 = PlacePanel(Panel2, "Panel1", {4, 443, 373, 24}, BackColor, Bevel::None, Bevel::Raised);
    StatusBar1 = Place<StatusBar>(Panel1, "StatusBar1", {2, 2, 316, 19});
    SetHint(StatusBar1, tr("Строка подсказки"));
    CheckBox1 = Place<CheckBox>(Panel1, "CheckBox1", {320, 4, 30, 17}, QStringLiteral("ih"));
    // Without focus, a click on the switch leaves the keyboard where it was, such as in a field
    // being edited.
    CheckBox1->setFocusPolicy(Qt::NoFocus);
    // Hints start switched on. ShowPixelHint asks this box directly, while ShowApplicationHint
    // goes by StatusBar1->autoHint, which CheckBox1Click copies from it.
    CheckBox1->setChecked(true);
    SetHint(CheckBox1, tr("Включение/отключение подсказки"));
    Panel8 = PlacePanel(Panel1, "Panel8", {352, 4, 17, 17}, BackColor, Bevel::Lowered, Bevel::None);
    Image3 = Place<PictureControl>(Panel8, "Image3", {1, 1, 16, 16}, Picture("about"));
    SetHint(Image3, tr("О программе"));
}

} // namespace hv
