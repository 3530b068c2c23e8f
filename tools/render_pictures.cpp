// Build step: renders our SVG pictures at their own size and at the densities desktops
// scale to into premultiplied ARGB pixel tables compiled into the program, so that it
// neither parses SVG nor decodes images at start-up, and is sharp on every screen.
#include "build_step_gui.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp PICTURE.svg...\n", argv[0]);
        return 2;
    }
    const BuildStepGui gui(argc, argv); // text in pictures needs the font database

    // The densities desktops run at; a screen between two takes the denser rendering.
    const QList<int> percents = {100, 125, 150, 175, 200, 250, 300};

    FILE *out = std::fopen(argv[1], "w");
    if (!out)
        return 1;
    std::fprintf(out, "// Generated from resources/pictures/*.svg; do not edit.\n");
    std::fprintf(out, "#include \"pictures.h\"\n\nnamespace hv {\nnamespace {\n");
    struct Rendering {
        QString name;
        int percent;
        QSize size;
    };
    QList<Rendering> renderings;
    // The program's icon also at the sizes task switchers and docks ask for (64 and 128
    // pixels), after every density.
    const QList<int> iconPercents = {400, 800};
    // By density first: a window at one scale touches one stretch of the tables.
    for (const int percent : percents + iconPercents) {
        for (int i = 2; i < argc; ++i) {
            const QString path = QString::fromLocal8Bit(argv[i]);
            if (iconPercents.contains(percent) && QFileInfo(path).completeBaseName() != QLatin1String("icon"))
                continue;
            QSvgRenderer renderer(path);
            if (!renderer.isValid()) {
                std::fprintf(stderr, "cannot read %s\n", argv[i]);
                return 1;
            }
            const QSizeF exact = QSizeF(renderer.defaultSize()) * (percent / 100.0);
            // Rounded as Qt rounds a logical size times the scale.
            const QSize size = (QSize(renderer.defaultSize()) * (percent / 100.0));
            QImage img(size, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            {
                QPainter p(&img);
                renderer.render(&p, QRectF(QPointF(0, 0), exact));
            }
            std::fprintf(out, "alignas(16) const unsigned int px_%d[] = {", static_cast<int>(renderings.size()));
            for (int y = 0; y < size.height(); ++y) {
                const auto *row = reinterpret_cast<const unsigned int *>(img.constScanLine(y));
                for (int x = 0; x < size.width(); ++x)
                    std::fprintf(out, "%s0x%08X,", (x % 8 == 0) ? "\n    " : " ", row[x]);
            }
            std::fprintf(out, "\n};\n");
            renderings.append({QFileInfo(path).completeBaseName(), percent, size});
        }
    }
    std::fprintf(out, "} // namespace\n\nextern const PictureData kPictures[];\nextern const int kPictureCount;\n\n");
    std::fprintf(out, "const PictureData kPictures[] = {\n");
    for (int i = 0; i < renderings.size(); ++i)
        std::fprintf(out, "    {\"%s\", %d, %d, %d, px_%d},\n", qPrintable(renderings[i].name), renderings[i].percent,
                     renderings[i].size.width(), renderings[i].size.height(), i);
    std::fprintf(out, "};\nconst int kPictureCount = %d;\n\n} // namespace hv\n", static_cast<int>(renderings.size()));
    return std::fclose(out) == 0 ? 0 : 1;
}
