#include "picker_dialog.h"

#include "picker_view.h"
#include "pictures.h"
#include "controls/controls.h"
#include "controls/image_control.h"
#include "controls/panel.h"
#include "controls/qt_colours.h"
#include "graphics/system_colours.h"
#include "controls/ui_support.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>

#include <algorithm>

namespace hv {

// Set by the constructor and cleared by the destructor; null while no dialog exists.
TForm4 *Form4 = nullptr;

namespace {

QGroupBox *PlaceGroup(QWidget *parent, const char *name, QRect geometry, const QString &caption)
{
    return Place<QGroupBox>(parent, name, geometry, caption);
}

// A colour panel with a flat single-line border, as both colour groups show them.
Panel *PlaceSwatch(QWidget *parent, const char *name, QRect geometry)
{
    auto *panel = Place<Panel>(parent, name, geometry);
    panel->setBorderSingle(true);
    return panel;
}

SpeedButton *PlaceButton(QWidget *parent, const char *name, QRect geometry, const char *glyph, const QString &caption = {})
{
    auto *button = Place<SpeedButton>(parent, name, geometry);
    button->setText(caption);
    button->setGlyph(Picture(glyph));
    return button;
}

void SetLabel(QLabel *label, const char *channel, int value)
{
    label->setText(QStringLiteral("%1= %2").arg(QLatin1String(channel)).arg(value));
    // The text changes width with the number of digits, so the label is resized after each change.
    label->adjustSize();
}

void ShowColour(Panel *panel, QLabel *r, QLabel *g, QLabel *b, TColor c)
{
    panel->setColor(c);
    SetLabel(r, "R", redOf(c));
    SetLabel(g, "G", greenOf(c));
    SetLabel(b, "B", blueOf(c));
}

} // namespace

TForm4::TForm4(QWidget *parent) : ToolDialog(tr(" Выбор экранного цвета"), QSize(382, 476), parent)
{
    setObjectName("Form4");
    Form4 = this;
    CentreOnOwner();
    BuildOverview();
    BuildZoom();
    BuildColourGroups();
    SpeedButton1 = PlaceButton(this, "SpeedButton1", {128, 440, 97, 25}, "glyph_apply", tr("Применить"));
    SpeedButton2 = PlaceButton(this, "SpeedButton2", {256, 440, 97, 25}, "glyph_cancel", tr("  Отмена  "));
    // Beside the buttons, where nothing was: the default keeps today's single pixel.
    AreaBox = Place<QComboBox>(this, "AreaBox", {8, 442, 112, 21});
    // The order matters, because AreaRadius takes the item index as the radius: 0 for one pixel, 1
    // for 3 x 3, 2 for 5 x 5.
    AreaBox->addItems({tr("1 пиксель"), tr("Среднее 3 × 3"), tr("Среднее 5 × 5")});
    // Comes after the widgets exist and after AreaBox is filled, so that the index change caused
    // by adding the items does not reach OutlineArea.
    WireHandlers();
    FormCreate();
}

TForm4::~TForm4()
{
    // A form created later may have taken the pointer over; then it is left alone.
    if (Form4 == this)
        Form4 = nullptr;
}

void TForm4::BuildOverview()
{
    GroupBox1 = PlaceGroup(this, "GroupBox1", {8, 8, 369, 233}, tr(" Выберите участок "));
    Image1 = Place<ImageControl>(GroupBox1, "Image1", {8, 16, 353, 209});
    // Lies over the same rectangle as Image1. ShowOverview and ShowNothingToPick show one of the
    // two and hide the other.
    CaptureMessage = Place<QLabel>(GroupBox1, "CaptureMessage", {8, 16, 353, 209});
    CaptureMessage->setAlignment(Qt::AlignCenter);
    CaptureMessage->setWordWrap(true);
    CaptureMessage->hide();
}

void TForm4::BuildZoom()
{
    RadioGroup1 = PlaceGroup(this, "RadioGroup1", {8, 248, 369, 177}, tr(" Выберите цвет "));
    Panel1 = Place<Panel>(this, "Panel1", {16, 264, 353, 157});
    Panel1->setColor(BackColor);
    SpeedButton3 = PlaceButton(Panel1, "SpeedButton3", {96, 0, 14, 14}, "arrow_up");
    SpeedButton4 = PlaceButton(Panel1, "SpeedButton4", {96, 138, 14, 14}, "arrow_down");
    SpeedButton5 = PlaceButton(Panel1, "SpeedButton5", {0, 64, 14, 14}, "arrow_left");
    SpeedButton6 = PlaceButton(Panel1, "SpeedButton6", {178, 64, 14, 14}, "arrow_right");
    // Children of a bordered panel start inside its border.
    Panel2 = Place<Panel>(Panel1, "Panel2", {15, 15, 162, 122});
    Panel2->setBorderSingle(true);
    Image2 = Place<ImageControl>(Panel2, "Image2", {1, 1, 160, 120});
    // Never shown: its 40 x 30 canvas is handed to SelectOnOverview along with the overview and
    // the zoom.
    Image3 = Place<ImageControl>(Panel2, "Image3", {138, 105, 40, 30});
    Image3->hide();
}

void TForm4::BuildColourGroups()
{
    const QFont small = PlatformFont(QStringLiteral("Tahoma"), -9);
    GroupBox2 = PlaceGroup(Panel1, "GroupBox2", {200, -2, 153, 75}, tr(" Текущий цвет "));
    Label1 = PlaceLabel(GroupBox2, "Label1", {16, 20}, QStringLiteral("R="), small);
    Label2 = PlaceLabel(GroupBox2, "Label2", {16, 33}, QStringLiteral("G="), small);
    Label3 = PlaceLabel(GroupBox2, "Label3", {16, 47}, QStringLiteral("B="), small);
    Panel3 = PlaceSwatch(GroupBox2, "Panel3", {60, 18, 81, 41});

    GroupBox3 = PlaceGroup(Panel1, "GroupBox3", {200, 64, 153, 73}, tr(" Выбранный цвет "));
    Label4 = PlaceLabel(GroupBox3, "Label4", {16, 20}, QStringLiteral("R="), small);
    Label5 = PlaceLabel(GroupBox3, "Label5", {16, 33}, QStringLiteral("G="), small);
    Label6 = PlaceLabel(GroupBox3, "Label6", {16, 47}, QStringLiteral("B="), small);
    Panel4 = PlaceSwatch(GroupBox3, "Panel4", {60, 18, 81, 41});
    PixelPlace = PlaceLabel(GroupBox3, "PixelPlace", {16, 60}, QString(), small);

    Label7 = PlaceLabel(Panel1, "Label7", {200, 141}, tr("Сдвижка на"), font());
    SpinEdit1 = Place<SpinEdit>(Panel1, "SpinEdit1", {265, 137, 33, 18}, 1, 30, 3);
    SpinEdit1->setFont(PlatformFont(QStringLiteral("Tahoma"), -8));
    // Tab passes the box by, so it takes the keyboard, and with it the arrow keys, only after a
    // click.
    SpinEdit1->setFocusPolicy(Qt::ClickFocus);
    Label8 = PlaceLabel(Panel1, "Label8", {301, 141}, tr("пунктов"), font());
}

void TForm4::WireHandlers()
{
    // The mouse handlers pass on the position alone; which button or modifier was down plays no
    // part.
    connect(Image1, &ImageControl::mouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { Image1MouseDown(x, y); });
    connect(Image2, &ImageControl::mouseMove, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) { Image2MouseMove(x, y); });
    connect(Image2, &ImageControl::mouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { Image2MouseDown(x, y); });
    connect(SpeedButton1, &SpeedButton::clicked, this, &TForm4::SpeedButton1Click);
    connect(SpeedButton2, &SpeedButton::clicked, this, &TForm4::SpeedButton2Click);
    connect(SpeedButton3, &SpeedButton::clicked, this, &TForm4::SpeedButton3Click);
    connect(SpeedButton4, &SpeedButton::clicked, this, &TForm4::SpeedButton4Click);
    connect(SpeedButton5, &SpeedButton::clicked, this, &TForm4::SpeedButton5Click);
    connect(SpeedButton6, &SpeedButton::clicked, this, &TForm4::SpeedButton6Click);
    // An outline drawn for the old radius no longer fits, so it is removed; the next move over the
    // zoom draws one of the new size.
    connect(AreaBox, &QComboBox::currentIndexChanged, this, [this] { OutlineArea(std::nullopt); });
}

// mark_ is the marker as drawn on the overview, needed to erase it again; selected_ is the chosen
// place, which outlives a redraw.
void TForm4::FormCreate() { mark_ = selected_ = NoMarker; }

// Puts the dialog into the state without a copy: a message in place of the overview, a blank zoom
// and only the cancel button left enabled. selected_ is not touched, so the next opening that has
// a copy can put the marker back.
void TForm4::ShowNothingToPick(const QString &note)
{
    // Erasing needs the old position, so this comes before mark_ is reset.
    ToggleMarker(Image1->canvas(), mark_);
    mark_ = NoMarker;
    screenCopy_ = nullptr;
    Image1->hide();
    Image1->clearDetail();
    CaptureMessage->setText(note);
    CaptureMessage->show();
    zoomSource_.reset();
    // Only forgotten, not toggled off, since the whole zoom is painted over below.
    outline_.reset();
    PixelPlace->clear();
    for (SpeedButton *button : {SpeedButton1, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6})
        button->setEnabled(false);
    // The zoom keeps no pixels of an earlier opening that could be taken for this screen's.
    Canvas &zoom = Image2->canvas();
    // ToggleArea leaves the canvas in Not mode, so the mode is set back before the blank is
    // painted.
    zoom.penMode = PenMode::Copy;
    zoom.brushColor = Panel2->color();
    zoom.fillRect({0, 0, Image2->width(), Image2->height()});
}

void TForm4::ShowOverview(const Bitmap *screenCopy, QSize screenSize, CaptureFailure why)
{
    if (!screenCopy) {
        ShowNothingToPick(FailureText(why));
        return;
    }
    // The marker of the last opening goes first, so that the overview's last row and
    // column, which the new picture leaves alone, keep no piece of it.
    ToggleMarker(Image1->canvas(), mark_);
    const Point kept = selected_;
    mark_ = NoMarker;
    selected_ = NoMarker;
    zoomSource_.reset();
    PixelPlace->clear(); // a place on the last opening's screen

    const OverviewPlace place = OverviewGeometry(screenSize.width(), screenSize.height());
    Image1->setGeometry(place.left, place.top, place.width, place.height);
    screenCopy_ = screenCopy;
    Image1->show();
    CaptureMessage->hide();
    for (SpeedButton *button : {SpeedButton1, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6})
        button->setEnabled(true);
    DrawOverview(Image1->canvas(), *screenCopy);
    // On a dense screen the overview shows the copy at the screen's own resolution, so
    // that there is as much to see as the screen can show.
    Image1->setDetail(Image1->devicePixelRatioF() != 1.0 ? ImageFromBitmap(*screenCopy) : QImage());
    // The marker stays where it was left, and the zoom shows the new copy there: a press on
    // the zoom never takes a colour of a screen that is gone.
    if (kept != NoMarker)
        Image1MouseDown(kept.x, kept.y);
}

QString TForm4::PlaceText(const hv::PixelPlace &place)
{
    QString text = tr("x=%1 y=%2").arg(place.at.x).arg(place.at.y);
    if (place.monitor > 0)
        text += tr(", монитор %1").arg(place.monitor);
    return text;
}

QString TForm4::FailureText(CaptureFailure why)
{
    switch (why) {
    case CaptureFailure::Refused:
        // The text stays on the line that translates it.
        // clang-format off
        return tr("Рабочий стол не разрешил снимок экрана.\n\nКак разрешить его снова, сказано в README программы, в разделе «The screen picker on Wayland desktops».");
        // clang-format on
    case CaptureFailure::NoAnswer:
        return tr("Рабочий стол не ответил на запрос снимка экрана.");
    default:
        return tr("Не удалось получить изображение экрана");
    }
}

// Blocks in exec until the dialog is accepted or rejected, and apply is called from inside that
// loop. The caller's copy has to stay alive until this returns; afterwards no member refers to it.
void TForm4::Execute(const Bitmap *screenCopy, QSize screenSize, const std::function<void(TColor)> &apply, CaptureFailure why)
{
    ShowOverview(screenCopy, screenSize, why);
    apply_ = apply;
    // The dialog keeps the keys (the arrows move the marker) until the user tabs away.
    setFocus();
    exec();
    // The zoom is kept for the next opening, without the outline of this one.
    OutlineArea(std::nullopt);
    apply_ = nullptr;
    screenCopy_ = nullptr;
    // The detail image was built over the copy's own pixels, which QImage does not duplicate, so
    // it is dropped before the caller can free them.
    Image1->clearDetail();
}

void TForm4::Image1MouseDown(int x, int y)
{
    if (!screenCopy_)
        return;
    const Bitmap &overview = Image1->bitmap();
    selected_ = {std::clamp(x, 0, overview.width() - 1), std::clamp(y, 0, overview.height() - 1)};
    Rect source;
    mark_ = SelectOnOverview(Image1->canvas(), Image3->canvas(), Image2->canvas(), *screenCopy_, mark_, selected_, &source);
    zoomSource_ = source;
    centre_ = ZoomCentre(selected_, screenCopy_->width(), screenCopy_->height(), overview.width(), overview.height());
    outline_.reset(); // drawn over with the new zoom
}

void TForm4::MoveZoom(int dx, int dy)
{
    if (!screenCopy_ || !zoomSource_)
        return;
    const Bitmap &overview = Image1->bitmap();
    const int w = screenCopy_->width(), h = screenCopy_->height();
    centre_ = {std::clamp(centre_.x + dx, 0, w - 1), std::clamp(centre_.y + dy, 0, h - 1)};
    selected_ = OverviewPointOf(centre_, w, h, overview.width(), overview.height());
    const Point marker = ClampToOverview(selected_, overview.width(), overview.height());
    ToggleMarker(Image1->canvas(), mark_);
    ToggleMarker(Image1->canvas(), marker);
    mark_ = marker;
    zoomSource_ = DrawZoom(Image3->canvas(), Image2->canvas(), *screenCopy_, centre_);
    outline_.reset();
}

// The distance is the typed step times the factor: 3 with Shift held gives 30 overview pixels.
// Overshooting is harmless, as Image1MouseDown clamps the target.
void TForm4::MoveMarker(int dx, int dy, int times)
{
    const int n = SpinEdit1->typedValue() * times;
    Image1MouseDown(selected_.x + dx * n, selected_.y + dy * n);
}

void TForm4::keyPressEvent(QKeyEvent *e)
{
    if (!screenCopy_) {
        ToolDialog::keyPressEvent(e);
        return;
    }
    const int times = e->modifiers().testFlag(Qt::ShiftModifier) ? 10 : 1;
    // With Ctrl the zoom moves by screen pixels, else the marker by the step.
    const auto move = [&](int dx, int dy) {
        if (e->modifiers().testFlag(Qt::ControlModifier))
            MoveZoom(dx * times, dy * times);
        else
            MoveMarker(dx, dy, times);
    };
    switch (e->key()) {
    case Qt::Key_Left:
        move(-1, 0);
        break;
    case Qt::Key_Right:
        move(1, 0);
        break;
    case Qt::Key_Up:
        move(0, -1);
        break;
    case Qt::Key_Down:
        move(0, 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        SpeedButton1Click();
        break;
    default:
        ToolDialog::keyPressEvent(e);
    }
}

void TForm4::SpeedButton3Click() { MoveMarker(0, -1); }
void TForm4::SpeedButton4Click() { MoveMarker(0, 1); }
void TForm4::SpeedButton5Click() { MoveMarker(-1, 0); }
void TForm4::SpeedButton6Click() { MoveMarker(1, 0); }

bool TForm4::Pickable(int x, int y) const
{
    // A drag that leaves the zoom has no zoom pixel under the pointer, and a place no
    // monitor shows has no colour.
    return screenCopy_ && Image2->bitmap().contains(x, y) && Image2->bitmap().pixel(x, y) != NoMonitorPixel;
}

// An index of -1, no item selected, counts as a single pixel.
int TForm4::AreaRadius() const { return AreaBox->currentIndex() > 0 ? AreaBox->currentIndex() : 0; }

// Has two sources. With a radius it averages the copy around the pixel under the pointer; for a
// single pixel it reads the zoom's bitmap. The result is empty off the zoom and where no monitor
// shows the place.
std::optional<TColor> TForm4::PickAt(int x, int y)
{
    if (!screenCopy_ || !Image2->bitmap().contains(x, y))
        return std::nullopt;
    // The copy, not the zoom, whose pixels the outline inverts.
    if (AreaRadius() > 0 && zoomSource_)
        return AverageAround(*screenCopy_, ZoomToScreen({x, y}, *zoomSource_), AreaRadius());
    if (!Pickable(x, y))
        return std::nullopt;
    // Reading the zoom works here because no outline is on it: changing AreaBox removes the
    // outline, and moves draw one only for a radius above 0.
    return Image2->bitmap().pixel(x, y);
}

// Keeps outline_ equal to what is inverted on the zoom at this moment. The old outline is toggled
// off before the new one is toggled on; an empty argument just removes it.
void TForm4::OutlineArea(std::optional<Rect> area)
{
    const auto same = [](const std::optional<Rect> &a, const std::optional<Rect> &b) {
        return a.has_value() == b.has_value() &&
            (!a || (a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom));
    };
    // Toggling an unchanged area off and on again on every mouse move would be wasted drawing.
    if (same(area, outline_))
        return;
    if (outline_)
        ToggleArea(Image2->canvas(), *outline_);
    if (area)
        ToggleArea(Image2->canvas(), *area);
    outline_ = area;
}

void TForm4::Image2MouseMove(int x, int y)
{
    // During a drag the pointer can be outside the zoom; then the last outline and colour stay as
    // they are.
    if (AreaRadius() > 0 && zoomSource_ && Image2->bitmap().contains(x, y))
        OutlineArea(ZoomAreaOf(ZoomToScreen({x, y}, *zoomSource_), AreaRadius(), *zoomSource_));
    if (const std::optional<TColor> c = PickAt(x, y))
        ShowColour(Panel3, Label1, Label2, Label3, *c);
}

void TForm4::Image2MouseDown(int x, int y)
{
    const std::optional<TColor> c = PickAt(x, y);
    if (!c)
        return;
    ShowColour(Panel4, Label4, Label5, Label6, *c);
    if (zoomSource_) {
        const hv::PixelPlace place =
            PlaceOf(ZoomToScreen({x, y}, *zoomSource_), screenCopy_->width(), screenCopy_->height(), layout_);
        PixelPlace->setText(PlaceText(place));
        PixelPlace->adjustSize();
    }
}

void TForm4::SpeedButton1Click()
{
    // The colour the panel shows: before any pick that is the panels' system colour,
    // which the sliders would otherwise take for its raw bytes.
    if (apply_ && screenCopy_)
        apply_(ColorToRGB(Panel4->color()));
    // Comes after the callback, and closes the dialog even when there was no copy to pick from.
    // Execute clears apply_ once exec has returned.
    accept();
}

// Ends exec without calling apply_, so the caller receives no colour.
void TForm4::SpeedButton2Click() { reject(); }

} // namespace hv
