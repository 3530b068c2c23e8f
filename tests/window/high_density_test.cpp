// What a control reads under the pointer is what the screen shows under its hot spot,
// whatever scale the window is shown at. ctest runs these at 1.25, 1.5 and 2 as well
// (QT_SCALE_FACTOR); at 1 they run with the other window tests.
#include "main_window_fixture.h"
#include "recording_screen_capture.h"

#include "picker/picker_dialog.h"
#include "platform/controls/page_control.h"
#include "platform/controls/picture_control.h"
#include "platform/controls/ui_support.h"
#include "pictures.h"

#include <QImage>
#include <QWindow>

#include <cmath>
#include <functional>

namespace hv {
namespace {

// A window's device pixels: what it shows, and the pointer as the display reports it
// over one of them.
class DevicePixels {
public:
    explicit DevicePixels(QWidget *window)
        : window_(window)
        , shown_(window->grab().toImage().convertToFormat(QImage::Format_RGB32))
    {
    }

    qreal scale() const { return window_->devicePixelRatioF(); }

    // The device pixels whose centres lie on a control (a centre on its left or top edge
    // belongs to the pixel before, as in Qt's fills).
    QRect over(const QWidget *control) const
    {
        const QPoint origin = control->mapTo(window_, QPoint(0, 0));
        auto edge = [this](int logical) { return static_cast<int>(std::floor(logical * scale() + 0.5)); };
        return QRect(QPoint(edge(origin.x()), edge(origin.y())),
                     QPoint(edge(origin.x() + control->width()) - 1, edge(origin.y() + control->height()) - 1));
    }

    TColor shownAt(QPoint device) const
    {
        const QRgb p = shown_.pixel(device);
        return rgb(qRed(p), qGreen(p), qBlue(p));
    }

    void send(QPoint device, QEvent::Type type, Qt::MouseButton button = Qt::NoButton) const
    {
        QWindow *handle = window_->windowHandle();
        const QPointF local = QPointF(device) / scale();
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
        qt_handleMouseEvent(handle, local, handle->mapToGlobal(local), held, button, type, Qt::NoModifier, ++time_);
    }

    void press(QPoint device, Qt::MouseButton button) const
    {
        send(device, QEvent::MouseMove);
        send(device, QEvent::MouseButtonPress, button);
        send(device, QEvent::MouseButtonRelease, button);
    }

private:
    QWidget *window_;
    QImage shown_;
    static inline int time_ = 0;
};

std::string Hex(TColor c)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", redOf(c), greenOf(c), blueOf(c));
    return text;
}

class HighDensityTest : public MainWindowTest {
protected:
    // Every device column along one row of a control, and every device row down one
    // column, each pressed with `button`; `picked` reads what the press chose. `reset`
    // undoes it, so that what the window shows stays the same for every press.
    void expectPressesPickWhatIsShown(QWidget *window, QWidget *control, Qt::MouseButton button,
                                      const std::function<TColor()> &picked, const std::function<void()> &reset)
    {
        const std::string name = control->objectName().toStdString();
        reset();
        QCoreApplication::processEvents();
        const DevicePixels screen(window);
        const QRect area = screen.over(control);
        int wrong = 0;
        // Just outside, a press may pick nothing, but never a colour not shown there.
        auto check = [&](QPoint d, bool inside) {
            const TColor shown = screen.shownAt(d);
            reset();
            const TColor before = picked();
            screen.press(d, button);
            const TColor after = picked();
            const bool right = after == shown || (!inside && after == before);
            if (!right && ++wrong <= 5)
                ADD_FAILURE() << name << " at device " << d.x() << "," << d.y() << " (scale " << screen.scale()
                              << "): shown " << Hex(shown) << ", picked " << Hex(after);
        };
        for (int x = area.left() - 1; x <= area.right() + 1; ++x)
            check({x, area.center().y()}, x >= area.left() && x <= area.right());
        for (int y = area.top() - 1; y <= area.bottom() + 1; ++y)
            check({area.center().x(), y}, y >= area.top() && y <= area.bottom());
        EXPECT_EQ(wrong, 0) << name;
    }

    void expectClicksPickWhatIsShown(const char *name, int page)
    {
        hv->PageControl1->setActivePageIndex(page);
        auto *image = hv->findChild<ImageControl *>(QLatin1String(name));
        ASSERT_NE(image, nullptr) << name;
        // The palettes that follow the current colour show the same for every click.
        expectPressesPickWhatIsShown(hv.get(), image, Qt::LeftButton, [this] { return current(); },
                                     [this] { hv->SetCurrentColor(rgb(128, 0, 0)); });
    }
};

TEST_F(HighDensityTest, AClickPicksTheColourShownUnderThePointer)
{
    expectClicksPickWhatIsShown("aPalImage4", 3); // web-safe colours
    expectClicksPickWhatIsShown("aPalImage1", 0);
    expectClicksPickWhatIsShown("cPalImage2", 1); // flow picture
    expectClicksPickWhatIsShown("bPalImage2", 0);
    expectClicksPickWhatIsShown("cPalImage1", 0);
}

TEST_F(HighDensityTest, ThePickersZoomChoosesThePixelShownUnderThePointer)
{
    auto *form = new TForm4(hv.get());
    // A screen whose pixels all differ from their neighbours.
    Bitmap screen(1024, 768);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            screen.setPixel(x, y, rgb(x & 0xFF, y & 0xFF, ((x >> 8) & 0x0F) | ((y >> 8) << 4)));
    auto *capture = new RecordingScreenCapture;
    capture->screen = std::move(screen);
    hv->ScreenCapturer.reset(capture);
    runModal(form, [&] { QTest::mouseClick(hv->Panel11, Qt::LeftButton); }, [&] {
        QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(100, 50));
        expectPressesPickWhatIsShown(form, form->Image2, Qt::RightButton, [form] { return form->Panel4->color(); },
                                     [form] { form->Panel4->setColor(rgb(128, 0, 0)); });
    });
}

// On a dense screen the overview shows the screen copy at device resolution: thin lines
// that a logical-pixel overview drops (each is under one logical pixel wide there) all
// show, each where it is on the screen.
TEST_F(HighDensityTest, ThePickersOverviewShowsTheScreenAtDeviceResolution)
{
    if (hv->devicePixelRatioF() == 1.0)
        GTEST_SKIP() << "at scale 1 the overview is its own bitmap";
    constexpr int Width = 1024, Height = 768, First = 60, Step = 37;
    Bitmap screen(Width, Height, 0);
    std::vector<int> lines;
    for (int x = First; x + 2 < Width - 20; x += Step) {
        lines.push_back(x);
        for (int y = 0; y < Height; ++y) {
            screen.setPixel(x, y, rgb(255, 255, 255));
            screen.setPixel(x + 1, y, rgb(255, 255, 255));
        }
    }
    auto *form = new TForm4(hv.get());
    auto *capture = new RecordingScreenCapture;
    capture->screen = std::move(screen);
    hv->ScreenCapturer.reset(capture);
    runModal(form, [&] { QTest::mouseClick(hv->Panel11, Qt::LeftButton); }, [&] {
        const DevicePixels shown(form);
        const QRect area = shown.over(form->Image1);
        const double perDevice = static_cast<double>(Width) / area.width();
        const int row = area.center().y();
        int missing = 0, stray = 0;
        for (int x : lines) {
            const int centre = area.left() + static_cast<int>((x + 1) / perDevice);
            const int gap = area.left() + static_cast<int>((x + 2 + Step / 2) / perDevice);
            missing += redOf(shown.shownAt({centre, row})) < 40;
            stray += gap <= area.right() && redOf(shown.shownAt({gap, row})) > 10;
        }
        EXPECT_EQ(missing, 0) << "of " << lines.size() << " lines at scale " << shown.scale();
        EXPECT_EQ(stray, 0);
    });
}

// Our pictures come from their rendering for the window's density, drawn pixel for pixel
// (a 1x picture scaled up is blocky, and one drawn between device pixels is blurred).
TEST_F(HighDensityTest, PicturesAreDrawnFromTheirRenderingForTheScreen)
{
    const DevicePixels screen(hv.get());
    const double scale = screen.scale();

    const ScaledPicture pick = Picture("screen_pick");
    const QImage &rendering = pick.forScale(scale);
    EXPECT_DOUBLE_EQ(rendering.devicePixelRatio(), scale);
    EXPECT_EQ(rendering.deviceIndependentSize().toSize(), pick.size()) << "renderings lay out at one logical size";
    // Where the picture is opaque, the window shows exactly its pixels.
    const QPoint corner = screen.over(hv->Image5).topLeft();
    int compared = 0, wrong = 0;
    for (int y = 0; y < rendering.height(); ++y)
        for (int x = 0; x < rendering.width(); ++x) {
            const QRgb p = rendering.pixel(x, y);
            if (qAlpha(p) != 255)
                continue;
            ++compared;
            const TColor shown = screen.shownAt(corner + QPoint(x, y));
            if (shown != rgb(qRed(p), qGreen(p), qBlue(p)) && ++wrong <= 5)
                ADD_FAILURE() << "screen_pick pixel " << x << "," << y << " shows " << Hex(shown);
        }
    EXPECT_GT(compared, 100);
    EXPECT_EQ(wrong, 0);

    // A button's glyph comes from the rendering for the density, and greyed when disabled.
    const QIcon glyph = hv->SpeedButton1->icon();
    const QSize size = hv->SpeedButton1->iconSize();
    const QImage wanted = Picture("glyph_add").forScale(scale).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage normal = glyph.pixmap(size, scale).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(normal.size(), wanted.size());
    EXPECT_DOUBLE_EQ(normal.devicePixelRatio(), scale);
    EXPECT_TRUE(normal == wanted) << "the glyph is not its rendering for " << scale;
    const QImage disabled = glyph.pixmap(size, scale, QIcon::Disabled).toImage();
    EXPECT_EQ(disabled.size(), wanted.size());
    EXPECT_FALSE(disabled.convertToFormat(QImage::Format_ARGB32_Premultiplied) == wanted);
}

} // namespace
} // namespace hv
