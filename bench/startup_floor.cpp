// The floor the program's start-up is measured against: a bare Qt Widgets window of its
// size and frame with two labels in its fonts, and nothing else. Any window with text pays
// for the fonts (fontconfig, the font files, shaping); a window without would not be a fair
// floor.
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The program's face and size.
    QFont font;
    const QStringList installed = QFontDatabase::families();
    for (const char *family : {"Liberation Sans", "DejaVu Sans"})
        if (installed.contains(QString::fromLatin1(family))) {
            font.setFamily(QString::fromLatin1(family));
            break;
        }
    font.setPixelSize(11);
    QApplication::setFont(font);

    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("floor"));
    window.setFixedSize(382, 497);
    QLabel plain(QStringLiteral("Шаблон: #hRhGhB"), &window);
    plain.move(10, 40);
    // The program's first screen reads one font file, its face's regular one.
    QLabel title(QStringLiteral("Huvelo"), &window);
    title.move(10, 10);
    window.show();
    return QApplication::exec();
}
