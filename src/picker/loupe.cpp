#include "loupe.h"

#include "loupe_geometry.h"
#include "picker_dialog.h"

#include "controls/qt_colours.h"
#include "desktop/frozen_screen.h"
#include "desktop/x11_support.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <qpa/qplatformscreen.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace hv {

namespace {

// The box in logical pixels: the magnified square and, below it, the colour and its place.
constexpr int Square = 150;
constexpr int Strip = 56; // room for the colour's text and, on two lines, its place
constexpr int Border = 1;
constexpr int Gap = 14; // between the pixel and the box

// What stands where no monitor shows anything: a dark grey.
constexpr QRgb Nothing = qRgb(0x30, 0x30, 0x30);

QRgb Shown(TColor c)
{
    if (c == InvalidPixel || c == NoMonitorPixel)
        return Nothing;
    return qRgb(redOf(c), greenOf(c), blueOf(c));
}

// The screen whose device pixels hold a desktop pixel, and its ratio.
QScreen *ScreenOfDevicePixel(QPoint device)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->handle() && screen->handle()->geometry().contains(device))
            return screen;
    return QGuiApplication::primaryScreen();
}

// Where windows cannot be placed (a Wayland compositor places them), the loupe's box is
// drawn inside the cover of its monitor, and the covers, full screen, take the input.
bool CompositorPlacesWindows() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

} // namespace

// Paints the copy over one monitor, where the display cannot show it itself; where the box
// cannot be a window of its own, it holds the box and hands it the pointer and the keys.
class LoupeCover : public QWidget {
public:
    LoupeCover(Loupe &loupe, QScreen *screen, const QImage &copy, QRect area, double scaleX, double scaleY, bool fullScreen)
        : QWidget(nullptr,
                  fullScreen ? Qt::Window | Qt::FramelessWindowHint
                             : Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint)
        , loupe_(loupe)
        , copy_(copy)
        , screen_(screen)
    {
        setObjectName(QStringLiteral("LoupeCover"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setCursor(Qt::CrossCursor);
        setMouseTracking(true);
        setScreen(screen);
        setGeometry(screen->geometry());
        const QRect device = screen->handle() ? screen->handle()->geometry() : screen->geometry();
        const QRect inCopy = device.translated(-area.topLeft());
        source_ = QRectF(inCopy.x() * scaleX, inCopy.y() * scaleY, inCopy.width() * scaleX, inCopy.height() * scaleY);
    }

    QScreen *Screen() const { return screen_; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(QRectF(rect()), copy_, source_);
    }
    // The cover's own place is the monitor's: the compositor tells a client nothing else.
    void mouseMoveEvent(QMouseEvent *e) override { loupe_.LookAt(loupe_.PixelOnScreen(screen_, e->position())); }
    void mousePressEvent(QMouseEvent *e) override
    {
        loupe_.LookAt(loupe_.PixelOnScreen(screen_, e->position()));
        loupe_.Press(e->button());
    }
    void wheelEvent(QWheelEvent *e) override { loupe_.wheelEvent(e); }
    void keyPressEvent(QKeyEvent *e) override { loupe_.keyPressEvent(e); }
    void closeEvent(QCloseEvent *) override { loupe_.Cancel(); }

private:
    Loupe &loupe_;
    const QImage &copy_;
    QScreen *screen_;
    QRectF source_;
};

Loupe::Loupe(const FrozenScreen &frozen, const DesktopLayout &layout, LoupeOptions options)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint)
    , frozen_(frozen)
    , layout_(layout)
    , area_(frozen.Area())
    , options_(std::move(options))
    , radius_(std::clamp(options_.radius, 0, 2))
    , zoom_(StartZoom)
{
    setObjectName(QStringLiteral("Loupe"));
    setWindowTitle(QStringLiteral("Huvelo"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    setMouseTracking(true); // the box follows the pointer, no button held
    setFixedSize(Square + 2 * Border, Square + Strip + 2 * Border);
    const Bitmap &copy = frozen_.Copy();
    // A copy at a density of its own (a portal's) holds the desktop's area all the same.
    if (!area_.isEmpty()) {
        scaleX_ = double(copy.width()) / area_.width();
        scaleY_ = double(copy.height()) / area_.height();
    }
    layout_.desktop = {area_.left(), area_.top(), area_.right() + 1, area_.bottom() + 1};
    if (layout_.monitors.empty())
        layout_.monitors.push_back(layout_.desktop);
    for (const Rect &m : layout_.monitors) {
        const Point first = ToCopy({m.left, m.top}), last = ToCopy({m.right, m.bottom});
        monitors_.push_back({first.x, first.y, last.x, last.y});
    }
    pixel_ = PointerPixel(QCursor::pos());
}

Loupe::~Loupe() = default;

std::optional<TColor> Loupe::Run()
{
    result_.reset();
    const bool inCovers = CompositorPlacesWindows();
    const Qt::WindowFlags ownFlags = windowFlags();
    if (!frozen_.Shown())
        CoverScreens(inCovers);
    bool grabbed = false;
    if (inCovers) {
        Place();
        show();
    } else {
        show();
        Place();
        raise();
        // The pointer and the keys come to the loupe wherever they are, whichever window had
        // the focus (none, for a script): on X11 the server is asked for them outright,
        // before Qt's own grab, which would stand in the way of it for a moment.
        grabbed = GrabInput(static_cast<std::uint32_t>(winId()));
        grabMouse();
        grabKeyboard();
    }
    QEventLoop loop;
    loop_ = &loop;
    if (!result_)
        loop.exec();
    if (grabbed)
        ReleaseInput();
    if (!inCovers) {
        releaseKeyboard();
        releaseMouse();
    }
    hide();
    // The box leaves its cover before the covers go.
    if (parentWidget())
        setParent(nullptr, ownFlags);
    covers_.clear();
    coverImage_ = QImage();
    return result_ ? *result_ : std::nullopt;
}

void Loupe::Cancel() { Finish(std::nullopt); }

void Loupe::Press(Qt::MouseButton button)
{
    if (button == Qt::RightButton) {
        Finish(std::nullopt);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    if (const std::optional<TColor> c = Colour())
        Finish(c);
}

Point Loupe::PixelOnScreen(const QScreen *screen, QPointF position) const
{
    if (!screen->handle())
        return ToCopy(position.toPoint());
    const QPointF from = position * screen->devicePixelRatio();
    return ToCopy(screen->handle()->geometry().topLeft() +
                  QPoint(static_cast<int>(std::floor(from.x() + 1e-6)), static_cast<int>(std::floor(from.y() + 1e-6))));
}

void Loupe::Finish(std::optional<TColor> colour)
{
    if (result_)
        return;
    result_ = colour;
    if (loop_)
        loop_->quit();
}

std::optional<TColor> Loupe::Colour() const
{
    const Bitmap &copy = frozen_.Copy();
    if (radius_ > 0)
        return AverageAround(copy, pixel_, radius_);
    const TColor c = copy.pixel(pixel_.x, pixel_.y);
    if (c == InvalidPixel || c == NoMonitorPixel)
        return std::nullopt;
    return c;
}

QString Loupe::ColourText() const
{
    const std::optional<TColor> c = Colour();
    if (!c)
        return QStringLiteral("—");
    QString text = options_.describe ? options_.describe(*c) : QString();
    if (text.isEmpty())
        text = QStringLiteral("#%1%2%3")
                   .arg(redOf(*c), 2, 16, QLatin1Char('0'))
                   .arg(greenOf(*c), 2, 16, QLatin1Char('0'))
                   .arg(blueOf(*c), 2, 16, QLatin1Char('0'))
                   .toUpper();
    return text;
}

QString Loupe::PlaceText() const
{
    const Bitmap &copy = frozen_.Copy();
    return TForm4::PlaceText(PlaceOf(pixel_, copy.width(), copy.height(), layout_));
}

void Loupe::LookAt(Point pixel)
{
    if (pixel == pixel_)
        return;
    pixel_ = pixel;
    Place();
    update();
}

Point Loupe::ToCopy(QPoint device) const
{
    return {static_cast<int>(std::floor((device.x() - area_.x()) * scaleX_ + 1e-9)),
            static_cast<int>(std::floor((device.y() - area_.y()) * scaleY_ + 1e-9))};
}

QPoint Loupe::ToDesktop(Point pixel) const
{
    return {area_.x() + static_cast<int>(std::floor(pixel.x / scaleX_ + 1e-9)),
            area_.y() + static_cast<int>(std::floor(pixel.y / scaleY_ + 1e-9))};
}

Point Loupe::PointerPixel(QPointF globalPosition) const
{
    // The display's own word where it can be had: at a fractional scale a logical position
    // does not name every device pixel.
    if (xcb_connection_t *c = X11Connection()) {
        if (const xcb_screen_t *screen = X11Screen(c)) {
            xcb_query_pointer_reply_t *reply = xcb_query_pointer_reply(c, xcb_query_pointer(c, screen->root), nullptr);
            if (reply) {
                const QPoint at(reply->root_x, reply->root_y);
                std::free(reply);
                return ToCopy(at);
            }
        }
    }
    const QPoint logical = globalPosition.toPoint();
    for (QScreen *screen : QGuiApplication::screens()) {
        if (!screen->geometry().contains(logical) || !screen->handle())
            continue;
        const QPointF from = (globalPosition - screen->geometry().topLeft()) * screen->devicePixelRatio();
        return ToCopy(screen->handle()->geometry().topLeft() +
                      QPoint(static_cast<int>(std::floor(from.x() + 1e-6)), static_cast<int>(std::floor(from.y() + 1e-6))));
    }
    return ToCopy(logical);
}

void Loupe::Place()
{
    const Rect &monitor = monitors_[static_cast<std::size_t>(MonitorOf(pixel_, monitors_))];
    const QPoint devicePixel = ToDesktop(pixel_);
    QScreen *screen = ScreenOfDevicePixel(devicePixel);
    const double scale = screen ? screen->devicePixelRatio() : 1.0;
    const Point size{static_cast<int>(std::ceil(width() * scale)), static_cast<int>(std::ceil(height() * scale))};
    const QPoint first = ToDesktop({monitor.left, monitor.top}), last = ToDesktop({monitor.right, monitor.bottom});
    const Point at = PlaceLoupe({devicePixel.x(), devicePixel.y()}, size, {first.x(), first.y(), last.x(), last.y()},
                                static_cast<int>(std::ceil(Gap * scale)));
    // The box's corner in logical pixels, rounded up so that it never reaches back over the
    // pixel or off the monitor's start.
    QPoint logical(at.x, at.y);
    if (screen && screen->handle()) {
        const QPoint from = QPoint(at.x, at.y) - screen->handle()->geometry().topLeft();
        logical = screen->geometry().topLeft() +
            QPoint(static_cast<int>(std::ceil(from.x() / scale)), static_cast<int>(std::ceil(from.y() / scale)));
    }
    for (const std::unique_ptr<LoupeCover> &cover : covers_) {
        if (cover->Screen() != screen || !cover->isFullScreen())
            continue;
        if (parentWidget() != cover.get()) {
            setParent(cover.get());
            show();
        }
        move(logical - screen->geometry().topLeft());
        return;
    }
    move(logical);
}

void Loupe::CoverScreens(bool fullScreen)
{
    coverImage_ = ImageFromBitmap(frozen_.Copy());
    for (QScreen *screen : QGuiApplication::screens()) {
        auto cover = std::make_unique<LoupeCover>(*this, screen, coverImage_, area_, scaleX_, scaleY_, fullScreen);
        if (fullScreen)
            cover->showFullScreen();
        else
            cover->show();
        covers_.push_back(std::move(cover));
    }
}

void Loupe::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const double scale = devicePixelRatioF();
    // The magnified square, drawn pixel for pixel in device pixels.
    const int side = static_cast<int>(std::lround(Square * scale));
    QImage zoomed(side, side, QImage::Format_RGB32);
    const int cells = LoupeCells(side, zoom_);
    const int offset = LoupeOffset(side, zoom_); // the edge cells are cut, the middle one whole
    const Rect source = LoupeSource(pixel_, cells);
    const Bitmap &copy = frozen_.Copy();
    std::vector<QRgb> row(static_cast<std::size_t>(side));
    for (int cy = 0; cy < cells; ++cy) {
        const int top = std::max(0, offset + cy * zoom_), bottom = std::min(side, offset + (cy + 1) * zoom_);
        if (top >= bottom)
            continue;
        for (int px = 0; px < side; ++px)
            row[static_cast<std::size_t>(px)] = Shown(copy.pixel(source.left + (px - offset) / zoom_, source.top + cy));
        for (int y = top; y < bottom; ++y)
            std::copy(row.begin(), row.end(), reinterpret_cast<QRgb *>(zoomed.scanLine(y)));
    }
    {
        // The pixel taken, and the area averaged around it, outlined in black and white so
        // that the outline shows on any colour.
        QPainter outline(&zoomed);
        const auto frame = [&](int cellsAcross, Qt::PenStyle style) {
            const int at = offset + (cells / 2 - cellsAcross / 2) * zoom_;
            const int length = cellsAcross * zoom_;
            outline.setPen(QPen(Qt::black, 1, style));
            outline.drawRect(at - 1, at - 1, length + 1, length + 1);
            outline.setPen(QPen(Qt::white, 1, style));
            outline.drawRect(at - 2, at - 2, length + 3, length + 3);
        };
        frame(1, Qt::SolidLine);
        if (radius_ > 0)
            frame(2 * radius_ + 1, Qt::DashLine);
    }
    zoomed.setDevicePixelRatio(scale);
    p.drawImage(QPointF(Border, Border), zoomed);

    // Below it: the colour as a swatch and as text, and where the pixel is.
    const QRect strip(Border, Border + Square, Square, Strip);
    p.fillRect(strip, QColor(0xE1, 0xE1, 0xFF));
    const QRect swatch(strip.left() + 4, strip.top() + 8, 40, 40);
    const std::optional<TColor> c = Colour();
    p.fillRect(swatch, c ? QColor(Shown(*c)) : QColor(Nothing));
    p.setPen(Qt::black);
    p.drawRect(swatch.adjusted(0, 0, -1, -1));
    const QFontMetrics fm(font());
    const QRect text(swatch.right() + 6, strip.top() + 4, strip.right() - swatch.right() - 8, Strip - 8);
    const QRect colourLine(text.left(), text.top(), text.width(), fm.height());
    p.drawText(colourLine, Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(ColourText(), Qt::ElideRight, text.width()));
    // The place breaks after its coordinates where the monitor does not fit beside them.
    p.drawText(text.adjusted(0, fm.height() + 3, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, PlaceText());
    p.setPen(QColor(0x40, 0x40, 0x80));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// The pointer's pixel as it is: where no monitor shows anything, nothing is taken.
void Loupe::mouseMoveEvent(QMouseEvent *e) { LookAt(PointerPixel(e->globalPosition())); }

void Loupe::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        LookAt(PointerPixel(e->globalPosition()));
    Press(e->button());
}

void Loupe::wheelEvent(QWheelEvent *e)
{
    const int steps = e->angleDelta().y() > 0 ? 1 : e->angleDelta().y() < 0 ? -1 : 0;
    const int zoom = NextZoom(zoom_, steps);
    if (zoom != zoom_) {
        zoom_ = zoom;
        update();
    }
}

void Loupe::keyPressEvent(QKeyEvent *e)
{
    const int step = e->modifiers().testFlag(Qt::ShiftModifier) ? 10 : 1;
    switch (e->key()) {
    case Qt::Key_Escape:
        Finish(std::nullopt);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (const std::optional<TColor> c = Colour())
            Finish(c);
        return;
    case Qt::Key_Left:
        LookAt(MovedWithin(pixel_, -step, 0, monitors_));
        return;
    case Qt::Key_Right:
        LookAt(MovedWithin(pixel_, step, 0, monitors_));
        return;
    case Qt::Key_Up:
        LookAt(MovedWithin(pixel_, 0, -step, monitors_));
        return;
    case Qt::Key_Down:
        LookAt(MovedWithin(pixel_, 0, step, monitors_));
        return;
    case Qt::Key_1:
    case Qt::Key_3:
    case Qt::Key_5:
        radius_ = (e->key() - Qt::Key_1) / 2;
        update();
        return;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoom_ = NextZoom(zoom_, 1);
        update();
        return;
    case Qt::Key_Minus:
        zoom_ = NextZoom(zoom_, -1);
        update();
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}

} // namespace hv
