// What a control reads under the pointer is what the screen shows under its hot spot, and
// what is drawn equal shows equal, whatever scale the window is shown at. ctest runs these
// at 1.25, 1.5 and 2 as well (QT_SCALE_FACTOR); at 1 they run with the other window tests.
#include "main_window_fixture.h"
#include "recording_screen_capture.h"

#include "picker/picker_dialog.h"
#include "controls/page_control.h"
#include "controls/panel.h"
#include "controls/status_bar.h"
#include "graphics/system_colours.h"
#include "controls/picture_control.h"
#include "controls/ui_support.h"
#include "pictures.h"

#include <QImage>
#include <QWindow>

#include <cmath>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <optional>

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

    // The ratio the window's widgets are painted at (Qt rounds it to 1/65536).
    qreal scale() const { return window_->devicePixelRatioF(); }

    // The device pixels whose centres lie on a control (a centre on its left or top edge
    // belongs to the pixel before, as in Qt's fills).
    // The first device pixel at or after a logical coordinate of the window.
    int edge(int logical) const { return static_cast<int>(std::floor(logical * scale() + 0.5)); }

    QRect over(const QWidget *control) const
    {
        const QPoint origin = control->mapTo(window_, QPoint(0, 0));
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
        // As the display reports it: in the window's own ratio, not the rounded one.
        QWindow *handle = window_->windowHandle();
        const QPointF local = QPointF(device) / handle->devicePixelRatio();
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
    // `blank` is what a control shows where it has nothing to pick: a press there picks nothing.
    void expectPressesPickWhatIsShown(QWidget *window, QWidget *control, Qt::MouseButton button,
                                      const std::function<TColor()> &picked, const std::function<void()> &reset,
                                      std::optional<TColor> blank = std::nullopt)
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
            const bool right = after == shown || ((!inside || shown == blank) && after == before);
            if (!right && ++wrong <= 5)
                ADD_FAILURE() << name << " at device " << d.x() << "," << d.y() << " (scale " << screen.scale() << "): shown "
                              << Hex(shown) << ", picked " << Hex(after);
        };
        for (int x = area.left() - 1; x <= area.right() + 1; ++x)
            check({x, area.center().y()}, x >= area.left() && x <= area.right());
        for (int y = area.top() - 1; y <= area.bottom() + 1; ++y)
            check({area.center().x(), y}, y >= area.top() && y <= area.bottom());
        EXPECT_EQ(wrong, 0) << name;
    }

    void expectClicksPickWhatIsShown(const char *name, int page, std::optional<TColor> blank = std::nullopt)
    {
        hv->PageControl1->setActivePageIndex(page);
        auto *image = hv->findChild<ImageControl *>(QLatin1String(name));
        ASSERT_NE(image, nullptr) << name;
        // The palettes that follow the current colour show the same for every click.
        expectPressesPickWhatIsShown(
            hv.get(), image, Qt::LeftButton, [this] { return current(); }, [this] { hv->SetCurrentColor(rgb(128, 0, 0)); },
            blank);
    }
};

TEST_F(HighDensityTest, AClickPicksTheColourShownUnderThePointer)
{
    expectClicksPickWhatIsShown("aPalImage4", 3, rgb(255, 255, 255)); // web-safe colours, on white
    expectClicksPickWhatIsShown("aPalImage1", 0);
    expectClicksPickWhatIsShown("cPalImage2", 1); // flow picture
    expectClicksPickWhatIsShown("bPalImage2", 0);
    expectClicksPickWhatIsShown("cPalImage1", 0);

    // The user palette: seventeen swatches, the last cut short by the strip's end.
    for (int i = 0; i < 17; ++i) {
        hv->SetCurrentColor(rgb(15 * i, 255 - 15 * i, 40 + 7 * i));
        hv->SpeedButton1Click();
    }
    expectPressesPickWhatIsShown(
        hv.get(), hv->Image1, Qt::LeftButton, [this] { return current(); }, [this] { hv->SetCurrentColor(rgb(128, 0, 0)); },
        ColorToRGB(BackColor));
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
    runModal(
        form, [&] { QTest::mouseClick(hv->Panel11, Qt::LeftButton); },
        [&] {
            QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(100, 50));
            expectPressesPickWhatIsShown(
                form, form->Image2, Qt::RightButton, [form] { return form->Panel4->color(); },
                [form] { form->Panel4->setColor(rgb(128, 0, 0)); });
        });
}

// Runs of one colour along a line of device pixels, from `from` in steps of `step`.
std::vector<std::pair<TColor, int>> Runs(const DevicePixels &screen, QPoint from, QPoint step, int count)
{
    std::vector<std::pair<TColor, int>> runs;
    for (int k = 0; k < count; ++k) {
        const TColor c = screen.shownAt(from + k * step);
        if (runs.empty() || runs.back().first != c)
            runs.push_back({c, 0});
        ++runs.back().second;
    }
    return runs;
}

// The length of the first run of `colour` from `from` on, 0 if none.
int RunOf(const DevicePixels &screen, TColor colour, QPoint from, QPoint step, int count)
{
    for (const auto &[c, length] : Runs(screen, from, step, count))
        if (c == colour)
            return length;
    return 0;
}

// Where our own code draws lines and cells, equal things stay equal on screen at every
// scale: a one-pixel line is as wide wherever it stands, and so are equal boxes and cells.
TEST_F(HighDensityTest, EqualLinesAndCellsAreEqualOnScreen)
{
    const TColor light = ColorToRGB(0xFF000014), shadow = ColorToRGB(0xFF000010);
    std::map<std::string, int> lines; // every one-pixel line measured, by where it is

    // The bevels of the raised panels (the next one covers their bottom line) and of the
    // lowered channel swatches.
    hv->PageControl1->setActivePageIndex(0);
    QCoreApplication::processEvents();
    {
        const DevicePixels screen(hv.get());
        for (Panel *panel : {hv->Panel5, hv->Panel6, hv->Panel7, hv->RPanel, hv->GPanel, hv->BPanel}) {
            const QRect a = screen.over(panel);
            const bool raised = panel->outerBevel() != Bevel::Lowered;
            const TColor topLeft = raised ? light : shadow, bottomRight = raised ? shadow : light;
            const std::string name = panel->objectName().toStdString();
            const QPoint middle = a.center();
            lines[name + " top"] = RunOf(screen, topLeft, {middle.x(), a.top()}, {0, 1}, a.height());
            lines[name + " left"] = RunOf(screen, topLeft, {a.left(), middle.y()}, {1, 0}, a.width());
            if (!raised)
                lines[name + " bottom"] = RunOf(screen, bottomRight, {middle.x(), a.bottom()}, {0, -1}, a.height());
            lines[name + " right"] = RunOf(screen, bottomRight, {a.right(), middle.y()}, {-1, 0}, a.width());
        }
        const QRect status = screen.over(hv->StatusBar1);
        lines["status line top"] = RunOf(screen, shadow, {status.center().x(), status.top()}, {0, 1}, status.height());
        lines["status line left"] = RunOf(screen, shadow, {status.left(), status.center().y()}, {1, 0}, status.width());
        // The page frame: two lines, light then the mid colour, on the left.
        const QRect pages = screen.over(hv->PageControl1);
        const auto frame = Runs(screen, {pages.left(), pages.center().y()}, {1, 0}, 8);
        ASSERT_GE(frame.size(), 2u);
        lines["page frame outer"] = frame[0].second;
        lines["page frame inner"] = frame[1].second;
    }
    // The colour list's swatches, drawn for the density: a black border of one line around
    // nothing but the colour.
    {
        const double scale = hv->devicePixelRatioF();
        const QImage swatch = hv->ColorBox1->itemIcon(2).pixmap(hv->ColorBox1->iconSize(), scale).toImage();
        ASSERT_EQ(swatch.size(), hv->ColorBox1->iconSize() * scale);
        const TColor maroon = hv->ColorBox1->itemData(2).toUInt();
        std::vector<std::pair<TColor, int>> across;
        for (int x = 0; x < swatch.width(); ++x) {
            const QRgb p = swatch.pixel(x, swatch.height() / 2);
            const TColor c = rgb(qRed(p), qGreen(p), qBlue(p));
            if (across.empty() || across.back().first != c)
                across.push_back({c, 0});
            ++across.back().second;
        }
        ASSERT_EQ(across.size(), 3u) << "blurred: " << ::testing::PrintToString(across);
        EXPECT_EQ(across[0].first, rgb(0, 0, 0));
        EXPECT_EQ(across[1].first, maroon);
        EXPECT_EQ(across[2], across[0]);
        lines["list swatch border"] = across[0].second;
    }

    std::set<int> widths;
    for (const auto &[where, width] : lines)
        widths.insert(width);
    EXPECT_EQ(widths.size(), 1u) << "one-pixel lines differ: " << ::testing::PrintToString(lines);
    EXPECT_GE(*widths.begin(), 1);

    // The basis swatches: borders and interiors alike, across and down.
    hv->PageControl1->setActivePageIndex(2);
    QCoreApplication::processEvents();
    {
        const DevicePixels screen(hv.get());
        std::set<std::vector<int>> shapes;
        for (Panel *swatch : hv->SwatchPanels) {
            if (ColorToRGB(swatch->color()) == 0)
                continue; // black on its black border
            const QRect a = screen.over(swatch);
            // Border, interior, border, across and down; a device pixel of the page beside
            // the box may follow, and is left out.
            std::vector<int> shape;
            for (const auto &[from, step, count] : {std::tuple{QPoint(a.left(), a.center().y()), QPoint(1, 0), a.width()},
                                                    std::tuple{QPoint(a.center().x(), a.top()), QPoint(0, 1), a.height()}}) {
                const auto runs = Runs(screen, from, step, count);
                for (size_t k = 0; k < std::min<size_t>(runs.size(), 3); ++k)
                    shape.push_back(runs[k].second);
            }
            shapes.insert(shape);
        }
        EXPECT_EQ(shapes.size(), 1u) << "the basis swatches differ: " << ::testing::PrintToString(shapes);
    }

    // The web-safe cells, across and down.
    hv->PageControl1->setActivePageIndex(3);
    QCoreApplication::processEvents();
    {
        const DevicePixels screen(hv.get());
        const QRect a = screen.over(hv->aPalImage4);
        // Inside the first row and column of cells, past the white the grid may leave
        // around it.
        const TColor white = rgb(255, 255, 255);
        int firstRow = a.top(), firstColumn = a.left();
        while (firstRow < a.bottom() && screen.shownAt({a.center().x(), firstRow}) == white)
            ++firstRow;
        while (firstColumn < a.right() && screen.shownAt({firstColumn, a.center().y()}) == white)
            ++firstColumn;
        for (const auto &[from, step, count, cells] :
             {std::tuple{QPoint(a.left(), firstRow + 1), QPoint(1, 0), a.width(), 18},
              std::tuple{QPoint(firstColumn + 1, a.top()), QPoint(0, 1), a.height(), 12}}) {
            auto runs = Runs(screen, from, step, count);
            // The first and last cells may merge with the white around them.
            ASSERT_GE(runs.size(), static_cast<size_t>(cells));
            std::set<int> sizes;
            for (size_t k = 1; k + 1 < runs.size(); ++k)
                sizes.insert(runs[k].second);
            EXPECT_EQ(sizes.size(), 1u) << "web-safe cells " << (step.x() ? "across" : "down") << ": "
                                        << ::testing::PrintToString(sizes);
        }
    }

    // The history strip: every full swatch as wide, every gap as wide.
    for (int i = 0; i < 17; ++i)
        hv->SetCurrentColor(rgb(200 - 10 * i, 12 * i, 90));
    QCoreApplication::processEvents();
    {
        const DevicePixels screen(hv.get());
        const QRect a = screen.over(hv->Image2);
        const auto runs = Runs(screen, {a.left(), a.center().y()}, {1, 0}, a.width());
        std::set<int> swatches, gaps;
        for (size_t k = 1; k + 2 < runs.size(); ++k)
            (runs[k].first == ColorToRGB(BackColor) ? gaps : swatches).insert(runs[k].second);
        EXPECT_EQ(swatches.size(), 1u) << ::testing::PrintToString(swatches);
        EXPECT_EQ(gaps.size(), 1u) << ::testing::PrintToString(gaps);
    }
}

// On a dense screen the overview shows the screen copy at device resolution: thin lines
// that a logical-pixel overview drops (each is under one logical pixel wide there) all
// show, each where it is on the screen.
// The body's raised frame ends on the window's own last device column and row, whatever
// the scale leaves over from rounding: nothing of what lies beneath shows at the edge.
TEST_F(HighDensityTest, TheWindowsLastDeviceColumnAndRowCarryTheBodysShadowLine)
{
    const TColor shadow = ColorToRGB(0xFF000010);
    QCoreApplication::processEvents();
    const DevicePixels screen(hv.get());
    const QRect body = screen.over(hv->Panel2);
    const QImage shown = hv->grab().toImage();
    ASSERT_EQ(body.right(), shown.width() - 1) << "the body does not reach the window's right edge";
    ASSERT_EQ(body.bottom(), shown.height() - 1) << "the body does not reach the window's bottom edge";
    int wrong = 0;
    for (int y = body.top(); y <= body.bottom(); ++y)
        if (screen.shownAt({body.right(), y}) != shadow && ++wrong <= 3)
            ADD_FAILURE() << "last column, device row " << y << ": " << Hex(screen.shownAt({body.right(), y}));
    for (int x = body.left(); x <= body.right(); ++x)
        if (screen.shownAt({x, body.bottom()}) != shadow && ++wrong <= 6)
            ADD_FAILURE() << "last row, device column " << x << ": " << Hex(screen.shownAt({x, body.bottom()}));
    EXPECT_EQ(wrong, 0) << "at scale " << screen.scale();
}

// The compact tile's band runs to its last device column and row, which a scale such as
// 1.25 adds past the tile's logical size: nothing lighter shows along its right and bottom.
TEST_F(HighDensityTest, TheTileKeepsItsLookToTheLastDevicePixel)
{
    const DevicePixels screen(hv.get());
    // Between two renderings' densities the denser one is drawn smaller and blends rows.
    if (std::abs(Picture("tile").forScale(screen.scale()).devicePixelRatio() - screen.scale()) > 1e-3)
        GTEST_SKIP() << "no rendering for scale " << screen.scale();
    hv->Image7DblClick();
    QCoreApplication::processEvents();
    ASSERT_TRUE(hv->Compact());
    const DevicePixels tileShown(hv.get());
    const QRect tile = tileShown.over(hv.get());
    int wrong = 0;
    // Away from the sun, each row of the band is one colour, and the bottom line is dark.
    for (int y = tile.top() + 2; y < tile.bottom(); ++y)
        if (tileShown.shownAt({tile.right(), y}) != tileShown.shownAt({tile.left() + 2, y}) && ++wrong <= 3)
            ADD_FAILURE() << "last column, device row " << y << ": " << Hex(tileShown.shownAt({tile.right(), y})) << " beside "
                          << Hex(tileShown.shownAt({tile.left() + 2, y}));
    const TColor bottomLine = rgb(0x10, 0x1A, 0x5C);
    for (int x = tile.left(); x <= tile.right(); ++x)
        if (tileShown.shownAt({x, tile.bottom()}) != bottomLine && ++wrong <= 6)
            ADD_FAILURE() << "last row, device column " << x << ": " << Hex(tileShown.shownAt({x, tile.bottom()}));
    EXPECT_EQ(wrong, 0) << "at scale " << tileShown.scale();
    hv->Image7DblClick();
}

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
    runModal(
        form, [&] { QTest::mouseClick(hv->Panel11, Qt::LeftButton); },
        [&] {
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

// The marker on the overview keeps its lines one line wide on every side, and its size
// wherever it stands, at every scale.
TEST_F(HighDensityTest, ThePickersMarkerHasEvenLinesAndOneSize)
{
    auto *form = new TForm4(hv.get());
    auto *capture = new RecordingScreenCapture;
    capture->screen = Bitmap(1024, 768, rgb(40, 40, 40));
    hv->ScreenCapturer.reset(capture);
    runModal(
        form, [&] { QTest::mouseClick(hv->Panel11, Qt::LeftButton); },
        [&] {
            std::vector<std::pair<int, int>> sizes;
            for (const QPoint at : {QPoint(100, 50), QPoint(101, 51), QPoint(102, 52), QPoint(103, 53), QPoint(150, 97)}) {
                QTest::mouseClick(form->Image1, Qt::LeftButton, {}, at);
                QCoreApplication::processEvents();
                const DevicePixels shown(form);
                const QRect area = shown.over(form->Image1);
                const double scale = shown.scale();
                const QPoint origin = form->Image1->mapTo(form, QPoint(0, 0));
                const QPoint centre(shown.edge(origin.x() + at.x()), shown.edge(origin.y() + at.y()));
                const TColor marker = rgb(255 - 40, 255 - 40, 255 - 40); // drawn inverting
                std::vector<int> sides, ends;
                for (const auto &[from, step, count] :
                     {std::tuple{QPoint(area.left(), centre.y()), QPoint(1, 0), area.width()},
                      std::tuple{QPoint(centre.x(), area.top()), QPoint(0, 1), area.height()}}) {
                    int offset = 0;
                    for (const auto &[colour, length] : Runs(shown, from, step, count)) {
                        if (colour == marker) {
                            sides.push_back(length);
                            ends.push_back(offset + (ends.size() % 2 ? length : 0));
                        }
                        offset += length;
                    }
                }
                ASSERT_EQ(sides.size(), 4u) << ::testing::PrintToString(sides);
                const int line = std::max(1, static_cast<int>(scale));
                EXPECT_EQ(sides, std::vector<int>(4, line)) << "at scale " << scale;
                sizes.emplace_back(ends[1] - ends[0], ends[3] - ends[2]);
            }
            for (const auto &size : sizes)
                EXPECT_EQ(size, sizes.front())
                    << "the marker's outer size changes with its place: " << ::testing::PrintToString(sizes);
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
    // Between two renderings' densities the denser one is drawn smaller, by design.
    if (std::abs(rendering.devicePixelRatio() - scale) > 1e-6)
        GTEST_SKIP() << "no rendering for scale " << scale;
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
