#pragma once
#include "picker_geometry.h"
#include "controls/tool_dialog.h"

#include <functional>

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

    // Shows the frozen screen (without one, a message in its place) and runs the dialog
    // modally until it closes; "Применить" hands its colour to apply. screenSize is the
    // screen the copy was taken from.
    void Execute(const Bitmap *screenCopy, QSize screenSize, const std::function<void(TColor)> &apply);

    // The overview of a new opening, the marker started afresh; Execute's first step.
    // Without a copy nothing can be picked: the zoom is empty and "Применить" is off.
    void ShowOverview(const Bitmap *screenCopy, QSize screenSize);
    // While the desktop has yet to hand over its copy: a note in the overview's place and
    // nothing to pick; ShowOverview follows once the copy (or the refusal) comes.
    void ShowWaiting();
    // Runs the dialog modally as it is until it closes; "Применить" hands its colour to
    // apply.
    void Run(const std::function<void(TColor)> &apply);

    void Image1MouseDown(int x, int y);
    void Image2MouseMove(int x, int y);
    void Image2MouseDown(int x, int y);
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();

    // Where the marker was drawn last, in overview pixels.
    Point Mark() const { return mark_; }

    QGroupBox *GroupBox1 = nullptr;
    ImageControl *Image1 = nullptr;
    QLabel *CaptureMessage = nullptr;
    QGroupBox *RadioGroup1 = nullptr;
    Panel *Panel1 = nullptr;
    SpeedButton *SpeedButton3 = nullptr;
    SpeedButton *SpeedButton4 = nullptr;
    SpeedButton *SpeedButton5 = nullptr;
    SpeedButton *SpeedButton6 = nullptr;
    Panel *Panel2 = nullptr;
    ImageControl *Image2 = nullptr;
    ImageControl *Image3 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    Panel *Panel3 = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    Panel *Panel4 = nullptr;
    QLabel *Label7 = nullptr;
    SpinEdit *SpinEdit1 = nullptr;
    QLabel *Label8 = nullptr;
    SpeedButton *SpeedButton1 = nullptr;
    SpeedButton *SpeedButton2 = nullptr;

private:
    void BuildOverview();
    void BuildZoom();
    void BuildColourGroups();
    void WireHandlers();
    void FormCreate();
    void MoveMarker(int dx, int dy);
    void ShowNothingToPick(const QString &note);

    const Bitmap *screenCopy_ = nullptr;
    std::function<void(TColor)> apply_;
    Point mark_ = NoMarker;
};

// The one screen picker.
extern TForm4 *Form4;

} // namespace hv
