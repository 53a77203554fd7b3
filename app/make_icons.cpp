// dendrix-icons: the window's icon as the files a desktop installs, run by the build.
//
//   dendrix-icons OUTDIR SIZE...
//
// writes OUTDIR/dendrix-SIZE.png for every SIZE (in pixels) and OUTDIR/dendrix.svg. A SIZE
// written maskable-SIZE gives OUTDIR/dendrix-maskable-SIZE.png instead: the icon on a full white
// square, small enough for the circle that a launcher may cut out of it (the web app's icon).
#include <cstdio>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgGenerator>

#include "DendrixIcon.h"

namespace {

constexpr int kDesignSize = 32;
// A maskable icon's launcher may keep no more than the circle of 40 % of its size around the
// centre. The drawing reaches 18.8 units from its centre (the corner discs with their outlines),
// so at 64 % of the square it ends at 37.6 % of the size, inside that circle.
constexpr qreal kMaskableShare = 0.64;

bool write_png(const QString& path, int size, bool maskable)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(maskable ? Qt::white : Qt::transparent);
    QPainter painter(&image);
    // The design size keeps the window's hard pixels; scaled, hard edges would turn ragged.
    painter.setRenderHint(QPainter::Antialiasing, size != kDesignSize || maskable);
    const qreal drawn = maskable ? size * kMaskableShare : size;
    painter.translate((size - drawn) / 2, (size - drawn) / 2);
    painter.scale(drawn / kDesignSize, drawn / kDesignSize);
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
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const QString prefix = QStringLiteral("maskable-");
        const bool maskable = argument.startsWith(prefix);
        bool number = false;
        const int size = QStringView(argument).mid(maskable ? prefix.size() : 0).toInt(&number);
        if (!number || size < 1 || size > 4096) {
            ok = fail(QStringLiteral("'%1' is not a size in pixels").arg(argument));
            continue;
        }
        const QString path = out.filePath(QStringLiteral("dendrix-%1%2.png").arg(maskable ? prefix : QString()).arg(size));
        if (!write_png(path, size, maskable))
            ok = fail(QStringLiteral("cannot write %1").arg(path));
    }
    const QString svg = out.filePath(QStringLiteral("dendrix.svg"));
    if (!write_svg(svg))
        ok = fail(QStringLiteral("cannot write %1").arg(svg));
    return ok ? 0 : 1;
}
