// Build step: renders our SVG pictures at their own size into premultiplied ARGB pixel
// tables compiled into the program, so that it neither parses SVG nor decodes images
// at start-up.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp PICTURE.svg...\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A build has no session: a runtime folder of its own, gone with the step.
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QGuiApplication app(argc, argv); // text in pictures needs the font database

    FILE *out = std::fopen(argv[1], "w");
    if (!out)
        return 1;
    std::fprintf(out, "// Generated from resources/pictures/*.svg; do not edit.\n");
    std::fprintf(out, "#include \"pictures.h\"\n\nnamespace hv {\nnamespace {\n");
    QStringList names;
    QList<QSize> sizes;
    for (int i = 2; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        QSvgRenderer renderer(path);
        if (!renderer.isValid()) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        const QSize size = renderer.defaultSize();
        QImage img(size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        {
            QPainter p(&img);
            renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
        }
        const QString name = QFileInfo(path).completeBaseName();
        names << name;
        sizes << size;
        std::fprintf(out, "alignas(16) const unsigned int px_%d[] = {", i - 2);
        for (int y = 0; y < size.height(); ++y) {
            const auto *row = reinterpret_cast<const unsigned int *>(img.constScanLine(y));
            for (int x = 0; x < size.width(); ++x)
                std::fprintf(out, "%s0x%08X,", (x % 8 == 0) ? "\n    " : " ", row[x]);
        }
        std::fprintf(out, "\n};\n");
    }
    std::fprintf(out, "} // namespace\n\nextern const PictureData kPictures[];\nextern const int kPictureCount;\n\n");
    std::fprintf(out, "const PictureData kPictures[] = {\n");
    for (int i = 0; i < names.size(); ++i)
        std::fprintf(out, "    {\"%s\", %d, %d, px_%d},\n", qPrintable(names[i]), sizes[i].width(), sizes[i].height(), i);
    std::fprintf(out, "};\nconst int kPictureCount = %d;\n\n} // namespace hv\n", static_cast<int>(names.size()));
    return std::fclose(out) == 0 ? 0 : 1;
}
