// Native Wayland windows for the Wayland desktops' tests. Prints "painted" after its first
// paint.
//   wayland_painter #RRGGBB #RRGGBB         left half one colour, right half the other
//   wayland_painter TITLE WIDTH HEIGHT BLUE a fixed-size window (sway floats it) whose
//                                           pixel (x, y) is red 6 x, green 8 y and BLUE
//   wayland_painter places                  a full-screen window on every monitor, where the
//                                           desktop's pixel (x, y) is PlaceColour(x, y);
//                                           first prints "monitor X Y WIDTH HEIGHT" for each
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>

#include "place_colour.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class Painter : public QRasterWindow {
public:
    // With `unpainted`, "painted" comes once every window counted there has painted.
    explicit Painter(std::function<void(QPainter &, QSize)> paint, int *unpainted = nullptr)
        : paint_(std::move(paint))
        , unpainted_(unpainted)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paint_(p, size());
        if (!said_) {
            said_ = true;
            if (!unpainted_ || --*unpainted_ == 0) {
                std::printf("painted\n");
                std::fflush(stdout);
            }
        }
    }

private:
    std::function<void(QPainter &, QSize)> paint_;
    int *unpainted_;
    bool said_ = false;
};

// Every monitor full of its pixels' places, one window each; "painted" once all are.
int PaintPlaces()
{
    std::vector<std::unique_ptr<Painter>> windows;
    int unpainted = 0;
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        std::printf("monitor %d %d %d %d\n", g.x(), g.y(), g.width(), g.height());
        QImage places(g.size(), QImage::Format_RGB32);
        for (int y = 0; y < g.height(); ++y)
            for (int x = 0; x < g.width(); ++x)
                places.setPixel(x, y, 0xFF000000u | hvpaint::PlaceColour(g.x() + x, g.y() + y));
        auto window = std::make_unique<Painter>([places](QPainter &p, QSize) { p.drawImage(0, 0, places); }, &unpainted);
        window->setTitle(QStringLiteral("hv-places"));
        window->setScreen(screen);
        window->setGeometry(g);
        windows.push_back(std::move(window));
        ++unpainted;
    }
    for (const auto &w : windows)
        w->showFullScreen();
    return QGuiApplication::exec();
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "wayland");
    // Frames drawn by the client would cover the painted pixels.
    qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
    QGuiApplication app(argc, argv);
    std::function<void(QPainter &, QSize)> paint;
    QString title = QStringLiteral("hv-painter");
    QSize size(640, 480);
    bool fixed = false;
    if (argc == 3) {
        const QColor left(QString::fromLatin1(argv[1])), right(QString::fromLatin1(argv[2]));
        paint = [left, right](QPainter &p, QSize s) {
            p.fillRect(0, 0, s.width() / 2, s.height(), left);
            p.fillRect(s.width() / 2, 0, s.width() - s.width() / 2, s.height(), right);
        };
    } else if (argc == 5) {
        const int w = std::atoi(argv[2]), h = std::atoi(argv[3]), blue = std::atoi(argv[4]);
        if (w <= 0 || h <= 0 || w > 42 || h > 31 || blue < 0 || blue > 255) {
            std::fprintf(stderr, "wayland_painter: a pattern is at most 42 x 31, its blue 0..255\n");
            return 2;
        }
        QImage pattern(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pattern.setPixel(x, y, qRgb(6 * x, 8 * y, blue));
        paint = [pattern](QPainter &p, QSize) { p.drawImage(0, 0, pattern); };
        title = QString::fromLocal8Bit(argv[1]);
        size = QSize(w, h);
        fixed = true;
    } else if (argc == 2 && std::string_view(argv[1]) == "places") {
        return PaintPlaces();
    } else {
        std::fprintf(stderr,
                     "usage: wayland_painter #RRGGBB #RRGGBB | wayland_painter TITLE WIDTH HEIGHT BLUE | "
                     "wayland_painter places\n");
        return 2;
    }
    Painter window(paint);
    window.setTitle(title);
    if (fixed) {
        window.setMinimumSize(size);
        window.setMaximumSize(size);
    }
    window.resize(size);
    window.show();
    return QGuiApplication::exec();
}
