#pragma once
#include "picker_area.h"
#include "picker_geometry.h"
#include "controls/tool_dialog.h"
#include "desktop/screen_capture.h"

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;

namespace hv {

class ImageControl;
class Panel;
class SpeedButton;
class SpinEdit;

// The screen colour picker: an overview of the frozen screen, a four-times zoom of the
// block around the selected point, the colour under the pointer and the chosen one.
class TForm4 : public ToolDialog {
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);
    ~TForm4() override;

    // Shows the frozen desktop (without one, a message in its place) and runs the dialog
    // modally until it closes; "Применить" hands its colour to apply. screenSize is the
    // size of the desktop the copy was taken from.
    void Execute(const Bitmap *screenCopy, QSize screenSize, const std::function<void(TColor)> &apply,
                 CaptureFailure why = CaptureFailure::Failed);

    // Why no copy of the screen could be had, as the picker says it.
    static QString FailureText(CaptureFailure why);
    // Where a pixel is on the desktop, as the picker (and the loupe) says it.
    static QString PlaceText(const hv::PixelPlace &place);

    // Where the copy's pixels are on the desktop, for the selected pixel's place; without
    // it the copy is taken for the whole desktop on one monitor.
    void SetDesktopLayout(const DesktopLayout &layout) { layout_ = layout; }

    // The overview of a new opening, the marker started afresh; Execute's first step.
    // Without a copy nothing can be picked: the zoom is empty and "Применить" is off.
    void ShowOverview(const Bitmap *screenCopy, QSize screenSize, CaptureFailure why = CaptureFailure::Failed);

    // A press on the overview moves the marker there.
    void Image1MouseDown(int x, int y);
    // Over the zoom the pointer's colour shows; a press picks it.
    void Image2MouseMove(int x, int y);
    void Image2MouseDown(int x, int y);
    // "Применить" and "Отмена".
    void SpeedButton1Click();
    void SpeedButton2Click();
    // The arrows move the marker by the step SpinEdit1 holds: up, down, left, right.
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();

    // Where the marker was drawn last, in overview pixels.
    Point Mark() const { return mark_; }
    // The overview pixel last selected; the marker keeps clear of the edges, this does not.
    Point Selected() const { return selected_; }

    QGroupBox *GroupBox1 = nullptr;      // " Выберите участок ": frames the overview
    ImageControl *Image1 = nullptr;      // overview of the whole screen copy, with the marker
    QLabel *CaptureMessage = nullptr;    // a note in the overview's place while there is no copy
    QGroupBox *RadioGroup1 = nullptr;    // " Выберите цвет ": frames the zoom and the colours
    Panel *Panel1 = nullptr;             // holder of the zoom, the arrows and the colour groups
    SpeedButton *SpeedButton3 = nullptr; // arrow up: moves the marker
    SpeedButton *SpeedButton4 = nullptr; // arrow down
    SpeedButton *SpeedButton5 = nullptr; // arrow left
    SpeedButton *SpeedButton6 = nullptr; // arrow right
    Panel *Panel2 = nullptr;             // frame of the zoom
    ImageControl *Image2 = nullptr;      // zoom: four times the block around the marker
    ImageControl *Image3 = nullptr;      // hidden: the screen block the zoom enlarges
    QGroupBox *GroupBox2 = nullptr;      // " Текущий цвет ": the colour under the pointer
    QLabel *Label1 = nullptr;            // its red
    QLabel *Label2 = nullptr;            // its green
    QLabel *Label3 = nullptr;            // its blue
    Panel *Panel3 = nullptr;             // its swatch
    QGroupBox *GroupBox3 = nullptr;      // " Выбранный цвет ": the colour picked by a click
    QLabel *Label4 = nullptr;            // its red
    QLabel *Label5 = nullptr;            // its green
    QLabel *Label6 = nullptr;            // its blue
    Panel *Panel4 = nullptr;             // its swatch; "Применить" hands this colour over
    QLabel *Label7 = nullptr;            // "Сдвижка на"
    SpinEdit *SpinEdit1 = nullptr;       // how far an arrow moves the marker
    QLabel *Label8 = nullptr;            // "пунктов"
    QLabel *PixelPlace = nullptr;        // where the selected pixel is on the desktop
    QComboBox *AreaBox = nullptr;        // one pixel, or the mean of 3 x 3 or 5 x 5 around it
    SpeedButton *SpeedButton1 = nullptr; // "Применить"
    SpeedButton *SpeedButton2 = nullptr; // "Отмена"

protected:
    // The arrow keys move the selection as the arrow buttons do (with Shift ten steps at a
    // time) and Return applies, unless a control that takes them has the focus.
    void keyPressEvent(QKeyEvent *e) override;

private:
    void BuildOverview();
    void BuildZoom();
    void BuildColourGroups();
    void WireHandlers();
    void FormCreate();
    void MoveMarker(int dx, int dy, int times = 1);
    // Moves the zoom by screen pixels, the marker following to the point that stands for
    // its centre: where one overview point stands for more screen pixels than the zoom
    // shows, every pixel is still reached.
    void MoveZoom(int dx, int dy);
    void ShowNothingToPick(const QString &note);
    // Whether the zoom's pixel there holds a colour of the screen.
    bool Pickable(int x, int y) const;
    // The colour a press there picks: the zoom's pixel, or the mean of the area around
    // the screen pixel it shows; nothing where no colour is shown.
    std::optional<TColor> PickAt(int x, int y);
    // Moves the outline of the sampled area on the zoom (none for one pixel).
    void OutlineArea(std::optional<Rect> area);
    int AreaRadius() const;

    const Bitmap *screenCopy_ = nullptr;
    std::function<void(TColor)> apply_;
    Point mark_ = NoMarker;
    // The arrows move on from here, so that they reach the overview's edges as a press does.
    Point selected_ = NoMarker;
    // The screen block the zoom shows, once a selection of this opening has drawn it, and
    // the screen pixel in its middle.
    std::optional<Rect> zoomSource_;
    Point centre_;
    std::optional<Rect> outline_;
    DesktopLayout layout_;
};

// The one screen picker.
extern TForm4 *Form4;

} // namespace hv
