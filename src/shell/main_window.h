#pragma once
#include "graphics/colour_value.h"

#include <QByteArray>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <optional>

class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QTimer;

namespace hv {

class BevelShape;
class CheckBox;
class ColourDialog;
class HintTracker;
class ComboList;
class ImageControl;
class Memo;
class PageControl;
class Panel;
class PictureControl;
class RadioButton;
class PendingCapture;
class ScreenCapture;
class SettingsAutosave;
class SettingsStore;
class Loupe;
struct StoredSettings;
struct SettingsChanges;
class WindowOpacity;
class SpeedButton;
class StatusBar;
class TrackBar;
class TxTrayIcon;

// The main window. Its controls carry their given names as object names; what each of
// them does lives beside this file, one source file for each part of the window.
class THV : public QWidget {
    Q_OBJECT
public:
    explicit THV(QWidget *parent = nullptr);
    ~THV() override;

    // --- Colour core ---
    void SetCurrentColor(TColor c);
    TColor CurrentColor() const;
    void PushHistory();

    // Wired to all three sliders.
    void RTrackBarChange();
    // Wired to the three decimal fields.
    void RdEditKeyPress();
    // Wired to the three hexadecimal fields.
    void RhEditKeyPress();
    void RPanelMouseDown(Qt::MouseButton button);
    void GPanelMouseDown(Qt::MouseButton button);
    void BPanelMouseDown(Qt::MouseButton button);
    void Panel12MouseDown();
    void N4Click();
    void N5Click();
    void N6Click();
    void RadioButton1Click();
    void RadioButton2Click();
    // Also what the menu item N10 does.
    void Panel4DblClick();
    void ShowSampleContrast(); // the sample's hint: its text's contrast on its background
    void N10Click();

    // Adds the colour to the user palette; the menu item N1 does the same.
    void SpeedButton1Click();
    void N1Click();
    void N3Click();
    void Image1MouseDown(int x, int y);
    void Image2MouseDown(int x, int y);
    void PickFromStrip(ImageControl *strip, int x, int y);

    // --- Palettes ---
    void DrawHueAndGrayPalettes();
    void DrawSaturationStrip(TColor c);
    void DrawRefinePalette(TColor c);
    void DrawWebPalette();
    void DrawPicturePalettes();

    // Shared by the seven palette images: any button picks the pixel under the mouse.
    void aPalImage1MouseDown(ImageControl *sender, int x, int y);
    void ColorBox1Change();
    // Shared by the sixteen swatches Panel13 .. Panel28.
    void Panel13Click(Panel *sender);
    void PageControl1Change();

    // The desktop's colour chooser; tests put a recording one in its place.
    std::unique_ptr<ColourDialog> ColorDialog1;

    // --- Text representation ---
    void UpdateTextRepresentation();
    void ComboBox1Change();
    void SpeedButton5Click();

    // --- Clipboard copies: text, bitmap, vector picture ---
    // Each wired to its button and to the sample menu's item: N7, N8 and N17.
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();

    // --- Window chrome ---
    // Closes with a fade; the menu item N14 calls it too.
    void Image10Click();
    void Timer1Timer();
    // The compact toggle: the 34 x 23 tile and back. Wired to the icon's double click and
    // the compact button Image12; the menu item N15 calls it.
    void Image7DblClick();
    // Stay on top; wired to the menu item and the button Image13.
    void N11Click();
    void N15Click();
    void N12Click();
    void N14Click();
    // The about box, after the desktop's default sound.
    void Image3Click();
    // The window is compact exactly when it is 100 pixels wide or less.
    bool Compact() const;
    // Drives the fade in at start and out on closing.
    QTimer *Timer1 = nullptr;
    // The window's opacity on the desktop; tests put a recording one in its place.
    std::unique_ptr<WindowOpacity> Opacity;

    // --- Notification-area icon ---
    // The hide/show toggle; where the desktop has no notification area, minimise/restore.
    void xTrayIcon1Click();
    // Another start of the program asked for the window: shown, brought to the front.
    void ComeForward(const std::string &startupId = {});
    // Another start (or this one's command line) asked for a colour from the screen: the
    // loupe opens once the event loop runs, unless a dialog is open, and the colour it takes
    // also goes to the clipboard as text; an open picker comes forward instead.
    void PickOnRequest();
    void TrayAvailabilityChanged();
    TxTrayIcon *xTrayIcon1 = nullptr; // the notification-area icon

    // --- Screen picker ---
    // Opens the picker on a frozen copy of the screen, once the desktop has handed one
    // over; returns once it has closed. A press while the desktop is still asked withdraws
    // the request. Wired to the button Panel11 and its picture Image5.
    void Panel11MouseDown();
    // The desktop's screen copies; tests put a recording one in its place.
    std::unique_ptr<ScreenCapture> ScreenCapturer;
    // True from a press of the screen-pick button until its picker has closed.
    bool Picking = false;
    // Whether the desktop is being asked for its copy, and the request can be withdrawn.
    bool WaitingForScreenCopy() const;
    void WithdrawScreenCopy();
    // The full-screen loupe over the frozen desktop: a click takes the pixel under the
    // pointer (or the mean around it) as a pick through the picker and "Применить" does;
    // with toClipboard its text goes to the clipboard as the text copy button puts it. Ctrl+P
    // and the window menu's N18 open it; returns once it has closed.
    void OpenLoupe(bool toClipboard = false);
    // The loupe while it is open.
    QPointer<Loupe> ActiveLoupe;

    // --- Settings file ---
    // Read once, as the last step of the window's creation.
    void LoadSettings();
    // Every route that ends the program comes here, and a moment after the user last did
    // something; the file is written unless this run already wrote the very same settings.
    void SaveSettings();
    // Whether a save waits for the user to pause.
    bool SettingsSavePending() const;

    // --- Hints ---
    // Wired to the pointer moving over any of the five palette pictures.
    void ShowPixelHint(ImageControl *image, int x, int y, const QString &prefix);
    void Image1MouseMove(int x, int y);
    void Image2MouseMove(int x, int y);
    void CheckBox1Click();
    void ShowApplicationHint(const QString &hint);
    // The application's hint mechanism that feeds the status line.
    HintTracker *Hints = nullptr;

    // --- Title strip ---
    BevelShape *Bevel1 = nullptr;      // raised frame of the title strip
    PictureControl *Image8 = nullptr;  // title picture; a bare spot that drags the window
    PictureControl *Image9 = nullptr;  // compact tile picture, shown only as a tile
    QWidget *TileCover = nullptr;      // over the body where a manager makes the tile larger
    Panel *Panel29 = nullptr;          // holder of the program icon
    PictureControl *Image7 = nullptr;  // program icon: window menu, double click makes a tile
    Panel *Panel33 = nullptr;          // holder of the stay-on-top button
    Panel *Panel31 = nullptr;          // holder of the hide button
    Panel *Panel32 = nullptr;          // holder of the compact button
    Panel *Panel30 = nullptr;          // holder of the close button
    PictureControl *Image13 = nullptr; // stay-on-top button
    PictureControl *Image11 = nullptr; // hide button "_"
    PictureControl *Image12 = nullptr; // compact button
    PictureControl *Image10 = nullptr; // close button

    // --- Body ---
    Panel *Panel2 = nullptr;             // the body under the title strip
    PageControl *PageControl1 = nullptr; // the palette pages
    ImageControl *aPalImage1 = nullptr;  // hue palette, page "Оттенки"
    ImageControl *aPalImage2 = nullptr;  // ring picture, page "Перетекание"
    ImageControl *cPalImage2 = nullptr;  // flow picture, page "Перетекание"
    ComboList *ColorBox1 = nullptr;      // named colours, page "Базис"
    Panel *SwatchPanels[16] = {};        // Panel13 .. Panel28: the sixteen basic colours, page "Базис"
    Memo *Memo4 = nullptr;               // hidden: the 216 web-safe codes
    Panel *Panel10 = nullptr;            // white frame of the web-safe colours
    ImageControl *aPalImage4 = nullptr;  // web-safe colours, page "HTML"
    QLabel *Label7 = nullptr;            // page "Win", first line
    QLabel *Label8 = nullptr;            // page "Win", second line

    Panel *Panel9 = nullptr;            // holder of the three strips right of the pages
    ImageControl *bPalImage2 = nullptr; // refinement palette around the colour
    ImageControl *Image6 = nullptr;     // saturation strip of the colour
    ImageControl *cPalImage1 = nullptr; // grey strip

    Panel *Panel5 = nullptr;             // the channel panel
    Panel *RPanel = nullptr;             // swatch of the red channel alone
    Panel *GPanel = nullptr;             // swatch of the green channel alone
    Panel *BPanel = nullptr;             // swatch of the blue channel alone
    RadioButton *RadioButton1 = nullptr; // "Фон": the colour is the sample's background
    RadioButton *RadioButton2 = nullptr; // "Текст": the colour is the sample's text
    TrackBar *RTrackBar = nullptr;       // red slider; the three sliders hold the current colour
    TrackBar *GTrackBar = nullptr;       // green slider
    TrackBar *BTrackBar = nullptr;       // blue slider
    QLineEdit *RdEdit = nullptr;         // red, decimal
    QLineEdit *GdEdit = nullptr;         // green, decimal
    QLineEdit *BdEdit = nullptr;         // blue, decimal
    QLineEdit *RhEdit = nullptr;         // red, hexadecimal
    QLineEdit *GhEdit = nullptr;         // green, hexadecimal
    QLineEdit *BhEdit = nullptr;         // blue, hexadecimal

    Panel *Panel6 = nullptr;             // the strip panel
    ImageControl *Image1 = nullptr;      // user palette strip "Пал.:"
    ImageControl *Image2 = nullptr;      // history strip "Пред.:"
    SpeedButton *SpeedButton1 = nullptr; // adds the colour to the user palette
    Panel *Panel12 = nullptr;            // complementary colour swatch
    Panel *Panel11 = nullptr;            // screen-pick button
    PictureControl *Image5 = nullptr;    // screen-pick button's picture

    Panel *Panel7 = nullptr;             // the template panel
    ComboList *ComboBox1 = nullptr;      // template line "Шаблон:"
    SpeedButton *SpeedButton5 = nullptr; // "...": opens the template editor
    QLineEdit *Edit1 = nullptr;          // the colour as text from the template
    SpeedButton *SpeedButton2 = nullptr; // copies the text
    SpeedButton *SpeedButton3 = nullptr; // copies a bitmap
    SpeedButton *SpeedButton4 = nullptr; // copies a vector picture

    Panel *Panel3 = nullptr; // the sample panel
    Panel *Panel4 = nullptr; // sample: the colour as background or text
    Memo *Memo1 = nullptr;   // hidden settings line buffer; the file is read without it

    Panel *Panel1 = nullptr;          // the status panel
    StatusBar *StatusBar1 = nullptr;  // status line with the hints
    CheckBox *CheckBox1 = nullptr;    // "ih": hints on or off
    Panel *Panel8 = nullptr;          // holder of the about button
    PictureControl *Image3 = nullptr; // about button

    // --- Menus ---
    QMenu *PopupMenu1 = nullptr; // menu of the add button
    QAction *N1 = nullptr;       // "Добавить цвет"
    QAction *N2 = nullptr;       // separator
    QAction *N3 = nullptr;       // "Очистить палитру"
    QMenu *PopupMenu2 = nullptr; // menu of the channel controls: grey by one channel
    QAction *N4 = nullptr;       // grey by red
    QAction *N5 = nullptr;       // grey by green
    QAction *N6 = nullptr;       // grey by blue
    QMenu *PopupMenu3 = nullptr; // menu of the sample
    QAction *N7 = nullptr;       // copy text
    QAction *N8 = nullptr;       // copy bitmap
    QAction *N17 = nullptr;      // copy vector picture
    QAction *N9 = nullptr;       // separator
    QAction *N10 = nullptr;      // show or hide the sample's text
    QMenu *PopupMenu4 = nullptr; // window menu, on the program icon and the tray icon
    QAction *N18 = nullptr;      // "Взять цвет лупой": the full-screen loupe (Ctrl+P)
    QAction *N15 = nullptr;      // compact tile or full size
    QAction *N16 = nullptr;      // hide or show
    QAction *N11 = nullptr;      // stay on top (checkable)
    QAction *N12 = nullptr;      // about box
    QAction *N13 = nullptr;      // separator
    QAction *N14 = nullptr;      // close

protected:
    void closeEvent(QCloseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void changeEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void FitTileToWindow();
    void BuildTitleStrip();
    void BuildPages();
    void BuildPalettePanel();
    void BuildChannelPanel();
    void BuildStripPanel();
    void BuildTemplatePanel();
    void BuildSamplePanel();
    void BuildStatusPanel();
    void FillColourBox();
    void SetCustomColourEntry(TColor c);
    void BuildMenus();
    void WireHandlers();
    void WireChrome();
    void CreateTrayIcon();
    void FormCreate();
    void FormClose();

    // What this run last wrote to the settings file.
    QByteArray SettingsWritten;
    SettingsAutosave *Autosave = nullptr;
    // Where this run's settings come from and go to, decided as they are read.
    std::shared_ptr<SettingsStore> Settings;
    // A standard message box once the window is up.
    void TellOnceUp(const QString &text);
    // The window's state as the settings file keeps it.
    StoredSettings CurrentSettings() const;
    void ApplySettings(const SettingsChanges &c);

    // A press on a bare spot, until it becomes a drag or is released.
    std::optional<QPointF> PressedAt;
    bool MoveRequested = false;
    std::optional<QPoint> OwnMoveFrom; // where the window stood when a drag it follows itself began

    // Waits for the desktop's screen copy with nothing of the picker on the screen; false
    // when the wait was given up first.
    bool WaitForScreenCopy(PendingCapture &pending);
    QPointer<QEventLoop> ScreenCopyWait;
};

// True while the main window is on screen, not hidden to the notification area.
extern bool WindowShown;
// True once the fade-out that ends the program has begun.
extern bool Closing;

} // namespace hv
