#pragma once
#include "graphics/colour_value.h"

#include <QByteArray>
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
class ScreenCapture;
class SettingsAutosave;
class SettingsStore;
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
    TColor CurrentColour() const;
    void PushHistory();

    void RTrackBarChange();
    void RdEditKeyPress();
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
    void Panel4DblClick();
    void N10Click();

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
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();

    // --- Window chrome ---
    void Image10Click();
    void Timer1Timer();
    // The compact toggle: the 34 x 23 tile and back.
    void Image7DblClick();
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
    // Another start (or this one's command line) asked for the screen picker: opened
    // once the event loop runs, unless a dialog is open; an open picker comes forward.
    void PickOnRequest();
    void TrayAvailabilityChanged();
    TxTrayIcon *xTrayIcon1 = nullptr;

    // --- Screen picker ---
    // Opens the picker on a frozen copy of the screen (or waiting for the desktop's);
    // returns once it has closed.
    void Panel11MouseDown();
    // The desktop's screen copies; tests put a recording one in its place.
    std::unique_ptr<ScreenCapture> ScreenCapturer;
    // True from a press of the screen-pick button until its picker has closed.
    bool Picking = false;

    // --- Settings file ---
    // Read once, as the last step of the window's creation.
    void LoadSettings();
    // Every route that ends the program comes here, and a moment after the user last did
    // something; the file is written unless this run already wrote the very same settings.
    void SaveSettings();
    // Whether a save waits for the user to pause.
    bool SettingsSavePending() const;

    // --- Hints ---
    void ShowPixelHint(ImageControl *image, int x, int y, const QString &prefix);
    void Image1MouseMove(int x, int y);
    void Image2MouseMove(int x, int y);
    void CheckBox1Click();
    void ShowApplicationHint(const QString &hint);
    // The application's hint mechanism that feeds the status line.
    HintTracker *Hints = nullptr;

    // --- Title strip ---
    BevelShape *Bevel1 = nullptr;
    PictureControl *Image8 = nullptr;
    PictureControl *Image9 = nullptr;
    Panel *Panel29 = nullptr;
    PictureControl *Image7 = nullptr;
    Panel *Panel33 = nullptr;
    Panel *Panel31 = nullptr;
    Panel *Panel32 = nullptr;
    Panel *Panel30 = nullptr;
    PictureControl *Image13 = nullptr;
    PictureControl *Image11 = nullptr;
    PictureControl *Image12 = nullptr;
    PictureControl *Image10 = nullptr;

    // --- Body ---
    Panel *Panel2 = nullptr;
    PageControl *PageControl1 = nullptr;
    ImageControl *aPalImage1 = nullptr;
    ImageControl *aPalImage2 = nullptr;
    ImageControl *cPalImage2 = nullptr;
    ComboList *ColorBox1 = nullptr;
    Panel *SwatchPanels[16] = {}; // Panel13 .. Panel28
    Memo *Memo4 = nullptr;
    Panel *Panel10 = nullptr;
    ImageControl *aPalImage4 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;

    Panel *Panel9 = nullptr;
    ImageControl *bPalImage2 = nullptr;
    ImageControl *Image6 = nullptr;
    ImageControl *cPalImage1 = nullptr;

    Panel *Panel5 = nullptr;
    Panel *RPanel = nullptr;
    Panel *GPanel = nullptr;
    Panel *BPanel = nullptr;
    RadioButton *RadioButton1 = nullptr;
    RadioButton *RadioButton2 = nullptr;
    TrackBar *RTrackBar = nullptr;
    TrackBar *GTrackBar = nullptr;
    TrackBar *BTrackBar = nullptr;
    QLineEdit *RdEdit = nullptr;
    QLineEdit *GdEdit = nullptr;
    QLineEdit *BdEdit = nullptr;
    QLineEdit *RhEdit = nullptr;
    QLineEdit *GhEdit = nullptr;
    QLineEdit *BhEdit = nullptr;

    Panel *Panel6 = nullptr;
    ImageControl *Image1 = nullptr;
    ImageControl *Image2 = nullptr;
    SpeedButton *SpeedButton1 = nullptr;
    Panel *Panel12 = nullptr;
    Panel *Panel11 = nullptr;
    PictureControl *Image5 = nullptr;

    Panel *Panel7 = nullptr;
    ComboList *ComboBox1 = nullptr;
    SpeedButton *SpeedButton5 = nullptr;
    QLineEdit *Edit1 = nullptr;
    SpeedButton *SpeedButton2 = nullptr;
    SpeedButton *SpeedButton3 = nullptr;
    SpeedButton *SpeedButton4 = nullptr;

    Panel *Panel3 = nullptr;
    Panel *Panel4 = nullptr;
    Memo *Memo1 = nullptr;

    Panel *Panel1 = nullptr;
    StatusBar *StatusBar1 = nullptr;
    CheckBox *CheckBox1 = nullptr;
    Panel *Panel8 = nullptr;
    PictureControl *Image3 = nullptr;

    // --- Menus ---
    QMenu *PopupMenu1 = nullptr;
    QAction *N1 = nullptr;
    QAction *N2 = nullptr;
    QAction *N3 = nullptr;
    QMenu *PopupMenu2 = nullptr;
    QAction *N4 = nullptr;
    QAction *N5 = nullptr;
    QAction *N6 = nullptr;
    QMenu *PopupMenu3 = nullptr;
    QAction *N7 = nullptr;
    QAction *N8 = nullptr;
    QAction *N17 = nullptr;
    QAction *N9 = nullptr;
    QAction *N10 = nullptr;
    QMenu *PopupMenu4 = nullptr;
    QAction *N15 = nullptr;
    QAction *N16 = nullptr;
    QAction *N11 = nullptr;
    QAction *N12 = nullptr;
    QAction *N13 = nullptr;
    QAction *N14 = nullptr;

protected:
    void closeEvent(QCloseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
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

    // A press on a bare spot, until it becomes a drag or is released.
    std::optional<QPointF> PressedAt;
    bool MoveRequested = false;
};

// The one main window, reachable from the dialogs.
extern THV *HV;

// True while the main window is on screen, not hidden to the notification area.
extern bool WindowShown;
// True once the fade-out that ends the program has begun.
extern bool Closing;

} // namespace hv
