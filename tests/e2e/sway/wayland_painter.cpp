// A native Wayland window for the sway tests: its left half one colour, its right half
// another (wayland_painter #RRGGBB #RRGGBB). Prints "painted" after its first paint.
#include <QColor>
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>

#include <cstdio>

class Halves : public QRasterWindow {
public:
    Halves(QColor left, QColor right) : left_(left), right_(right) { }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(0, 0, width() / 2, height(), left_);
        p.fillRect(width() / 2, 0, width() - width() / 2, height(), right_);
        if (!said_) {
            said_ = true;
            std::printf("painted\n");
            std::fflush(stdout);
        }
    }

private:
    QColor left_, right_;
    bool said_ = false;
};

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "wayland");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: wayland_painter #RRGGBB #RRGGBB\n");
        return 2;
    }
    Halves window{QColor(QString::fromLatin1(argv[1])), QColor(QString::fromLatin1(argv[2]))};
    window.setTitle(QStringLiteral("hv-painter"));
    window.resize(640, 480);
    window.show();
    return QGuiApplication::exec();
}
