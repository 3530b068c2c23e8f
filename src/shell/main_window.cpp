#include "main_window.h"

#include "settings/settings_autosave.h"

#include "colour/colour_strip.h"
#include "controls/colour_dialog.h"
#include "controls/controls.h"
#include "controls/hint_tracker.h"
#include "controls/page_control.h"
#include "controls/image_control.h"
#include "controls/panel.h"
#include "controls/picture_control.h"
#include "desktop/screen_capture.h"
#include "desktop/window_opacity.h"
#include "controls/qt_colours.h"
#include "controls/ui_support.h"
#include "desktop/window_styles.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTimer>

namespace hv {

bool WindowShown = false;
bool Closing = false;

THV::THV(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , ColorDialog1(std::make_unique<QtColourDialog>())
    , Opacity(std::make_unique<QtWindowOpacity>(this))
    , ScreenCapturer(std::make_unique<SystemScreenCapture>())
{
    setObjectName("HV");
    setWindowTitle(QStringLiteral(" Huvelo"));
    setFixedSize(382, 497);
    setFont(PlatformFont(QStringLiteral("MS Sans Serif"), -11));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(BackColor));
    setPalette(pal);
    setAutoFillBackground(true);

    BuildTitleStrip();
    BuildPages();
    BuildPalettePanel();
    BuildChannelPanel();
    BuildStripPanel();
    BuildTemplatePanel();
    BuildSamplePanel();
    BuildStatusPanel();
    BuildMenus();
    CreateTrayIcon();
    Hints = new HintTracker(this);
    WireHandlers();
    WireChrome();
    // Centred on the desktop at the first showing, unless the settings place it.
    CentreOnPrimaryScreen(this);
    FormCreate();
    // The window itself holds the focus until the user puts it somewhere: activating the
    // window must not hand it to the first radio button, whose arrow keys would change
    // the colour behind the user's back.
    setFocus();

    // The end of a session or of the application saves as well as closing the window.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &THV::SaveSettings);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &THV::SaveSettings);
}

THV::~THV() = default;

void THV::WireHandlers()
{
    // The current colour and its controls.
    for (TrackBar *t : {RTrackBar, GTrackBar, BTrackBar})
        connect(t, &TrackBar::changed, this, &THV::RTrackBarChange);
    for (QLineEdit *e : {RdEdit, GdEdit, BdEdit})
        connect(e, &QLineEdit::returnPressed, this, &THV::RdEditKeyPress);
    for (QLineEdit *e : {RhEdit, GhEdit, BhEdit})
        connect(e, &QLineEdit::returnPressed, this, &THV::RhEditKeyPress);
    connect(RPanel, &Panel::mouseDown, this, [this](Qt::MouseButton b) { RPanelMouseDown(b); });
    connect(GPanel, &Panel::mouseDown, this, [this](Qt::MouseButton b) { GPanelMouseDown(b); });
    connect(BPanel, &Panel::mouseDown, this, [this](Qt::MouseButton b) { BPanelMouseDown(b); });
    connect(Panel12, &Panel::mouseDown, this, &THV::Panel12MouseDown);
    connect(N4, &QAction::triggered, this, &THV::N4Click);
    connect(N5, &QAction::triggered, this, &THV::N5Click);
    connect(N6, &QAction::triggered, this, &THV::N6Click);
    connect(RadioButton1, &RadioButton::click, this, &THV::RadioButton1Click);
    connect(RadioButton2, &RadioButton::click, this, &THV::RadioButton2Click);
    connect(Panel4, &Panel::doubleClicked, this, &THV::Panel4DblClick);
    connect(N10, &QAction::triggered, this, &THV::N10Click);

    // The history strip and the user palette.
    connect(SpeedButton1, &SpeedButton::clicked, this, &THV::SpeedButton1Click);
    connect(N1, &QAction::triggered, this, &THV::N1Click);
    connect(N3, &QAction::triggered, this, &THV::N3Click);
    connect(Image1, &ImageControl::mouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { Image1MouseDown(x, y); });
    connect(Image2, &ImageControl::mouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { Image2MouseDown(x, y); });

    // The screen picker, from the button and its picture, with any mouse button.
    connect(Panel11, &Panel::mouseDown, this, &THV::Panel11MouseDown);
    connect(Image5, &PictureControl::mouseDown, this, &THV::Panel11MouseDown);
    // Pressed twice in quick succession, the picture reports its second press as a double
    // click: it withdraws the first one's request all the same.
    connect(Image5, &PictureControl::doubleClicked, this, &THV::Panel11MouseDown);

    // The palettes.
    for (ImageControl *image : {aPalImage1, bPalImage2, Image6, cPalImage1, aPalImage4, aPalImage2, cPalImage2})
        connect(image, &ImageControl::mouseDown, this,
                [this, image](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { aPalImage1MouseDown(image, x, y); });
    connect(ColorBox1, &ComboList::changed, this, &THV::ColorBox1Change);
    for (Panel *swatch : SwatchPanels)
        connect(swatch, &Panel::clicked, this, [this, swatch] { Panel13Click(swatch); });
    connect(PageControl1, &PageControl::changed, this, &THV::PageControl1Change);

    // The text representation and the clipboard copies.
    connect(ComboBox1, &ComboList::changed, this, &THV::ComboBox1Change);
    connect(SpeedButton5, &SpeedButton::clicked, this, &THV::SpeedButton5Click);
    connect(SpeedButton2, &SpeedButton::clicked, this, &THV::SpeedButton2Click);
    connect(SpeedButton3, &SpeedButton::clicked, this, &THV::SpeedButton3Click);
    connect(SpeedButton4, &SpeedButton::clicked, this, &THV::SpeedButton4Click);
    connect(N7, &QAction::triggered, this, &THV::SpeedButton2Click);
    connect(N8, &QAction::triggered, this, &THV::SpeedButton3Click);
    connect(N17, &QAction::triggered, this, &THV::SpeedButton4Click);

    // Hints: the pictures' read-outs, the switch and the status line.
    const std::pair<ImageControl *, QString> readOuts[] = {
        {aPalImage1, tr("Цветовые оттенки")}, {aPalImage2, tr("Цветовой круг")},   {cPalImage2, tr("Перетекание")},
        {aPalImage4, tr("Экранные цвета")},   {bPalImage2, tr("Уточнение цвета")}, {cPalImage1, tr("Оттенки серого")},
        {Image6, tr("Насыщенность цвета")},
    };
    for (const auto &readOut : readOuts)
        connect(readOut.first, &ImageControl::mouseMove, this,
                [this, image = readOut.first, prefix = readOut.second](Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
                    ShowPixelHint(image, x, y, prefix);
                });
    connect(Image1, &ImageControl::mouseMove, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) { Image1MouseMove(x, y); });
    connect(Image2, &ImageControl::mouseMove, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) { Image2MouseMove(x, y); });
    connect(CheckBox1, &CheckBox::click, this, &THV::CheckBox1Click);
    connect(Hints, &HintTracker::hintChanged, this, &THV::ShowApplicationHint);
}

void THV::FormCreate()
{
    WindowShown = true;
    Closing = false;
    DrawHueAndGrayPalettes();
    DrawRefinePalette(rgb(128, 0, 0));
    DrawWebPalette();
    FillStrip(Image2->canvas(), BackColor);
    FillStrip(Image1->canvas(), BackColor);
    SetCurrentColor(rgb(128, 0, 0));

    // Shown fully transparent, then faded in.
    if (Opacity->Supported())
        Opacity->SetAlpha(0);
    Timer1->start();
    LoadSettings();
    Autosave = new SettingsAutosave(this, [this] { SaveSettings(); });
}

void THV::closeEvent(QCloseEvent *e)
{
    FormClose();
    e->accept();
    // The main window's closing ends the program, hidden in the notification area too
    // (Qt counts only visible windows as the last one).
    if (QGuiApplication::quitOnLastWindowClosed())
        QCoreApplication::quit();
}

void THV::FormClose() { SaveSettings(); }

} // namespace hv
