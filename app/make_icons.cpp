// dendrix-icons: the window's icon as the files a desktop installs, run by the build.
//
//   dendrix-icons OUTDIR SIZE...
//
// writes OUTDIR/dendrix-SIZE.png for every SIZE (in pixels) and OUTDIR/dendrix.svg.
#include <cstdio>
#include <cstdlib>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgGenerator>

#include "DendrixIcon.h"

namespace {

constexpr int kDesignSize = 32;

bool write_png(const QString& path, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The design size keeps the window's hard pixels; scaled, hard edges would turn ragged.
    painter.setRenderHint(QPainter::Antialiasing, size != kDesignSize);
    painter.scale(static_cast<qreal>(size) / kDesignSize, static_cast<qreal>(size) / kDesignSize);
    PaintDendrixIcon(painter);
    painter.end();
    return image.save(path, "PNG");
}

bool write_svg(const QString& path)
{
    QSvgGenerator generator;
    generator.setFileName(path);
    generator.setSize(QSize(kDesignSize, kDesignSize));
    generator.setViewBox(QRect(0, 0, kDesignSize, kDesignSize));
    // One unit of the design is one CSS pixel, so the drawing's own size is the window's.
    generator.setResolution(96);
    generator.setTitle(QStringLiteral("Dendrix"));
    generator.setDescription(QStringLiteral("A binary tree of three nodes"));
    QPainter painter;
    if (!painter.begin(&generator))
        return false;
    painter.setRenderHint(QPainter::Antialiasing, true);
    PaintDendrixIcon(painter);
    return painter.end();
}

bool fail(const QString& message)
{
    std::fprintf(stderr, "dendrix-icons: %s\n", qPrintable(message));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: dendrix-icons OUTDIR SIZE...\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("."))) {
        fail(QStringLiteral("cannot create %1").arg(out.path()));
        return 1;
    }
    bool ok = true;
    for (int i = 2; i < argc; ++i) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        if (*end != '\0' || size < 1 || size > 4096) {
            ok = fail(QStringLiteral("'%1' is not a size in pixels").arg(QString::fromLocal8Bit(argv[i])));
            continue;
        }
        const QString path = out.filePath(QStringLiteral("dendrix-%1.png").arg(size));
        if (!write_png(path, static_cast<int>(size)))
            ok = fail(QStringLiteral("cannot write %1").arg(path));
    }
    const QString svg = out.filePath(QStringLiteral("dendrix.svg"));
    if (!write_svg(svg))
        ok = fail(QStringLiteral("cannot write %1").arg(svg));
    return ok ? 0 : 1;
}
