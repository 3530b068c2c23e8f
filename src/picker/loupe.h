#pragma once
// The full-screen loupe: the frozen desktop over every monitor, and a magnifier that
// follows the pointer, so that a colour is taken with one click on the pixel itself.
#include "picker_area.h"

#include "graphics/colour_value.h"

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QEventLoop;
class QScreen;

namespace hv {

class FrozenScreen;
class LoupeCover;

struct LoupeOptions {
    int radius = 0;                          // 0: one pixel; 1, 2: the mean of 3 x 3, 5 x 5
    std::function<QString(TColor)> describe; // the colour as text; "#RRGGBB" without it
};

// The magnifier's box, which follows the pointer and takes the pointer and the keys while
// the loupe is open; it also runs the loupe.
class Loupe : public QWidget {
    Q_OBJECT
public:
    // Over `frozen`, the desktop laid out as `layout` says (device pixels).
    Loupe(const FrozenScreen &frozen, const DesktopLayout &layout, LoupeOptions options);
    ~Loupe() override;

    // Shows the loupe and waits: the colour taken, or nothing when the user gave up
    // (Escape, the right button, the loupe closed from outside).
    std::optional<TColor> Run();
    // Ends a Run as given up.
    void Cancel();

    // The area taken around the pixel, as the keys 1, 3 and 5 leave it.
    int Radius() const { return radius_; }
    // The pixel looked at, in the copy's pixels, and the magnification.
    Point Pixel() const { return pixel_; }
    int Zoom() const { return zoom_; }
    // The colour a click takes now, nothing where no monitor shows the pixel.
    std::optional<TColor> Colour() const;
    // What the box says of it: the colour's text and the pixel's place.
    QString ColourText() const;
    QString PlaceText() const;

    // Looks at a pixel of the copy (as the pointer or the keys bring it there).
    void LookAt(Point pixel);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    friend class LoupeCover;
    void Finish(std::optional<TColor> colour);
    // A press of this button where the box looks: the left takes, the right gives up.
    void Press(Qt::MouseButton button);
    // The copy pixel at a place of a monitor's cover, in its logical pixels.
    Point PixelOnScreen(const QScreen *screen, QPointF position) const;
    // The copy pixel under the pointer, as the display reports it.
    Point PointerPixel(QPointF globalPosition) const;
    // Between desktop device pixels and the copy's (which may hold another density).
    Point ToCopy(QPoint device) const;
    QPoint ToDesktop(Point pixel) const;
    // Puts the box beside the pixel, whole on the pixel's monitor.
    void Place();
    // Windows that paint the copy where the display cannot show it itself (or cannot put the
    // box where it belongs): full screen, they hold the box.
    void CoverScreens(bool fullScreen);

    const FrozenScreen &frozen_;
    DesktopLayout layout_; // the desktop's, in its device pixels
    QRect area_;           // the desktop the copy holds
    double scaleX_ = 1.0;  // copy pixels to a device pixel
    double scaleY_ = 1.0;
    std::vector<Rect> monitors_; // in the copy's pixels
    LoupeOptions options_;
    int radius_ = 0;
    int zoom_;
    Point pixel_;
    std::optional<std::optional<TColor>> result_;
    QPointer<QEventLoop> loop_;
    std::vector<std::unique_ptr<LoupeCover>> covers_;
    QImage coverImage_; // what they paint, while they are up
};

} // namespace hv
