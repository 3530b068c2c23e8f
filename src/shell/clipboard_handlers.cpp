// Copies of the current colour to the desktop's clipboard: text, bitmap, vector picture.
#include "main_window.h"

#include "output/vector_picture.h"
#include "controls/qt_colours.h"
#include "graphics/canvas.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QScreen>

namespace hv {

void THV::SpeedButton2Click()
{
    // The whole text goes out; the user's selection (or cursor) is put back as it was.
    const bool selected = Edit1->hasSelectedText();
    const int start = selected ? Edit1->selectionStart() : Edit1->cursorPosition();
    const int length = selected ? static_cast<int>(Edit1->selectedText().size()) : 0;
    Edit1->selectAll();
    Edit1->copy(); // an empty field copies nothing and leaves the clipboard alone
    if (length > 0)
        Edit1->setSelection(start, length);
    else
        Edit1->setCursorPosition(start);
}

void THV::SpeedButton3Click()
{
    Bitmap bitmap(20, 20);
    Canvas canvas(bitmap);
    canvas.penColor = CurrentColor();
    canvas.brushColor = CurrentColor();
    canvas.rectangle(0, 0, 20, 20);
    const QImage image = ImageFromBitmap(bitmap);
    // Only lossless formats that carry the exact pixels: offered as a plain image, Qt
    // would add JPEG, grey and one-bit conversions as well.
    auto *data = new QMimeData;
    for (const char *format : {"PNG", "BMP"}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        data->setData(QStringLiteral("image/") + QString::fromLatin1(format).toLower(), bytes);
    }
    QGuiApplication::clipboard()->setMimeData(data);
}

void THV::SpeedButton4Click()
{
    // A common 96-dpi screen stands in when the desktop reports no usable size.
    constexpr ScreenMetrics fallback{1920, 1080, 508, 286};
    ScreenMetrics screen = fallback;
    if (const QScreen *s = QGuiApplication::primaryScreen()) {
        screen.widthPx = s->size().width();
        screen.heightPx = s->size().height();
        screen.widthMm = qRound(s->physicalSize().width());
        screen.heightMm = qRound(s->physicalSize().height());
    }
    if (screen.widthPx <= 0 || screen.heightPx <= 0 || screen.widthMm <= 0 || screen.heightMm <= 0)
        screen = fallback;

    const TColor colour = CurrentColor();
    const std::vector<std::uint8_t> emf = RectangleMetafile(colour, 20, 20, screen);
    const QByteArray emfBytes(reinterpret_cast<const char *>(emf.data()), static_cast<qsizetype>(emf.size()));
    const QByteArray svg = QByteArray::fromStdString(RectangleSvg(colour, 20, 20));

    // Exactly these types, so that office and drawing programs pick the picture up.
    auto *data = new QMimeData;
    data->setData(QStringLiteral("image/x-emf"), emfBytes);
    data->setData(QStringLiteral("application/x-openoffice-emf;windows_formatname=\"Image EMF\""), emfBytes);
    data->setData(QStringLiteral("image/svg+xml"), svg);
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace hv
